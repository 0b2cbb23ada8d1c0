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
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds{};
    } else {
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
    bounds = Bounds{};
    MarkChanged();
}

}  // namespace engine
