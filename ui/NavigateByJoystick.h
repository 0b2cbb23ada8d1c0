#pragma once
// Flies the camera rig with a joystick. The right joystick moves `Mover` in its own horizontal
// plane (or vertical plane in the y mode of Settings.camPosYMode); the left one raises and
// lowers it and turns it about its own vertical axis (or moves it horizontally in the y mode).
// Amounts are per rendered frame: world units per unit of joystick output, degrees for the turn.

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class Transform;
}

namespace zendra {

class UIJoystick;

class NavigateByJoystick : public engine::Component {
public:
    engine::Transform* Mover = nullptr;
    float Speed = 0.0f;
    float RotSpeed = 0.0f;
    bool isRight = false;
    UIJoystick* joystick = nullptr;  // on this object, found before the first frame

    void Start() override;
    void OnPress(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;
    void HandleJoystickMovedEvent(engine::Vec2 relativeVector);
};

}  // namespace zendra
