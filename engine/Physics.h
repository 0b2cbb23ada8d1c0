#pragma once
// Ray picking against the scene's colliders: the nearest hit of a ray, filtered by the colliders'
// layers and a maximum length.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};        // world space
    Vec3 normal{0.0f};       // world space, unit, facing the ray's origin side of the surface
    float distance = 0.0f;   // world units from the ray's origin
    Collider* collider = nullptr;
    int triangleIndex = -1;  // mesh colliders: the triangle hit; -1 for boxes
    Transform* transform() const;
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kGroundLayer = 12;  // the surfaces things stand on
    static constexpr uint32_t kGroundMask = 1u << kGroundLayer;
    // Editing handles: picked in screen space (Input), drawn only on the editor's screen.
    static constexpr int kHandleLayer = 10;
    static constexpr uint32_t kHandleMask = 1u << kHandleLayer;

    // Nearest hit among the live colliders whose object's layer bit is in layerMask, no farther
    // than maxDistance. The direction is normalised here; a zero direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = kAllLayers);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = kAllLayers);

    // Live colliders in the order they became live.
    static const std::vector<Collider*>& Colliders();

private:
    friend class Collider;
    static void Add(Collider* c);
    static void Remove(Collider* c);
};

}  // namespace engine
