#pragma once
// The editor camera's control: the view orbits a movable centre. One finger turns it (yaw about
// the centre `RotTarg`, pitch about the pivot `XTarg` below it), two fingers move the centre in
// the screen plane, a pinch moves the camera `Cam` along its own z. The scene-wide pan type
// blocks one-finger turning while a handle, a joystick or a list owns the finger.
//
// Rig: RotTarg (turned about its vertical axis) > XTarg (pitch) > Cam (looks along its local +z at
// the centre, so its local z is negative and grows toward the centre).

#include "core/CameraPan.h"
#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Gestures.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zendra {

// The class-wide state of zoomer, with its initial values.
struct zoomerState {
    engine::GameObject* SaveBtn = nullptr;  // not read
    TransformationType TypeOfTransformation = TransformationType::rotation;     // not read
    TransformationType TypeOfCamTransformation = TransformationType::rotation;  // not read
    bool xAxisPos = false;   // not read
    bool trIsAllowed = true;  // not read
};

class zoomer : public engine::Component {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline zoomerState state;
    // ---- Class-wide state ----
    static inline engine::GameObject*& SaveBtn = state.SaveBtn;  // not read
    static inline PanType& TypeOfPan = CameraPan::TypeOfPan;  // one value with the handles'
    static inline TransformationType& TypeOfTransformation = state.TypeOfTransformation;     // not read
    static inline TransformationType& TypeOfCamTransformation = state.TypeOfCamTransformation;  // not read
    static inline bool& xAxisPos = state.xAxisPos;   // not read
    static inline bool& trIsAllowed = state.trIsAllowed;  // not read
    static void Reset();

    // ---- Set by the scene ----
    engine::GameObject* GoToSelectedBtn = nullptr;  // not read
    engine::Transform* RotTarg = nullptr;
    engine::Transform* XTarg = nullptr;
    engine::Transform* Cam = nullptr;
    float PanXSpeed = 1.0f;    // degrees per gesture unit (x 0.5)
    float PanYSpeed = 1.0f;
    float ZoomSpeed = 0.5f;    // world units per unit of pinch scale change
    float MinZoom = -1.2f;     // nearest local z of the camera: spreading stops once z has passed it
    float MaxZoom = -1.2f;     // farthest local z: pinching stops once z is at or below it
    float GrabSpeed = 0.005f;  // world units per gesture unit of a two-finger move
    float panDelay = 0.0f;     // ramp of the turning speed, 0 to 1.2
    // World heights the orbit centre and the camera never go below, so no drag or turn takes the
    // view into the ground; the scene sets them from its land (no bound by default).
    float MinCentreHeight = -1e9f;
    float MinCameraHeight = -1e9f;
    float HomePitch = 28.0f;  // degrees: the pitch the target button brings back

    // Raises the orbit centre until both heights hold.
    void KeepAboveGround();
    // The view of the start again about the current centre: home pitch, above the ground.
    void RestoreView();

    void Start() override;
    void OnDestroy() override;

    void OrbitView(const engine::Vec2& delta);

    // The gesture handlers (public so that tests and the scene can drive them directly).
    void OnPanRecognized(const engine::GestureUpdate& g);
    void OnPanComplete(const engine::GestureUpdate& g);
    void OnPinchRecognized(const engine::GestureUpdate& g);
    void OnPinchComplete(const engine::GestureUpdate& g);

private:
    engine::Gestures::Token panToken_ = 0;
    engine::Gestures::Token pinchToken_ = 0;
};

}  // namespace zendra
