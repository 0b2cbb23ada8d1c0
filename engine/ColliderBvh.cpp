/*
 * Builds a bounding-volume hierarchy over a triangle list and finds the nearest front-face hit of
 * a ray in it. Build turns the accepted triangles into refs_, Subdivide reorders refs_ in place
 * while appending nodes, and the triangles are then copied out in that final order, so a leaf is
 * just a range into tris_. Raycast walks the nodes with a fixed stack, shrinking the search
 * distance as hits are found. It depends on two layout rules set by Subdivide: a left child
 * directly follows its parent, and a count of 0 marks an inner node.
 */
#include "engine/ColliderBvh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr uint32_t kLeafSize = 4;
constexpr int kMaxDepth = 48;  // the traversal stack below holds this many pending nodes

// Slab test; returns the entry distance or +inf when the box is missed within [0, maxT].
float HitBox(const Vec3& mn, const Vec3& mx, const Vec3& origin, const Vec3& invDir, float maxT) {
    // With x from 2 to 4, origin 0 and inverse 0.5, the slab is crossed at t 1 and 2. A negative
    // direction swaps the two, which the min and max below put back in order.
    const Vec3 t0 = (mn - origin) * invDir;
    const Vec3 t1 = (mx - origin) * invDir;
    const Vec3 lo = glm::min(t0, t1);
    const Vec3 hi = glm::max(t0, t1);
    // The 0 clamps the entry, so an origin inside the box yields 0 rather than a negative
    // distance.
    const float tNear = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
    const float tFar = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
    return tNear <= tFar ? tNear : std::numeric_limits<float>::infinity();
}

}  // namespace

void TriangleBvh::Clear() {
    nodes_.clear();
    tris_.clear();
}

