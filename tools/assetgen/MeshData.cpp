/*
 * Builds boxes, limb columns and picture plates out of flat quads. AddQuad is where vertices and
 * indices enter the mesh; AddColumn and AddPlate work out corners and texture coordinates for it,
 * and AddSolidBox is a thin front for AddColumn. Each quad gets four vertices of its own, so edges
 * stay hard and the normal is constant over a face. Calls append, so one mesh can be assembled
 * from many pieces in several material slots that share one vertex list.
 */
#include "tools/assetgen/MeshData.h"

#include <cassert>

namespace assetgen {

namespace {

// The viewer's right is not stored: AddColumn derives it as normal x up. For the front this gives
// (0,0,1) x (0,1,0) = (-1,0,0), so the box's own right side lies at the picture's left.
struct FaceDef {
    glm::vec3 normal;  // local frame
    glm::vec3 up;      // local frame
    int region;        // 0 top, 1 bottom, 2 right side, 3 front, 4 left side, 5 back
};

// Local normals and "up" of the six faces as the classic net folds them.
const FaceDef kFaces[6] = {
    {{0, 1, 0}, {0, 0, -1}, 0}, {{0, -1, 0}, {0, 0, 1}, 1}, {{1, 0, 0}, {0, 1, 0}, 2},
    {{0, 0, 1}, {0, 1, 0}, 3},  {{-1, 0, 0}, {0, 1, 0}, 4}, {{0, 0, -1}, {0, 1, 0}, 5},
};

// For a net at (0, 0) with w = h = d = 8 the corners are top (8, 0), bottom (16, 0), right (0, 8),
// front (8, 8), left (16, 8) and back (24, 8).
UvRect NetRegion(const BoxNet& n, int region) {
    const float x = float(n.x), y = float(n.y), w = float(n.w), h = float(n.h), d = float(n.d);
    switch (region) {
        case 0:
            return {x + d, y, w, d};
        case 1:
            return {x + d + w, y, w, d};
        case 2:
            return {x, y + d, d, h};
        case 3:
            return {x + d, y + d, w, h};
        case 4:
            return {x + d + w, y + d, d, h};
        default:
            return {x + 2 * d + w, y + d, w, h};
    }
}

}  // namespace

void AddQuad(MeshData& mesh, size_t slot, const std::array<glm::vec3, 4>& corners,
             const std::array<glm::vec2, 4>& uvs, const std::array<Vertex, 4>& templates) {
    // Taken from the edges at the first corner, so these must not have zero length and the four
    // corners should lie in one plane.
    const glm::vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[3] - corners[0]));
    const auto base = uint32_t(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        // The template carries joints, weights and morph delta; its position, normal and texture
        // coordinate are replaced.
        Vertex v = templates[size_t(i)];
        v.position = corners[size_t(i)];
        // (right x down) points out of a face wound clockwise as seen from its front.
        v.normal = normal;
        v.uv = uvs[size_t(i)];
        mesh.vertices.push_back(v);
    }
    // Asking for a high slot first creates the lower ones as empty triangle lists.
    auto& tris = mesh.Slot(slot);
    // Clockwise as seen from the front: top-left, top-right, bottom-right; then the other half.
    tris.insert(tris.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

// Rings must run from bottom to top, the first at 0 and the last at 1, or the sides won't meet the
// caps. Three rings with both caps give 4 x 2 side quads plus 2 caps, 10 in all.
void AddColumn(MeshData& mesh, const Column& c) {
    assert(c.rings.size() >= 2 && "AddColumn: a column needs a bottom and a top ring");
    const glm::mat3 frame(c.axisRight, c.axisUp, c.axisFront);
    const glm::vec3 half = c.size * 0.5f;
    const float texW = float(c.net.textureWidth), texH = float(c.net.textureHeight);

    // Local coordinates are centred on the box, hence the lift by half the height to stand it on
    // bottomCentre.
    auto toWorld = [&](glm::vec3 local) {
        return c.bottomCentre + frame * (local + glm::vec3(0, half.y, 0));
    };
    // The two weights sum to 1; a ring held fully by joint0 gets index 0 with weight 0 in the
    // second place.
    auto weightsAt = [&](const Ring& r) {
        Vertex v;
        v.joints = {r.joint0, r.weight0 < 1 ? r.joint1 : uint8_t(0), 0, 0};
        v.weights = {r.weight0, r.weight0 < 1 ? 1 - r.weight0 : 0.0f, 0, 0};
        return v;
    };
    // Returns the narrowed position and stores the way back in the vertex. With x = 0.125, anchor
    // -0.125 and scale 0.75 the result is x = 0.0625 and a delta of 0.0625, while a corner on the
    // anchor doesn't move.
    auto morphOf = [&](glm::vec3 local, Vertex& v) {
        if (c.morphScale == 1) return local;
        const float slimX = c.morphAnchorX + (local.x - c.morphAnchorX) * c.morphScale;
        v.morphDelta = frame * glm::vec3(local.x - slimX, 0, 0);
        return glm::vec3(slimX, local.y, local.z);
    };

    for (const FaceDef& f : kFaces) {
        const bool cap = f.normal.y != 0;
        if ((f.normal.y > 0 && !c.topFace) || (f.normal.y < 0 && !c.bottomFace)) continue;
        UvRect r;
        if (c.solid) {
            // A quarter pixel is left free on each side: pixel 3 is sampled from 3.25 to 3.75,
            // clear of its neighbours.
            r = {c.solidPixel.x + 0.25f, c.solidPixel.y + 0.25f, 0.5f, 0.5f};
        } else {
            int region = f.region;
            // 6 - region swaps 2 and 4, the two sides; the negative width below then flips the
            // picture within each region.
            if (c.mirrored && (region == 2 || region == 4)) region = 6 - region;
            r = NetRegion(c.net, region);
            if (c.mirrored) r = {r.x + r.w, r.y, -r.w, r.h};
        }
        const glm::vec3 right = glm::cross(f.normal, f.up);  // viewer's right, left-handed
        // Corner of the face in local units: centre + up*hu + right*hr.
        auto local = [&](float su, float sr) {
            return f.normal * half + f.up * half * su + right * half * sr;
        };
        // Cap faces take one ring; side faces one band per pair of rings.
        const size_t bands = cap ? 1 : c.rings.size() - 1;
        for (size_t b = 0; b < bands; ++b) {
            std::array<glm::vec3, 4> loc;
            std::array<Vertex, 4> tmpl;
            float vTop = 0, vBottom = 1;
            if (cap) {
                const Ring& ring = f.normal.y > 0 ? c.rings.back() : c.rings.front();
                loc = {local(1, -1), local(1, 1), local(-1, 1), local(-1, -1)};
                tmpl.fill(weightsAt(ring));
            } else {
                // Heights count up from the bottom but texture rows count down from the top. On a
                // box 12 pixels high, a ring at 0.25 sits 3 pixels above the bottom and 9 pixels
                // down the region.
                const Ring& lo = c.rings[b];
                const Ring& hi = c.rings[b + 1];
                const float yLo = -half.y + lo.at * c.size.y, yHi = -half.y + hi.at * c.size.y;
                loc = {local(1, -1), local(1, 1), local(-1, 1), local(-1, -1)};
                loc[0].y = loc[1].y = yHi;
                loc[2].y = loc[3].y = yLo;
                tmpl = {weightsAt(hi), weightsAt(hi), weightsAt(lo), weightsAt(lo)};
                vTop = 1 - hi.at;
                vBottom = 1 - lo.at;
            }
            std::array<glm::vec3, 4> world;
            for (int i = 0; i < 4; ++i) {
                const glm::vec3 l = morphOf(loc[size_t(i)], tmpl[size_t(i)]);
                world[size_t(i)] = toWorld(l);
            }
            const float u0 = r.x / texW, u1 = (r.x + r.w) / texW;
            const float v0 = (r.y + r.h * vTop) / texH, v1 = (r.y + r.h * vBottom) / texH;
            AddQuad(mesh, c.slot, world, {glm::vec2(u0, v0), {u1, v0}, {u1, v1}, {u0, v1}}, tmpl);
        }
    }
}

// The box needs some extent along each axis, since AddQuad derives normals from the edges. Of the
// net just the texture size is set, because a solid column doesn't look up regions.
void AddSolidBox(MeshData& mesh, glm::vec3 minCorner, glm::vec3 maxCorner, glm::vec2 pixel, int textureWidth,
                 int textureHeight, size_t slot) {
    Column c;
    c.size = maxCorner - minCorner;
    c.bottomCentre = glm::vec3((minCorner.x + maxCorner.x) / 2, minCorner.y, (minCorner.z + maxCorner.z) / 2);
    c.solid = true;
    c.solidPixel = pixel;
    c.net.textureWidth = textureWidth;
    c.net.textureHeight = textureHeight;
    c.slot = slot;
    AddColumn(mesh, c);
}

void AddPlate(MeshData& mesh, glm::vec3 mn, glm::vec3 mx, UvRect rect, int textureWidth, int textureHeight,
              size_t slot) {
    const float tw = float(textureWidth), th = float(textureHeight);
    const float u0 = rect.x / tw, u1 = (rect.x + rect.w) / tw, v0 = rect.y / th, v1 = (rect.y + rect.h) / th;
    const float pu = 1 / tw, pv = 1 / th;  // one pixel
    const std::array<Vertex, 4> t{};
    // Front (+z) shows the picture as drawn, seen from +z its left edge is +x; the back mirrors it.
    AddQuad(mesh, slot,
            {glm::vec3(mx.x, mx.y, mx.z), {mn.x, mx.y, mx.z}, {mn.x, mn.y, mx.z}, {mx.x, mn.y, mx.z}},
            {glm::vec2(u0, v0), {u1, v0}, {u1, v1}, {u0, v1}}, t);
    // The coordinates are swapped so that the picture's left edge stays at +x here too, and
    // cut-out pixels line up on both faces.
    AddQuad(mesh, slot,
            {glm::vec3(mn.x, mx.y, mn.z), {mx.x, mx.y, mn.z}, {mx.x, mn.y, mn.z}, {mn.x, mn.y, mn.z}},
            {glm::vec2(u1, v0), {u0, v0}, {u0, v1}, {u1, v1}}, t);
    // Edges: one-pixel strips of the picture's border.
    AddQuad(mesh, slot,
            {glm::vec3(mn.x, mx.y, mx.z), {mx.x, mx.y, mx.z}, {mx.x, mx.y, mn.z}, {mn.x, mx.y, mn.z}},
            {glm::vec2(u1, v0), {u0, v0}, {u0, v0 + pv}, {u1, v0 + pv}}, t);  // top
    AddQuad(mesh, slot,
            {glm::vec3(mn.x, mn.y, mn.z), {mx.x, mn.y, mn.z}, {mx.x, mn.y, mx.z}, {mn.x, mn.y, mx.z}},
            {glm::vec2(u1, v1 - pv), {u0, v1 - pv}, {u0, v1}, {u1, v1}}, t);  // bottom
    // Takes the first pixel column because u0 lies at +x; the opposite side takes the last.
    AddQuad(mesh, slot,
            {glm::vec3(mx.x, mx.y, mn.z), {mx.x, mx.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mn.y, mn.z}},
            {glm::vec2(u0, v0), {u0 + pu, v0}, {u0 + pu, v1}, {u0, v1}}, t);  // +x side
    AddQuad(mesh, slot,
            {glm::vec3(mn.x, mx.y, mx.z), {mn.x, mx.y, mn.z}, {mn.x, mn.y, mn.z}, {mn.x, mn.y, mx.z}},
            {glm::vec2(u1 - pu, v0), {u1, v0}, {u1, v1}, {u1 - pu, v1}}, t);  // -x side
}

}  // namespace assetgen
