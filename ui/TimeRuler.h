#pragma once
// The paths mode's time ruler: the movie's frames and seconds along a bar, a scrubber, and the
// frame number as text that can be typed. Dragging (or typing) shows the whole scene at that
// movie frame: every character is sampled by the playback core from the start of its queue to
// that frame (the same sampling as the movie and the glTF export), without playing.

#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UITextInput;
}  // namespace engine

namespace zendra {

class TimeRuler : public engine::Component {
public:
    static constexpr int kFramesPerSecond = 30;  // the movie's rate

    engine::UIButton* bar = nullptr;
    engine::UIButton* marker = nullptr;
    engine::UILabel* info = nullptr;
    engine::UITextInput* input = nullptr;
    std::vector<engine::UILabel*> ticks;
    int frame = 0;  // the movie frame shown, 0 before the first

    // The movie's length in frames now (the longest character's TotalFrames).
    static int MovieFrames();
    // Shows movie frame `f` (clamped to the movie) on every character.
    void ShowFrame(int f);
    // The frame under screen x (pixels) on the bar.
    int FrameAt(float screenX) const;

    void Update() override;
    void OnDisable() override;

private:
    struct Start {
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<Start> starts_;  // where each character stood when scrubbing began
    int shownTotal_ = -1;
    void Layout(int total);
};

// Builds the ruler (its row is "TimeRuler") under `ui`.
TimeRuler* BuildTimeRuler(engine::GameObject* ui);

}  // namespace zendra
