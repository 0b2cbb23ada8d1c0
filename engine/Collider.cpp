#include "engine/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

void Collider::OnEnable() { Physics::Add(this); }
void Collider::OnDisable() { Physics::Remove(this); }

bool BoxCollider::Raycast(const Ray& worldRay, float maxDistance, RaycastHit& hit) {
    // In local space the box is axis-aligned; an affine map keeps the ray parameter, so t found
    // with the mapped (not re-normalised) direction is the world distance.
    const Mat4& toLocal = transform()->worldToLocalMatrix();
    const Vec3 o = Vec3(toLocal * Vec4(worldRay.origin, 1.0f));
    const Vec3 d = Vec3(toLocal * Vec4(worldRay.direction, 0.0f));
    const Vec3 half = glm::abs(size) * 0.5f;
    const Vec3 mn = center - half, mx = center + half;

    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < mn[a] || o[a] > mx[a]) return false;
            continue;
        }
        float t0 = (mn[a] - o[a]) / d[a];
        float t1 = (mx[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) {
            tNear = t0;
            axis = a;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    if (axis < 0 || tNear < 0.0f || tNear > maxDistance) return false;

    Vec3 localNormal(0.0f);
    localNormal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    // Normals map by the inverse transpose so they stay perpendicular under non-uniform scale.
    const Vec3 n = glm::transpose(glm::mat3(toLocal)) * localNormal;
    hit.distance = tNear;
    hit.point = worldRay.GetPoint(tNear);
    hit.normal = glm::normalize(n);
    hit.collider = this;
    hit.triangleIndex = -1;
    return true;
}

}  // namespace engine
