/*
 * Casts world-space rays against a mesh by moving the ray into mesh space, querying the BVH there
 * and converting the hit back, after first refreshing the BVH if the mesh or its version changed.
 */
#include "engine/ColliderMesh.h"

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Physics.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    dirty_ = true;
}

void MeshCollider::Rebuild() {
    // Without a mesh there is no version to compare, so only dirty_ can call for work.
    if (!dirty_ && (!mesh_ || mesh_->version() == builtVersion_)) return;
    if (mesh_) {
        bvh_.Build(mesh_->vertices, mesh_->triangles);
        builtVersion_ = mesh_->version();
    } else {
        bvh_.Clear();
        builtVersion_ = 0;
    }
    dirty_ = false;
}

bool MeshCollider::Raycast(const Ray& worldRay, float maxDistance, RaycastHit& hit) {
    Rebuild();
    if (bvh_.empty()) return false;
    const Mat4 toLocal = transform()->worldToLocalMatrix();
    const Vec3 o = Vec3(toLocal * Vec4(worldRay.origin, 1.0f));
    // The w of 0 leaves translation out. The direction is not normalized, since that would change
    // the meaning of t under scaling.
    const Vec3 d = Vec3(toLocal * Vec4(worldRay.direction, 0.0f));
    TriangleBvh::Hit h;
    // The affine map keeps the ray parameter, so the local t is the world distance.
    if (!bvh_.Raycast(o, d, maxDistance, h)) return false;
    hit.distance = h.t;
    hit.point = worldRay.GetPoint(h.t);
    // Normals need the inverse transpose of local-to-world, which is the transpose of toLocal;
    // otherwise non-uniform scaling would tilt them off the surface.
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * h.normal);
    hit.collider = this;
    hit.triangleIndex = static_cast<int>(h.triangle);
    return true;
}

}  // namespace engine
