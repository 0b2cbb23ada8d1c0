/*
 * Keeps one list of live colliders and finds the nearest hit by testing a ray against those whose
 * layer passes the mask. The list holds plain pointers it does not own, and Raycast dereferences
 * them, so a collider must be removed before it is destroyed.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace engine {
namespace {
std::vector<Collider*>& Live() {
    static std::vector<Collider*> live;
    return live;
}
}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

const std::vector<Collider*>& Physics::Colliders() { return Live(); }

void Physics::Add(Collider* c) {
    auto& live = Live();
    if (std::find(live.begin(), live.end(), c) == live.end()) live.push_back(c);
}

void Physics::Remove(Collider* c) {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), c), live.end());
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    const float len = glm::length(ray.direction);
    // The negated comparisons also reject NaN lengths and distances.
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return false;
    const Ray unit{ray.origin, ray.direction / len};
    bool found = false;
    float best = maxDistance;
    RaycastHit candidate;
    for (Collider* c : Live()) {
        const int layer = c->gameObject()->layer;
        // The range test comes first because shifting a 32-bit value by a negative count or by
        // more than 31 is undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        // best shrinks with each accepted hit. On equal distances the earlier collider wins, and
        // hit stays untouched when nothing is found.
        if (c->Raycast(unit, best, candidate) && (!found || candidate.distance < best)) {
            best = candidate.distance;
            hit = candidate;
            found = true;
        }
    }
    return found;
}

}  // namespace engine
