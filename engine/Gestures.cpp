/*
 * Turns raw touch positions into pan and pinch updates for registered handlers. Each touch call
 * updates the shared touch list, then runs one of two passes: FingersChanged when the set of
 * fingers differs, Moved when only a position does. The first decides which recognisers track and
 * takes their reference values; the second measures against those references and calls the
 * handlers. All state is static and unlocked, so calls belong on one thread.
 */
#include "engine/Gestures.h"

#include <algorithm>

#include "engine/Screen.h"

namespace engine {

namespace {
// Handlers may add or remove recognisers while they run; removals wait until the dispatch ends.
int dispatching = 0;
std::vector<Gestures::Token> pendingRemovals;
}  // namespace

Gestures::Token Gestures::AddPanRecognizer(int minTouches, int maxTouches, Handler recognized, Handler completed) {
    Recognizer r;
    r.token = ++lastToken_;
    r.pinch = false;
    // Limits are forced into a valid range: (0, 0) becomes 1 to 1, and (3, 2) becomes 3 to 3.
    r.minTouches = std::max(1, minTouches);
    r.maxTouches = std::max(r.minTouches, maxTouches);
    r.recognized = std::move(recognized);
    r.completed = std::move(completed);
    recognizers_.push_back(std::move(r));
    // Fingers may already be down, so the new recogniser takes its references now instead of
    // waiting for the next touch.
    FingersChanged();
    return lastToken_;
}

Gestures::Token Gestures::AddPinchRecognizer(Handler recognized, Handler completed) {
    Recognizer r;
    r.token = ++lastToken_;
    r.pinch = true;
    r.minTouches = r.maxTouches = 2;
    r.recognized = std::move(recognized);
    r.completed = std::move(completed);
    recognizers_.push_back(std::move(r));
    FingersChanged();
    return lastToken_;
}

// During a dispatch the entry stays in place, because erasing it would shift the elements under
// the index loops.
void Gestures::RemoveRecognizer(Token token) {
    if (dispatching > 0) {
        pendingRemovals.push_back(token);
        // A removed recogniser must not fire again within the running dispatch.
        for (auto& r : recognizers_)
            if (r.token == token) r.recognized = r.completed = nullptr;
        return;
    }
    recognizers_.erase(std::remove_if(recognizers_.begin(), recognizers_.end(),
                                      [token](const Recognizer& r) { return r.token == token; }),
                       recognizers_.end());
}

// Queued entries still sit in the vector, so they are subtracted.
size_t Gestures::RecognizerCount() { return recognizers_.size() - pendingRemovals.size(); }

// At a scale of 2, pixel (300, 100) becomes point (150, 50); a scale of zero or less counts as 1.
Vec2 Gestures::ToPoints(const Vec2& screen) {
    float s = Screen::dpiScale > 0.0f ? Screen::dpiScale : 1.0f;
    return screen / s;
}

Vec2 Gestures::Centroid() {
    Vec2 c(0.0f);
    for (const Touch& t : touches_) c += t.pos;
    return touches_.empty() ? c : c / static_cast<float>(touches_.size());
}

float Gestures::Distance() { return touches_.size() < 2 ? 0.0f : glm::length(touches_[0].pos - touches_[1].pos); }

void Gestures::TouchDown(int id, const Vec2& screen) {
    // A press for an id already down is treated as a move, which keeps ids unique in the list.
    for (Touch& t : touches_)
        if (t.id == id) {
            t.pos = ToPoints(screen);
            Moved();
            return;
        }
    touches_.push_back({id, ToPoints(screen)});
    FingersChanged();
}

void Gestures::TouchMove(int id, const Vec2& screen) {
    for (Touch& t : touches_)
        if (t.id == id) {
            t.pos = ToPoints(screen);
            Moved();
            return;
        }
}

void Gestures::TouchUp(int id, const Vec2& screen) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    if (it == touches_.end()) return;
    it->pos = ToPoints(screen);
    // The last stretch of movement is reported while the finger still counts, ahead of any
    // completion.
    Moved();
    // Looked up again because handlers run by Moved may have changed the list and invalidated the
    // iterator.
    touches_.erase(std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; }));
    FingersChanged();
}

