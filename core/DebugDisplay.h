#pragma once
// The message line: one label near the top of the screen that fades in, holds and fades out.
// Every Part with something to tell the user calls DisplayText; all state is class-wide so the
// line is reachable from everywhere. The fade runs once per fixed step.

#include <string>

#include "core/Enums.h"
#include "engine/Component.h"

namespace engine {
class UILabel;
}

namespace zendra {

class DebugDisplay : public engine::Component {
public:
    static inline float FadeInSpeed = 2.0f;   // opacity per second
    static inline float DisplayTime = 2.0f;   // seconds
    static inline float FadeOutSpeed = 2.0f;  // opacity per second
    static inline engine::UILabel* lbl = nullptr;
    static inline float displayLast = 0.0f;
    static inline float DebugLblAlpha = 0.0f;
    static inline float defDisplayTime = 3.0f;
    static inline Phase displayPhase = Phase::TurnedOff;

    static void DisplayText(const std::string& text, float r, float g, float b, float a, float displTime);
    static void DisplayText(const std::string& text, float displTime) { DisplayText(text, 1, 1, 1, 1, displTime); }
    static void DisplayText(const std::string& text) { DisplayText(text, 1, 1, 1, 1, defDisplayTime); }
    static void DisplayText(const std::string& text, float r, float g, float b, float a) {
        DisplayText(text, r, g, b, a, defDisplayTime);
    }
    // A problem the user should know of: red (1, 0, 0, 1).
    static void DisplayError(const std::string& text) { DisplayText(text, 1, 0, 0, 1); }

    // One step of the fade state machine with step length dt (seconds).
    static void Step(float dt);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Reset();
};

}  // namespace zendra
