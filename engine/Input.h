#pragma once
// Routes pointers (mouse buttons and fingers) to the UI, the gesture layer and the 3D scene.
// A press goes to the widgets first (UIInput); a pointer the UI did not take feeds the gestures
// and presses the nearest collider under it, as seen by the main camera through its culling mask.
// That collider's object then gets the drags and the release, and a click when the release is
// still over it. The desktop mouse mapping lives here too: a right- or middle-button drag is a
// two-finger pan, a wheel turn a pinch. Points are screen pixels, origin bottom left.
//
// Handles (colliders on Physics::kHandleLayer) are small, so they are picked in screen space: the
// handle whose collider centre is nearest to the pointer within `handlePickRadius` UI points wins
// a press, before any ray pick. A mouse that hovers without a button marks the handle it would
// press (`Hovered`).

#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {

class Camera;
class GameObject;

class Input {
public:
    // Finger-to-finger distance of the simulated two-finger pan, pixels.
    static constexpr float kSimulatedFingerGap = 20.0f;

    // True when the UI took the pointer.
    static bool PointerDown(int pointerId, const Vec2& screen);
    static void PointerMove(int pointerId, const Vec2& screen);
    static void PointerUp(int pointerId, const Vec2& screen);

    // The mouse's two-finger pan: two fingers side by side that move together (never a pinch).
    static void TwoFingerDown(const Vec2& screen);
    static void TwoFingerMove(const Vec2& screen);
    static void TwoFingerUp(const Vec2& screen);
    static bool twoFingerActive() { return twoFinger_; }

    // The mouse's orbit (Alt + left drag): one finger on the scene that no widget or handle takes,
    // so the view turns wherever the drag starts.
    static void OrbitDown(const Vec2& screen);
    static void OrbitMove(const Vec2& screen);
    static void OrbitUp(const Vec2& screen);
    static bool orbitActive() { return orbit_; }

    // Wheel notches (positive away from the user): scrolls the scroll view under the point, else
    // pinches (away = spread, the camera comes nearer).
    static void Wheel(const Vec2& screen, float notches);

    // The scene object a pointer pressed, while it is held and the object lives.
    static GameObject* Pressed(int pointerId);
    static bool IsDown(int pointerId);
    static int pointersDown() { return static_cast<int>(pointers_.size()); }

    // Radius of a handle's touch area, UI points: 20 gives the 40-point targets of touch screens.
    static inline float handlePickRadius = 20.0f;
    // The handle nearest to `screen` within the radius, seen by `cam` (nullptr: none).
    static GameObject* PickHandle(const Camera& cam, const Vec2& screen);
    // The mouse moved with no button down: remember the handle under it.
    static void Hover(const Vec2& screen);
    // For comparison only: the object may be gone by now.
    static const GameObject* Hovered() { return hovered_; }
    // Some pointer holds a handle: one-finger camera turning must wait.
    static bool HandlePressed();

    // Forgets every pointer and the gestures (the gesture layer is reset too).
    static void Reset();

private:
    struct Pointer {
        int id;
        Vec2 last{0.0f};
        Vec2 press{0.0f};
        bool ui = false;
        GameObject* target = nullptr;
        bool handle = false;  // the target is on the handle layer
    };
    static Pointer* Find(int pointerId);
    static GameObject* PickAt(const Vec2& screen);
    static bool IsLive(const GameObject* go);
    template <class Fn>
    static void SendTo(GameObject* go, Fn fn);

    static inline std::vector<Pointer> pointers_;
    static inline bool twoFinger_ = false;
    static inline bool orbit_ = false;
    static inline GameObject* hovered_ = nullptr;
};

}  // namespace engine
