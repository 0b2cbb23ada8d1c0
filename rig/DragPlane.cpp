/*
 * Converts finger positions into world positions for a dragged handle; Begin must run before
 * FirstMove and Step, which rely on what it stores.
 */
#include "rig/DragPlane.h"

#include "engine/Camera.h"

namespace zendra {

engine::Vec3 DragPlane::FingerPoint(const engine::Vec2& finger, const engine::Vec3& fallback) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return fallback;
    return cam->ScreenToWorldPoint(engine::Vec3(finger, screenPoint.z));
}

void DragPlane::Begin(const engine::Vec3& handle, const engine::Vec2& finger) {
    engine::Camera* cam = engine::Camera::main();
    screenPoint = cam ? cam->WorldToScreenPoint(handle) : engine::Vec3(finger, 0.0f);
    offset = handle - FingerPoint(finger, handle);
    pressedAt = finger;
    moved = false;
}

bool DragPlane::FirstMove(const engine::Vec2& finger) {
    if (moved || finger == pressedAt) return false;
    moved = true;
    return true;
}

engine::Vec3 DragPlane::Step(const engine::Vec3& handle, const engine::Vec2& finger) {
    const engine::Vec3 w = FingerPoint(finger, handle - offset);
    // If the finger's point moves 10 units, the handle moves 5 and the offset absorbs the rest, so
    // a finger then held still causes no further movement.
    const engine::Vec3 p = handle + (w + offset - handle) * 0.5f;
    offset = p - w;
    return p;
}

}  // namespace zendra
