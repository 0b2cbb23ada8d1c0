#pragma once
// Triangle meshes as plain arrays, ready for the renderer and the mesh colliders. Skinned meshes
// carry four bone weights a vertex (bone indices into the renderer's bone list), bind poses, and
// blend shapes (position deltas) whose weights (0 to 100) live on the SkinnedMeshRenderer.

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

struct BoneWeight {
    uint16_t index[4] = {0, 0, 0, 0};
    float weight[4] = {0, 0, 0, 0};  // sum 1
};

struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaVertices;  // same count as the mesh's vertices, full weight (100)
    std::vector<Vec3> deltaNormals;   // empty or same count
};

// A run of the triangle list drawn with one material (material i for sub-mesh i).
struct SubMesh {
    uint32_t indexStart = 0;  // into triangles
    uint32_t indexCount = 0;
    // The run's last indices whose triangles only face sealed space (Mesh::clearOfSealed).
    uint32_t sealedCount = 0;
};

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;  // three indices a triangle, clockwise seen from the front
    std::vector<BoneWeight> boneWeights;
    std::vector<Mat4> bindPoses;  // inverse bind matrix of each bone
    std::vector<BlendShape> blendShapes;
    // Empty: one sub-mesh over all triangles.
    std::vector<SubMesh> subMeshes;
    // Set when some triangles face space that no eye reaches from outside the mesh: true for an
    // eye (in the mesh's space) from which they cannot be seen, so a draw may leave them out.
    std::function<bool(const Vec3& eye)> clearOfSealed;
    Bounds bounds;

    // Face normals averaged per vertex, for the left-handed clockwise-front convention.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();
    // Bumped by every change the renderer or a collider must see; callers that edit the arrays
    // directly call MarkChanged().
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // A cube of side 1 centred on its origin, faces wound as fronts from outside.
    static std::shared_ptr<Mesh> UnitCube();
    // A square of side 1 centred on its origin in its xy plane, uv 0 to 1.
    static std::shared_ptr<Mesh> UnitQuad();

private:
    uint64_t version_ = 1;
};

}  // namespace engine
