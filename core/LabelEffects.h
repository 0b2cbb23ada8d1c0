#pragma once
// Two small label behaviours: a label that shows itself for a while whenever it is switched on and
// then fades out and switches itself off, and a label that types its text in letter by letter and
// lets it run out to the left, over and over.

#include <string>

#include "core/Enums.h"
#include "engine/Component.h"

namespace engine {
class UILabel;
}

namespace zendra {

// The class-wide state of TurnOffByTime, with its initial values.
struct TurnOffByTimeState {
    engine::UILabel* lbl = nullptr;
};

class TurnOffByTime : public engine::Component {
public:
    // All class-wide state; the folder's reset assigns a fresh one. The names below refer into it.
    static inline TurnOffByTimeState state;
    float FadeInSpeed = 2.0f;
    float DisplayTime = 2.0f;  // seconds
    float FadeOutSpeed = 2.0f;
    Phase displayPhase = Phase::TurnedOff;
    float displayLast = 0.0f;
    float DebugLblAlpha = 0.0f;
    // Shared by every timed label: the label of the one created last.
    static inline engine::UILabel*& lbl = state.lbl;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

class RunningText : public engine::Component {
public:
    int charsPerSecond = 10;
    engine::UILabel* mLabel = nullptr;
    std::u16string mText;
    std::u16string mSpaces;
    int mOffset = 0;
    int mStartOffset = 0;
    float mNextChar = 0.0f;  // unscaled seconds
    char16_t mSpase = u' ';
    float delay = 0.1f;

    void Start() override;
    void Update() override;
    // One frame's step at unscaled time `now`, seconds.
    void Step(float now);

private:
    void Show(const std::u16string& s);
};

}  // namespace zendra
