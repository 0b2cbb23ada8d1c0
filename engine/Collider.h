#pragma once
// Colliders: the shapes that ray picks hit. A collider takes part in ray casts while it is enabled
// and its object is active in the hierarchy; its object's layer decides which masks see it.
// Shapes are given in the object's local space and follow its world transform (scale included).

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {

struct RaycastHit;

class Collider : public Component {
public:
    // Nearest hit of a world-space ray within [0, maxDistance]; `direction` is unit length and
    // `hit.distance` is in world units. A ray that starts inside a box does not hit that box.
    virtual bool Raycast(const Ray& worldRay, float maxDistance, RaycastHit& hit) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};  // local space
    Vec3 size{1.0f};    // local space, full edge lengths

    bool Raycast(const Ray& worldRay, float maxDistance, RaycastHit& hit) override;
};

}  // namespace engine
