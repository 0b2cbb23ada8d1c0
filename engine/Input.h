#pragma once
// The one path of every pointer (mouse buttons, fingers, a script's taps). A press is hit-tested
// once, top-most first: the widgets (a dialog lies above the panels by depth), then the handles,
// then the nearest collider the main camera sees through its culling mask. What it hits owns the
// pointer until release: the drags and the release go to it, and a click when the release is
// still over it. The finger is counted (as a gesture touch, or as a finger on a widget) before
// the owner hears of the press, so a handle driven from an on-screen pad sees one finger down.
// The desktop mouse mapping lives here too: a right- or middle-button drag is a two-finger pan, a
// wheel turn a pinch. Points are screen pixels, origin bottom left.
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

    // True when a widget owns the pointer.
    static bool PointerDown(int pointerId, const Vec2& screen);
    static bool PointerMove(int pointerId, const Vec2& screen);
    static bool PointerUp(int pointerId, const Vec2& screen);

    // The mouse's two-finger pan: two fingers side by side that move together (never a pinch).
    // It starts only over the scene: false (and nothing starts) over a widget.
    static bool TwoFingerDown(const Vec2& screen);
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
    // What a press at `screen` takes when no widget is there: the nearest handle within the
    // radius, else the collider the main camera's ray meets first (nullptr: nothing).
    static GameObject* PickAt(const Vec2& screen);
    // Some pointer holds a handle: one-finger camera turning must wait.
    static bool HandlePressed();

    // Forgets every pointer and the gestures (the gesture layer is reset too).
    static void Reset();

private:
    struct Pointer {
        int id;
        Vec2 last{0.0f};
        Vec2 press{0.0f};
        bool ui = false;              // a widget owns it (UIInput keeps which)
        GameObject* target = nullptr;  // else the handle or scene object it pressed, if any
        bool handle = false;  // the target is on the handle layer
    };
    static Pointer* Find(int pointerId);
    static bool IsLive(const GameObject* go);
    template <class Fn>
    static void SendTo(GameObject* go, Fn fn);

    static inline std::vector<Pointer> pointers_;
    static inline bool twoFinger_ = false;
    static inline bool orbit_ = false;
    static inline GameObject* hovered_ = nullptr;
};

}  // namespace engine
