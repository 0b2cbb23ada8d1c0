#pragma once
// Bounding-volume hierarchy over a triangle mesh, the acceleration structure of mesh colliders.
// Flat arrays: nodes in depth-first order (a node's left child follows it), triangles copied in
// leaf order as (v0, edge1, edge2) so a leaf test reads one contiguous run. Built by median splits.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

class TriangleBvh {
public:
    struct Hit {
        float t = 0.0f;         // ray parameter: point = origin + t * direction
        uint32_t triangle = 0;  // index of the triangle in the mesh (triangle list index / 3)
        Vec3 normal{0.0f};      // unit face normal, mesh space, toward the front
    };

    // Triangles whose indices run past `vertices` or that have no area are left out.
    void Build(std::span<const Vec3> vertices, std::span<const uint32_t> triangles);
    void Clear();

    // Nearest front-face hit with 0 <= t <= maxT (front = clockwise seen from the ray's origin).
    // `direction` need not be unit length; t is in its units. Allocates nothing.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxT, Hit& hit) const;

    bool empty() const { return tris_.empty(); }
    size_t triangleCount() const { return tris_.size(); }
    size_t nodeCount() const { return nodes_.size(); }
    Vec3 boundsMin() const { return nodes_.empty() ? Vec3(0.0f) : nodes_[0].min; }
    Vec3 boundsMax() const { return nodes_.empty() ? Vec3(0.0f) : nodes_[0].max; }

private:
    struct Node {
        Vec3 min;
        uint32_t first;  // leaf: first triangle; inner: index of the right child
        Vec3 max;
        uint32_t count;  // triangles in a leaf, 0 for an inner node
    };
    struct Tri {
        Vec3 v0, e1, e2;
        uint32_t source;
    };
    struct BuildRef {
        Vec3 min, max, centroid;
        uint32_t tri;
    };

    void Subdivide(uint32_t nodeIndex, uint32_t begin, uint32_t end, int depth);

    std::vector<Node> nodes_;
    std::vector<Tri> tris_;
    std::vector<BuildRef> refs_;  // scratch during Build, kept for the next rebuild
};

}  // namespace engine