namespace {
// Counts nested dispatches: a handler that adds a recogniser enters FingersChanged inside Moved,
// and only the outermost scope applies the queued removals.
struct DispatchScope {
    DispatchScope() { ++dispatching; }
    ~DispatchScope() {
        if (--dispatching == 0) {
            auto removals = std::move(pendingRemovals);
            pendingRemovals.clear();
            for (Gestures::Token t : removals) Gestures::RemoveRecognizer(t);
        }
    }
};
}  // namespace

void Gestures::FingersChanged() {
    DispatchScope scope;
    const int n = touchCount();
    const Vec2 c = Centroid();
    const float d = Distance();
    for (size_t i = 0; i < recognizers_.size(); ++i) {
        Recognizer& r = recognizers_[i];
        if (n >= r.minTouches && n <= r.maxTouches) {
            // A finger joining or leaving re-anchors the gesture so the centroid's jump is no movement.
            r.anchor = c;
            r.distance = d;
            // An active gesture keeps its start values and needs no second threshold crossing when
            // a finger joins within its range.
            if (!r.active) {
                r.startCentroid = c;
                r.startDistance = d;
            }
            r.tracking = true;
            continue;
        }
        r.tracking = false;
        if (r.active) {
            // Cleared before the handler runs, so a nested pass cannot complete the same gesture
            // twice. A gesture that never passed its threshold ends without a completion.
            r.active = false;
            GestureUpdate u;
            // The count after the change: a one-finger pan ends with 0 on a lift, but with 2 when
            // a second finger lands.
            u.touchCount = n;
            Handler h = r.completed;
            if (h) h(u);
        }
    }
}

void Gestures::Moved() {
    DispatchScope scope;
    const Vec2 c = Centroid();
    const float d = Distance();
    for (size_t i = 0; i < recognizers_.size(); ++i) {
        Recognizer& r = recognizers_[i];
        if (!r.tracking) continue;
        GestureUpdate u;
        u.touchCount = touchCount();
        const float dpi = Screen::dpiScale > 0.0f ? Screen::dpiScale : 1.0f;
        u.screen = c * dpi;
        if (!r.pinch) {
            if (!r.active) {
                if (glm::length(c - r.startCentroid) < panThreshold) continue;
                r.active = true;
                u.began = true;
            }
            // The anchor stays put until recognition, so the first update includes the distance
            // covered below the threshold: with a threshold of 2, two steps of 1.5 give nothing,
            // then 3.
            u.translation = c - r.anchor;
            r.anchor = c;
            if (u.translation == Vec2(0.0f)) continue;
        } else {
            if (!r.active) {
                if (std::abs(d - r.startDistance) < pinchThreshold) continue;
                r.active = true;
                u.began = true;
            }
            // A zero distance gives no usable ratio, so the new distance only becomes the next
            // reference.
            if (r.distance <= 0.0f || d <= 0.0f) {
                r.distance = d;
                continue;
            }
            // Changes compound: 100 to 110 gives 0.1, and 110 to 121 gives 0.1 again.
            u.scaleDelta = d / r.distance - 1.0f;
            r.distance = d;
            if (u.scaleDelta == 0.0f) continue;
        }
        // Copy: the handler may add recognisers, which can move the vector.
        Handler h = r.recognized;
        if (h) h(u);
    }
}

// Bypasses touches, thresholds and tracking state; two notches at a step of 0.1 give a change of
// 0.2, followed at once by the completion.
void Gestures::WheelPinch(float notches, const Vec2& screen) {
    if (notches == 0.0f) return;
    DispatchScope scope;
    GestureUpdate u;
    u.scaleDelta = notches * wheelScaleStep;
    u.touchCount = 2;
    u.screen = screen;
    u.began = true;
    for (size_t i = 0; i < recognizers_.size(); ++i) {
        if (!recognizers_[i].pinch) continue;
        // Both handlers are copied before either runs, since the first may grow the vector and
        // move this element.
        Handler rec = recognizers_[i].recognized;
        Handler done = recognizers_[i].completed;
        if (rec) rec(u);
        if (done) done(u);
    }
}

void Gestures::Reset() {
    touches_.clear();
    uiFingers_ = 0;
    recognizers_.clear();
    pendingRemovals.clear();
    dispatching = 0;
    // Numbering restarts, so a token kept from before a reset can match a new recogniser.
    lastToken_ = 0;
    panThreshold = 2.0f;
    pinchThreshold = 6.0f;
    wheelScaleStep = 0.1f;
}

}  // namespace engine
