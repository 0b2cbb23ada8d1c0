#pragma once
// The land's collider: a mesh collider that holds the land's mesh, as every mesh collider does,
// but answers rays on the brick grid the mesh was built from (ChunkRaycast.h). The hits are the
// mesh's, and an edit needs no rebuild of a triangle hierarchy before the next pick.

#include "engine/ColliderMesh.h"

namespace zendra {

class ChunkVoxels;

class ChunkCollider : public engine::MeshCollider {
public:
    // The snapshot the current mesh was built from; it must outlive the collider (the chunk on
    // the same object owns it). nullptr: rays hit nothing.
    void SetVoxels(const ChunkVoxels* voxels) { voxels_ = voxels; }

    // As the mesh collider's, with triangleIndex -1: the grid knows faces, not triangles.
    bool Raycast(const engine::Ray& worldRay, float maxDistance, engine::RaycastHit& hit) override;

private:
    const ChunkVoxels* voxels_ = nullptr;
};

}  // namespace zendra
