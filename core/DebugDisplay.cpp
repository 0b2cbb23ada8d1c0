/*
 * Keeps each message in a bounded list, writes it to the developer log and, when a label is
 * attached, restarts the fade on it. Start attaches the label and FixedUpdate drives Step, which
 * moves the shared phase, opacity and remaining time. Messages do not queue: a new one replaces
 * the text on the label and starts the fade over.
 */
#include "core/DebugDisplay.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UILabel.h"
#include "engine/World.h"

namespace zendra {

namespace {

constexpr size_t kShownKept = 64;
const engine::Vec4 kWarningColour(1.0f, 0.75f, 0.1f, 1.0f);

std::vector<ShownMessage>& ShownList() { return DebugDisplay::state.shown; }

// The kind is derived from the colour alone, so a DisplayText call with (1, 0, 0, 1) counts as an
// error just like DisplayError.
MessageKind KindOf(const engine::Vec4& c) {
    if (c == engine::Vec4(1, 0, 0, 1)) return MessageKind::error;
    if (c == kWarningColour || c == engine::Vec4(1, 1, 0, 1)) return MessageKind::warning;
    return MessageKind::info;
}

}  // namespace

void DebugDisplay::DisplayWarning(const std::string& text, float displTime) {
    DisplayText(text, kWarningColour.r, kWarningColour.g, kWarningColour.b, kWarningColour.a, displTime);
}

const std::vector<ShownMessage>& DebugDisplay::Shown() { return ShownList(); }

ShownMessage DebugDisplay::Last() { return ShownList().empty() ? ShownMessage{} : ShownList().back(); }

void DebugDisplay::DisplayText(const std::string& text, float r, float g, float b, float a, float displTime) {
    const engine::Vec4 colour(r, g, b, a);
    auto& shown = ShownList();
    // Dropping the oldest before adding keeps the list at 64: the 65th message pushes out the
    // first.
    if (shown.size() >= kShownKept) shown.erase(shown.begin());
    shown.push_back({text, KindOf(colour), colour, displTime});
    // Messages also reach the developer log, so headless runs keep a record of them.
    engine::Log::User("message: " + text);
    if (!lbl) return;
    DisplayTime = displTime;
    DebugLblAlpha = 0.0f;
    lbl->SetEnabled(true);
    lbl->SetText(text);
    lbl->color = colour;
    displayPhase = Phase::FadeIn;
    displayLast = DisplayTime;
}

void DebugDisplay::Step(float dt) {
    if (!lbl) return;
    switch (displayPhase) {
        case Phase::TurnedOff: break;
        case Phase::FadeIn:
            // The test precedes the increment: with dt 0.02 and speed 2, opacity grows by 0.04,
            // reaches 0.92 after 23 steps, and the 24th switches to the hold.
            if (DebugLblAlpha < 0.9f) {
                DebugLblAlpha += dt * FadeInSpeed;
                lbl->SetAlpha(DebugLblAlpha);
            } else {
                displayPhase = Phase::Display;
            }
            break;
        case Phase::Display:
            if (displayLast > 0.0f)
                displayLast -= dt;
            else
                displayPhase = Phase::FadeOut;
            break;
        case Phase::FadeOut:
            if (DebugLblAlpha > 0.1f) {
                DebugLblAlpha -= dt * FadeOutSpeed;
                lbl->SetAlpha(DebugLblAlpha);
            } else {
                displayPhase = Phase::TurnedOff;
                lbl->SetEnabled(false);
            }
            break;
    }
}

void DebugDisplay::Start() {
    displayPhase = Phase::TurnedOff;
    lbl = gameObject()->GetComponent<engine::UILabel>();
    if (lbl) lbl->SetEnabled(false);
}

void DebugDisplay::FixedUpdate() { Step(engine::Time::fixedDeltaTime); }

// Only the component on the label's own object clears the shared pointer.
void DebugDisplay::OnDestroy() {
    if (lbl && lbl->gameObject() == gameObject()) lbl = nullptr;
}

// This also drops the label, so messages are only listed and logged until a Start finds one again.
void DebugDisplay::Reset() { state = DebugDisplayState{}; }

}  // namespace zendra
