#pragma once
// The editor camera's control: the view orbits a movable centre. One finger turns it (yaw about
// the centre `RotTarg`, pitch about the pivot `XTarg` below it), two fingers move the centre in
// the screen plane, a pinch moves the camera `Cam` along its own z. The scene-wide pan type
// blocks one-finger turning while a handle, a joystick or a list owns the finger.
//
// On the desktop the mouse steers it as a viewer of 3D scenes does: the two-finger pan (right or
// middle drag) grabs the ground, the wheel and the pinch zoom toward the point under the pointer,
// Alt + left drag turns about the ground point pressed, F frames, Home goes back to the start.
//
// Rig: RotTarg (turned about its vertical axis) > XTarg (pitch) > Cam (looks along its local +z at
// the centre, so its local z is negative and grows toward the centre).

#include "core/CameraPan.h"
#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Gestures.h"
#include "engine/MathUtil.h"
#include "engine/Mesh.h"

#include <optional>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace zendra {

class AnimsController;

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
    float ZoomSpeed = 0.5f;    // pinches on a touch screen without a point: world units per unit of scale
    float MinZoom = -1.2f;     // nearest local z of the camera
    float MaxZoom = -1.2f;     // farthest local z
    float GrabSpeed = 0.005f;  // world units per gesture unit of a two-finger move off the ground
    float panDelay = 0.0f;     // ramp of the turning speed, 0 to 1.2
    // World heights the orbit centre and the camera never go below, so no drag or turn takes the
    // view into the ground; the scene sets them from its land (no bound by default).
    float MinCentreHeight = -1e9f;
    float MinCameraHeight = -1e9f;
    float HomePitch = 28.0f;  // degrees: the pitch the target button brings back
    // Pitch range of a turn, degrees (positive looks down): never under the ground, never upside down.
    float MinPitch = -5.0f;
    float MaxPitch = 89.0f;
    // The plan square the orbit centre stays in (world x and z), so the view is never lost.
    engine::Vec2 AreaMin{-1e9f};
    engine::Vec2 AreaMax{1e9f};

    // Keeps the orbit centre within the area and raises it until both heights hold.
    void KeepAboveGround();
    // The view of the start again about the current centre: home pitch, above the ground.
    void RestoreView();

    void Start() override;
    void OnDestroy() override;

    void OrbitView(const engine::Vec2& delta);

    // ---- The desktop's view steering (screen points are pixels, origin bottom left) ----
    // Moves the view so that the ground point under `from` comes under `to` (the grabbed world
    // follows the hand); off the ground the centre's depth stands in for it.
    void PanBetween(const engine::Vec2& from, const engine::Vec2& to);
    // Brings the camera nearer (factor < 1) or farther, the point under `at` staying under it;
    // the distance to the centre stays within MinZoom and MaxZoom.
    void ZoomAt(const engine::Vec2& at, float factor);
    // F: the active character in the middle of the view; called again with nothing changed in
    // between, every shown character.
    void FrameSelected();
    // Home: the view the scene started with.
    void ResetView();
    // The active character framed so that its box's middle is seen at `at` (screen pixels),
    // filling `share` of the view's height.
    void FrameActiveAt(const engine::Vec2& at, float share);
    // Remembers the view, and brings the remembered one back (once).
    void KeepView();
    void BringBackView();
    // The orbit centre for turns: the ground point under `at`, else the active character.
    void PickPivot(const engine::Vec2& at, bool fromPoint);

    // A character's world box (its bones with the body's thickness about them).
    static engine::Bounds CharacterBox(const AnimsController& c);

    // The gesture handlers (public so that tests and the scene can drive them directly).
    void OnPanRecognized(const engine::GestureUpdate& g);
    void OnPanComplete(const engine::GestureUpdate& g);
    void OnPinchRecognized(const engine::GestureUpdate& g);
    void OnPinchComplete(const engine::GestureUpdate& g);

private:
    struct View {
        engine::Vec3 centre{0.0f};
        engine::Quat yaw{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Quat pitch{1.0f, 0.0f, 0.0f, 0.0f};
        float z = 0.0f;
        bool operator==(const View&) const = default;
    };
    View Current() const;
    void Apply(const View& v);
    engine::Camera* Lens() const;
    // The world point the screen point looks at: ground first, else at the centre's depth.
    engine::Vec3 PointUnder(const engine::Vec2& at) const;
    void FrameBox(const engine::Bounds& box, const engine::Vec2& at, float share);

    engine::Gestures::Token panToken_ = 0;
    engine::Gestures::Token pinchToken_ = 0;
    std::optional<engine::Vec3> pivot_;    // the turn's centre while a turn lasts
    std::optional<float> grabHeight_;      // the grabbed ground's height while a pan lasts
    std::optional<View> home_;             // the view at the start
    std::optional<View> framed_;           // the view F left, to tell a second F
    std::optional<View> kept_;             // the view KeepView remembered
};

}  // namespace zendra
