#pragma once
// The gesture layer: touches in, pan and pinch recognisers out. A pan recogniser follows the
// centroid of one or two fingers and reports its movement since the last update; a pinch
// recogniser follows the distance between two fingers and reports its relative change. Both
// report a completion when their fingers lift. The layer also knows whether exactly one finger
// is down (the one-finger flag of the pose handles).
//
// Units: translation in UI points (pixels / Screen::dpiScale, y up); pinch scale change is
// (distance now / distance at the last update) - 1, so spreading the fingers is positive.

#include <functional>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

struct GestureUpdate {
    Vec2 translation{0.0f};  // pans: centroid movement since the last update, UI points
    float scaleDelta = 0.0f; // pinches: relative change of the finger distance since the last update
    int touchCount = 0;      // fingers down at this update
    Vec2 screen{0.0f};       // centroid (wheels: the pointer) at this update, screen pixels
    bool began = false;      // the gesture's first update
};

class Gestures {
public:
    using Handler = std::function<void(const GestureUpdate&)>;
    using Token = int;

    // Movement (UI points) before a pan is recognised, and finger-distance change (UI points)
    // before a pinch is; below them a tap stays a tap.
    static inline float panThreshold = 2.0f;
    static inline float pinchThreshold = 6.0f;
    // Pinch scale change of one mouse-wheel notch.
    static inline float wheelScaleStep = 0.1f;

    // A recogniser for pans with minTouches to maxTouches fingers.
    static Token AddPanRecognizer(int minTouches, int maxTouches, Handler recognized, Handler completed);
    static Token AddPinchRecognizer(Handler recognized, Handler completed);
    static void RemoveRecognizer(Token token);
    static size_t RecognizerCount();

    // Touches, in screen pixels (origin bottom left). Ids are any small integers, unique while down.
    static void TouchDown(int id, const Vec2& screen);
    static void TouchMove(int id, const Vec2& screen);
    static void TouchUp(int id, const Vec2& screen);
    // A mouse wheel turn at a screen point is one complete pinch of `notches` x wheelScaleStep.
    static void WheelPinch(float notches, const Vec2& screen);

    // Fingers held on widgets: they drive no gesture but count as fingers down, so a handle driven
    // from an on-screen pad sees the pad's finger.
    static void UiFingerDown() { ++uiFingers_; }
    static void UiFingerUp() { uiFingers_ = uiFingers_ > 0 ? uiFingers_ - 1 : 0; }

    // Exactly one finger is down (on the scene or on a widget).
    static bool oneFinger() { return touches_.size() + static_cast<size_t>(uiFingers_) == 1; }
    static int touchCount() { return static_cast<int>(touches_.size()); }

    static void Reset();

private:
    struct Touch {
        int id;
        Vec2 pos;  // UI points
    };
    struct Recognizer {
        Token token;
        bool pinch;
        int minTouches, maxTouches;
        Handler recognized, completed;
        bool active = false;     // recognised and not yet completed
        Vec2 anchor{0.0f};       // centroid (pans) at the last update
        float distance = 0.0f;   // finger distance (pinches) at the last update
        Vec2 startCentroid{0.0f};
        float startDistance = 0.0f;
        bool tracking = false;   // has a reference taken with the current set of fingers
    };

    static void FingersChanged();
    static void Moved();
    static Vec2 Centroid();
    static float Distance();
    static Vec2 ToPoints(const Vec2& screen);

    static inline std::vector<Touch> touches_;
    static inline std::vector<Recognizer> recognizers_;
    static inline Token lastToken_ = 0;
    static inline int uiFingers_ = 0;
};

}  // namespace engine
