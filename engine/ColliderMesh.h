#pragma once
// A collider made of a mesh's triangles (front faces only, the renderer's clockwise rule). The
// BVH is rebuilt lazily, at the first ray cast after the mesh was set or changed (its version), so
// a burst of edits between two picks costs one build.

#include <memory>

#include "engine/Collider.h"
#include "engine/ColliderBvh.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    // nullptr clears the collider. Setting the same mesh again forces a rebuild.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }

    // Builds the BVH now if it is out of date (otherwise the next ray cast does it).
    void Rebuild();

    bool Raycast(const Ray& worldRay, float maxDistance, RaycastHit& hit) override;

    const TriangleBvh& bvh() const { return bvh_; }

private:
    std::shared_ptr<const Mesh> mesh_;
    TriangleBvh bvh_;
    uint64_t builtVersion_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
