#pragma once
// The message line: one label near the top of the screen that fades in, holds and fades out.
// Everything the user is told goes through here: DisplayInfo, DisplayWarning, DisplayError, or
// DisplayText with a colour of its own. All state is class-wide so the line is reachable from
// everywhere; the fade runs once per fixed step. Shown() keeps what was said, for tests.

#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class UILabel;
}

namespace zendra {

enum class MessageKind { info, warning, error };

// One message as the user was shown it.
struct ShownMessage {
    std::string text;
    MessageKind kind = MessageKind::info;
    engine::Vec4 colour{1.0f};
    float seconds = 0.0f;  // how long it holds
};

// The class-wide state of DebugDisplay, with its initial values.
struct DebugDisplayState {
    float FadeInSpeed = 2.0f;   // opacity per second
    float DisplayTime = 2.0f;   // seconds
    float FadeOutSpeed = 2.0f;  // opacity per second
    engine::UILabel* lbl = nullptr;
    float displayLast = 0.0f;
    float DebugLblAlpha = 0.0f;
    float defDisplayTime = 3.0f;
    Phase displayPhase = Phase::TurnedOff;
    std::vector<ShownMessage> shown;  // the newest messages, oldest first
};

class DebugDisplay : public engine::Component {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline DebugDisplayState state;
    static inline float& FadeInSpeed = state.FadeInSpeed;   // opacity per second
    static inline float& DisplayTime = state.DisplayTime;   // seconds
    static inline float& FadeOutSpeed = state.FadeOutSpeed;  // opacity per second
    static inline engine::UILabel*& lbl = state.lbl;
    static inline float& displayLast = state.displayLast;
    static inline float& DebugLblAlpha = state.DebugLblAlpha;
    static inline float& defDisplayTime = state.defDisplayTime;
    static inline Phase& displayPhase = state.displayPhase;

    static void DisplayText(const std::string& text, float r, float g, float b, float a, float displTime);
    static void DisplayText(const std::string& text, float displTime) { DisplayText(text, 1, 1, 1, 1, displTime); }
    static void DisplayText(const std::string& text) { DisplayText(text, 1, 1, 1, 1, defDisplayTime); }
    static void DisplayText(const std::string& text, float r, float g, float b, float a) {
        DisplayText(text, r, g, b, a, defDisplayTime);
    }
    // What the user asked for happened, or what to do next: white.
    static void DisplayInfo(const std::string& text, float displTime) { DisplayText(text, 1, 1, 1, 1, displTime); }
    static void DisplayInfo(const std::string& text) { DisplayInfo(text, defDisplayTime); }
    // Something was done differently than asked, or needs the user's eye: amber.
    static void DisplayWarning(const std::string& text, float displTime);
    static void DisplayWarning(const std::string& text) { DisplayWarning(text, defDisplayTime); }
    // A problem the user should know of: red (1, 0, 0, 1).
    static void DisplayError(const std::string& text, float displTime) { DisplayText(text, 1, 0, 0, 1, displTime); }
    static void DisplayError(const std::string& text) { DisplayError(text, defDisplayTime); }

    // The messages shown since the last reset (the newest 64), oldest first; red ones are errors.
    static const std::vector<ShownMessage>& Shown();
    // The newest message, or an empty one.
    static ShownMessage Last();

    // One step of the fade state machine with step length dt (seconds).
    static void Step(float dt);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Reset();
};

}  // namespace zendra
