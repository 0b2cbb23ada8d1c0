#pragma once
// The plane that a dragged handle moves in: parallel to the screen at the handle's depth when the
// finger came down. Each drag step moves the handle half-way towards the finger's point, so the
// handle follows at half the finger's speed.

#include "engine/MathUtil.h"

namespace zendra {

struct DragPlane {
    engine::Vec3 screenPoint{0.0f};  // the handle at touch-down: pixels and eye depth
    engine::Vec3 offset{0.0f};       // world: handle minus the finger's point
    engine::Vec2 pressedAt{0.0f};
    bool moved = false;  // the finger left its touch-down point since Begin

    // True once, on the first finger point away from the touch-down one: a tap is no edit, so the
    // edit (and its undo) begins here rather than at the press.
    bool FirstMove(const engine::Vec2& finger);

    // The finger's world point at the press depth, by the main camera; the handle's own place when
    // there is no camera.
    engine::Vec3 FingerPoint(const engine::Vec2& finger, const engine::Vec3& fallback) const;
    void Begin(const engine::Vec3& handle, const engine::Vec2& finger);
    // The handle's next position: half-way from `handle` to the finger's point plus the offset;
    // the offset then follows the new position.
    engine::Vec3 Step(const engine::Vec3& handle, const engine::Vec2& finger);
};

}  // namespace zendra
