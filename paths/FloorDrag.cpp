/*
 * Moves a dragged point at half the finger's speed. Begin records the depth and the offset between
 * handle and finger; Step uses both and renews the offset, so Begin must come first in each drag.
 */
#include "paths/FloorDrag.h"

#include "engine/Camera.h"
#include "engine/Physics.h"

namespace zendra {

engine::Vec3 FloorDrag::FingerPoint(const engine::Vec2& finger, const engine::Vec3& fallback) const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->ScreenToWorldPoint(engine::Vec3(finger, screenPoint.z)) : fallback;
}

void FloorDrag::Begin(const engine::Vec3& handle, const engine::Vec2& finger) {
    engine::Camera* cam = engine::Camera::main();
    screenPoint = cam ? cam->WorldToScreenPoint(handle) : engine::Vec3(finger, 0.0f);
    offset = handle - FingerPoint(finger, handle);
}

engine::Vec3 FloorDrag::Step(const engine::Vec3& handle, const engine::Vec2& finger, bool snap, bool keepHeight,
                             int32_t layerMask) {
    // Without a camera the fallback makes the goal equal the handle, so x and z stay put.
    const engine::Vec3 w = FingerPoint(finger, handle - offset);
    const engine::Vec3 goal = w + offset;
    engine::Vec3 p = handle;
    p.x += (goal.x - p.x) * 0.5f;
    p.z += (goal.z - p.z) * 0.5f;
    if (snap) {
        topPos = engine::Vec3(p.x, kRayHeight, p.z);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(topPos, engine::Vec3(0, -1, 0), hit, std::numeric_limits<float>::infinity(),
                                     static_cast<uint32_t>(layerMask)))
            p.y = hit.point.y;
    } else if (!keepHeight) {
        p.y += (goal.y - p.y) * 0.5f;
    }
    // Renewing the offset gives half speed instead of a slow catch-up: from 0 with offset 0, a
    // finger at 2 moves the handle to 1 and leaves offset -1; if the finger rests, the goal is 1
    // again and nothing moves.
    offset = p - w;
    return p;
}

}  // namespace zendra
