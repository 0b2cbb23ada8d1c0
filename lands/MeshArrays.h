#pragma once
// The arrays a mesh is built from: vertices, texture coordinates and triangle indices, and the
// normals, which a flat face knows without the mesh recalculating them. Every face is four
// vertices of its own and two triangles; nothing is shared between faces.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/MathUtil.h"

namespace zendra {

struct MeshArrays {
    std::vector<engine::Vec3> verts;  // mesh-local space
    std::vector<engine::Vec2> uvs;    // (0, 0) bottom left of the atlas, repeat wrapping
    std::vector<int32_t> tris;        // three indices per triangle
    std::vector<engine::Vec3> normals;  // per vertex, unit, the face's front

    // Keeps the capacity, so a re-mesh into the same arrays allocates nothing once warm.
    void Clear() {
        verts.clear();
        uvs.clear();
        tris.clear();
        normals.clear();
    }
    size_t FaceCount() const { return verts.size() / 4; }
};

// Appends the four corners corner, corner + up, corner + up + right, corner + right and the two
// triangles of one square face. `reversed` picks the winding so that the face is clockwise as
// seen from its front (the engine's left-handed front-face rule).
inline void AppendQuad(const engine::Vec3& corner, const engine::Vec3& up, const engine::Vec3& right,
                       bool reversed, MeshArrays& out) {
    const auto i = static_cast<int32_t>(out.verts.size());
    out.verts.push_back(corner);
    out.verts.push_back(corner + up);
    out.verts.push_back(corner + up + right);
    out.verts.push_back(corner + right);
    // The front of a clockwise face in the left-handed space: what Mesh::RecalculateNormals gives.
    const engine::Vec3 n = reversed ? glm::cross(up, right) : -glm::cross(up, right);
    out.normals.insert(out.normals.end(), {n, n, n, n});
    if (reversed) {
        out.tris.insert(out.tris.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
    } else {
        out.tris.insert(out.tris.end(), {i + 1, i, i + 2, i + 3, i + 2, i});
    }
}

}  // namespace zendra
