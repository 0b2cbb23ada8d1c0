/*
 * Derives normals and bounds from a mesh's vertex and index arrays, empties a mesh, and builds two
 * ready-made shapes. The builders fill the arrays first and then run both recalculations, which
 * read them. Each recalculation and Clear ends in MarkChanged, so the version rises even when the
 * result is the same.
 */
#include "engine/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out of the front.
        Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more in the shared normal.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // Vertices with no usable triangle, or whose normals cancel out, point up instead of
        // dividing by zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds{};
    } else {
        // Starting from a real vertex keeps the origin out of the box when the mesh lies away from
        // it.
        bounds.min = bounds.max = vertices[0];
        for (auto& v : vertices) {
            bounds.min = glm::min(bounds.min, v);
            bounds.max = glm::max(bounds.max, v);
        }
    }
    MarkChanged();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    boneWeights.clear();
    bindPoses.clear();
    blendShapes.clear();
    subMeshes.clear();
    clearOfSealed = nullptr;
    bounds = Bounds{};
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::UnitCube() {
    auto cube = std::make_shared<Mesh>();
    // Each face: its normal n and two axes with u x v = n.
    const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                              {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                              {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (const auto& f : faces) {
        // Faces share no vertices, so each keeps its own flat normal. The second face starts at
        // base 4 and adds 4, 5, 6 and 4, 6, 7.
        const uint32_t base = static_cast<uint32_t>(cube->vertices.size());
        const Vec3 n = f[0] * 0.5f, u = f[1] * 0.5f, v = f[2] * 0.5f;
        cube->vertices.insert(cube->vertices.end(), {n - u - v, n + u - v, n + u + v, n - u + v});
        cube->uv.insert(cube->uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        cube->triangles.insert(cube->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    cube->RecalculateNormals();
    cube->RecalculateBounds();
    return cube;
}

std::shared_ptr<Mesh> Mesh::UnitQuad() {
    auto quad = std::make_shared<Mesh>();
    // This winding makes the front face -z: (0, 1, 0) x (1, 1, 0) = (0, 0, -1).
    quad->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    quad->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    quad->RecalculateNormals();
    quad->RecalculateBounds();
    return quad;
}

}  // namespace engine
