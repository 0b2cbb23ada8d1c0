#pragma once
// Ray casts against a land's faces straight on its brick grid, without the mesh: the same faces
// the mesher builds (ChunkMesher.h) and only from their front, so the answer is the mesh
// collider's, but an edit costs the collider nothing. Walks the cells the ray crosses (at most
// width + height + width + 6 of them) and allocates nothing.

#include "engine/MathUtil.h"
#include "lands/ChunkMesher.h"

namespace zendra {

struct VoxelHit {
    float t = 0.0f;          // ray parameter: point = origin + t * direction
    engine::Vec3 normal{0};  // unit, chunk space, the face's front
};

// Nearest front face of the meshed `voxels` with 0 <= t <= maxT; origin and direction in chunk
// space (cell (x, y, z) spans [x, x + 1] etc.), the direction need not be unit length.
bool RaycastVoxels(const ChunkVoxels& voxels, const engine::Vec3& origin, const engine::Vec3& direction, float maxT,
                   VoxelHit& hit);

}  // namespace zendra
