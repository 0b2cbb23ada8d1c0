#include "lands/ChunkCollider.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "lands/ChunkRaycast.h"

namespace zendra {

bool ChunkCollider::Raycast(const engine::Ray& worldRay, float maxDistance, engine::RaycastHit& hit) {
    if (!voxels_) return false;
    const engine::Mat4 toLocal = transform()->worldToLocalMatrix();
    const engine::Vec3 o = engine::Vec3(toLocal * engine::Vec4(worldRay.origin, 1.0f));
    const engine::Vec3 d = engine::Vec3(toLocal * engine::Vec4(worldRay.direction, 0.0f));
    VoxelHit h;
    // The affine map keeps the ray parameter, so the local t is the world distance.
    if (!RaycastVoxels(*voxels_, o, d, maxDistance, h)) return false;
    hit.distance = h.t;
    hit.point = worldRay.GetPoint(h.t);
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * h.normal);
    hit.collider = this;
    hit.triangleIndex = -1;
    return true;
}

}  // namespace zendra
