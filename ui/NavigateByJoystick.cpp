/*
 * Turns each vector reported by the joystick into a step or turn of Mover, and marks the shared
 * pan type as Transformation while the stick is held.
 */
#include "ui/NavigateByJoystick.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/UIJoystick.h"
#include "ui/Zoomer.h"

namespace zendra {

using engine::Vec3;

void NavigateByJoystick::Start() {
    joystick = gameObject()->GetComponent<UIJoystick>();
    if (!joystick) joystick = gameObject()->GetComponentInChildren<UIJoystick>(true);
    if (joystick) joystick->JoystickMovedEvent += [this](engine::Vec2 v) { HandleJoystickMovedEvent(v); };
}

void NavigateByJoystick::OnPress(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Transformation; }

void NavigateByJoystick::OnRelease(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; }

void NavigateByJoystick::HandleJoystickMovedEvent(engine::Vec2 v) {
    if (!Mover) return;
    const bool yMode = Settings::camPosYMode;
    if (isRight) {
        // With Speed 0.5, a right stick at (1, 0.4) moves by (0.5, 0, 0.2), or by (0.5, 0.2, 0) in
        // the y mode.
        Mover->Translate(yMode ? Vec3(v.x * Speed, v.y * Speed, 0.0f) : Vec3(v.x * Speed, 0.0f, v.y * Speed));
        return;
    }
    if (yMode) {
        Mover->Translate(Vec3(v.x * Speed, 0.0f, v.y * Speed));
        return;
    }
    Mover->Translate(Vec3(0.0f, v.y * Speed, 0.0f));
    Mover->Rotate(Vec3(0.0f, v.x * RotSpeed, 0.0f));
}

}  // namespace zendra