void TriangleBvh::Build(std::span<const Vec3> vertices, std::span<const uint32_t> triangles) {
    Clear();
    refs_.clear();
    // The integer division drops one or two leftover indices at the end of the list.
    const size_t triCount = triangles.size() / 3;
    refs_.reserve(triCount);
    for (size_t t = 0; t < triCount; ++t) {
        const uint32_t a = triangles[3 * t], b = triangles[3 * t + 1], c = triangles[3 * t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const Vec3 &p = vertices[a], &q = vertices[b], &r = vertices[c];
        // The squared length of the edge cross product is zero when the corners coincide or lie on
        // a line; such a face has no normal to report.
        if (glm::dot(glm::cross(q - p, r - p), glm::cross(q - p, r - p)) == 0.0f) continue;
        BuildRef ref;
        ref.min = glm::min(p, glm::min(q, r));
        ref.max = glm::max(p, glm::max(q, r));
        ref.centroid = (ref.min + ref.max) * 0.5f;
        // The original number is kept because skipped faces and the reordering in Subdivide both
        // break the match between position and triangle.
        ref.tri = static_cast<uint32_t>(t);
        refs_.push_back(ref);
    }
    if (refs_.empty()) return;
    // An estimate, not a limit: 100 well-spread triangles reserve 51 nodes but split into 32
    // leaves and 63 nodes. The vector may therefore reallocate, so Subdivide addresses nodes by
    // index and holds no reference across a push.
    nodes_.reserve(2 * refs_.size() / kLeafSize + 1);
    nodes_.push_back({});
    Subdivide(0, 0, static_cast<uint32_t>(refs_.size()), 0);

    // Must follow Subdivide, since leaf ranges refer to the final order of refs_.
    tris_.resize(refs_.size());
    for (size_t i = 0; i < refs_.size(); ++i) {
        const uint32_t t = refs_[i].tri;
        const Vec3& p = vertices[triangles[3 * t]];
        tris_[i] = {p, vertices[triangles[3 * t + 1]] - p, vertices[triangles[3 * t + 2]] - p, t};
    }
}

// On entry nodeIndex must be the last node in nodes_; the left child then lands at nodeIndex + 1,
// as Raycast expects.
void TriangleBvh::Subdivide(uint32_t nodeIndex, uint32_t begin, uint32_t end, int depth) {
    Vec3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
    Vec3 cmn = mn, cmx = mx;
    for (uint32_t i = begin; i < end; ++i) {
        mn = glm::min(mn, refs_[i].min);
        mx = glm::max(mx, refs_[i].max);
        cmn = glm::min(cmn, refs_[i].centroid);
        cmx = glm::max(cmx, refs_[i].centroid);
    }
    nodes_[nodeIndex].min = mn;
    nodes_[nodeIndex].max = mx;
    const uint32_t count = end - begin;
    auto makeLeaf = [&] {
        nodes_[nodeIndex].first = begin;
        nodes_[nodeIndex].count = count;
    };
    // At the depth cap a leaf takes whatever is left, so it can hold more than kLeafSize
    // triangles.
    if (count <= kLeafSize || depth >= kMaxDepth) return makeLeaf();

    // Median split on the longest axis of the centroid bounds. Cheap enough to rebuild after
    // every edit (the first pick after an edit pays it), and balanced, so the depth stays log n.
    const Vec3 cext = cmx - cmn;
    const int axis = cext.x >= cext.y && cext.x >= cext.z ? 0 : (cext.y >= cext.z ? 1 : 2);
    // All centroids coincide, so no axis can separate them and the whole range becomes one leaf.
    if (cext[axis] <= 0.0f) return makeLeaf();
    // At least five triangles reach this point, so neither half is empty: 5 splits into 2 and 3.
    const uint32_t split = begin + count / 2;
    std::nth_element(refs_.begin() + begin, refs_.begin() + split, refs_.begin() + end,
                     [axis](const BuildRef& a, const BuildRef& b) { return a.centroid[axis] < b.centroid[axis]; });

    const auto left = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({});
    Subdivide(left, begin, split, depth + 1);
    const auto right = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({});
    Subdivide(right, split, end, depth + 1);
    // Left child is always nodeIndex + 1; the node keeps only the right child's index.
    nodes_[nodeIndex].first = right;
    nodes_[nodeIndex].count = 0;
}

bool TriangleBvh::Raycast(const Vec3& origin, const Vec3& dir, float maxT, Hit& hit) const {
    // Written as a negation so that a NaN maxT is rejected too.
    if (nodes_.empty() || !(maxT >= 0.0f)) return false;
    // A zero component gets a huge finite inverse: 0 * inf would make NaN on a slab plane.
    auto inverse = [](float d) { return 1.0f / (std::fabs(d) > 1e-30f ? d : std::copysign(1e-30f, d)); };
    const Vec3 invDir(inverse(dir.x), inverse(dir.y), inverse(dir.z));
    float bestT = maxT;
    int64_t best = -1;

    // Visiting an inner node pops one entry and pushes at most two, a net gain of one per level.
    // Inner nodes end at depth 47, so at most 49 entries are pending.
    std::array<uint32_t, kMaxDepth + 2> stack;
    int top = 0;
    if (HitBox(nodes_[0].min, nodes_[0].max, origin, invDir, bestT) == std::numeric_limits<float>::infinity())
        return false;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (node.count > 0) {
            for (uint32_t i = node.first; i < node.first + node.count; ++i) {
                // Moller-Trumbore; det > 0 only for faces clockwise as seen from the origin.
                const Tri& tri = tris_[i];
                const Vec3 p = glm::cross(dir, tri.e2);
                const float det = glm::dot(tri.e1, p);
                // Drops back faces and rays almost parallel to the face, which also keeps the
                // division below away from zero.
                if (det <= 1e-12f) continue;
                const float inv = 1.0f / det;
                const Vec3 s = origin - tri.v0;
                const float u = glm::dot(s, p) * inv;
                // The small slack keeps rounding from letting a ray slip between two triangles
                // that share an edge.
                if (u < -1e-6f || u > 1.0f + 1e-6f) continue;
                const Vec3 q = glm::cross(s, tri.e1);
                const float v = glm::dot(dir, q) * inv;
                if (v < -1e-6f || u + v > 1.0f + 1e-6f) continue;
                const float t = glm::dot(tri.e2, q) * inv;
                // Equality counts, so a hit exactly at maxT is accepted, and of two equal hits the
                // one tested later wins.
                if (t >= 0.0f && t <= bestT) {
                    bestT = t;
                    best = i;
                }
            }
            continue;
        }
        const uint32_t l = static_cast<uint32_t>(&node - nodes_.data()) + 1;
        const uint32_t r = node.first;
        const float tl = HitBox(nodes_[l].min, nodes_[l].max, origin, invDir, bestT);
        const float tr = HitBox(nodes_[r].min, nodes_[r].max, origin, invDir, bestT);
        constexpr float inf = std::numeric_limits<float>::infinity();
        // Push the farther child first so the nearer one is visited first and tightens bestT.
        if (tl < tr) {
            if (tr != inf) stack[top++] = r;
            stack[top++] = l;
        } else {
            if (tl != inf) stack[top++] = l;
            if (tr != inf) stack[top++] = r;
        }
    }
    if (best < 0) return false;
    const Tri& tri = tris_[static_cast<size_t>(best)];
    hit.t = bestT;
    hit.triangle = tri.source;
    // det > 0 means this cross product points against the ray, so the normal faces the side the
    // ray came from.
    hit.normal = glm::normalize(glm::cross(tri.e1, tri.e2));
    return true;
}

}  // namespace engine
