#pragma once
// The body handle: dragging it moves `Body` (the spine bone, whose local position is the root
// position of every key frame) at half the finger's speed in the screen-parallel plane. Only in
// the animation-editing mode does the drag move anything; press and release select the character
// and store the frame in every mode.

#include "engine/Component.h"
#include "rig/DragPlane.h"
#include "rig/ITarget.h"

namespace engine {
class GameObject;
}

namespace zendra {

class GrabBody : public engine::Component, public ITarget {
public:
    engine::GameObject* Body = nullptr;
    int CharInd = 0;
    engine::Vec3 screenPoint{0.0f};
    engine::Vec3 offset{0.0f};

    void Press(const engine::Vec2& finger) override;
    void Drag(const engine::Vec2& finger) override;
    void Release() override;

    void OnPress(const engine::PointerEvent& e) override { Press(e.position); }
    void OnDrag(const engine::PointerEvent& e) override { Drag(e.position); }
    void OnRelease(const engine::PointerEvent&) override { Release(); }

private:
    engine::GameObject* BodyObject() const;
    DragPlane plane_;
};

}  // namespace zendra
