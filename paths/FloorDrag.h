#pragma once
// The drag rule of the path handles and the free prop: the handle goes half-way towards the
// finger's point (at the handle's screen depth, plus the press offset) in x and z; its height then
// comes from the ground below, found by a ray straight down from height 20 against layer 12 only,
// or moves half-way too when the handle does not snap.

#include <cstdint>

#include "engine/MathUtil.h"

namespace zendra {

struct FloorDrag {
    static constexpr float kRayHeight = 20.0f;
    static constexpr int32_t kFloorMask = 4096;  // layer 12

    engine::Vec3 screenPoint{0.0f};  // pixels and eye depth at the press
    engine::Vec3 offset{0.0f};       // world: handle minus finger point
    engine::Vec3 topPos{0.0f};       // start of the last snap ray

    // The finger's world point at the press depth (the main camera's).
    engine::Vec3 FingerPoint(const engine::Vec2& finger, const engine::Vec3& fallback) const;
    void Begin(const engine::Vec3& handle, const engine::Vec2& finger);
    // snap: land on the ground below (keeping the height where there is none); keepHeight: leave y
    // alone (no snap); otherwise y moves half-way as well. The offset follows the new position.
    engine::Vec3 Step(const engine::Vec3& handle, const engine::Vec2& finger, bool snap, bool keepHeight,
                      int32_t layerMask);
};

}  // namespace zendra
