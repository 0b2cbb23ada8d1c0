#pragma once
// The timing of the current key from the frames strip: each key shows its easing as a small
// curve (a tap opens the picker) and a handle on its right edge that a drag stretches; the picker
// offers the easing families, in / out / in-out, the duration and a preview whose Bézier handles
// can be dragged. A clip key's change goes through AnimsController::SetKeyTiming, so undo covers
// it; the camera row's picker edits camera keys through the same controls.

#include <functional>
#include <string>
#include <vector>

#include "animation/Easing.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class UIButton;
class UICurve;
class UILabel;
}  // namespace engine

namespace zendra {

// The curve of `timing` into `curve` (samples across the segment; the y range fits overshoots),
// with a Bézier's handles when `handles` (the preview, not the strip's small icons).
void DrawEaseCurve(engine::UICurve& curve, const KeyTiming& timing, int samples, bool handles = true);
// The timing of 0-based key `frame` of the active character's current clip (defaults if none).
KeyTiming ActiveKeyTiming(int frame);
// Sets it, as one undo step (merged into the last with `merge`); false when nothing changed.
bool SetActiveKeyTiming(int frame, const KeyTiming& t, bool merge = false);
// The current key's easing one kind on (or back) in picker order: the keyboard's E and Shift+E.
void StepCurrentKeyEasing(int direction);

// The keys a picker edits: how it reads and writes key `key`'s timing, and what it offers.
struct KeyTimingSource {
    std::function<KeyTiming(int key)> read;
    // `merge`: a drag goes on, one undo step with the last write.
    std::function<bool(int key, const KeyTiming& t, bool merge)> write;
    // A drag on the preview ended (optional: for keys whose writes wait for it).
    std::function<void(int key)> dragEnded;
    // The title of key `key` ("key 3").
    std::function<std::string(int key)> name;
    bool durations = true;  // the keys have a duration to set
};
// The active character's clip keys (0-based key frames).
KeyTimingSource ClipKeyTimings();

class KeyTimingPicker : public engine::Component {
public:
    static KeyTimingPicker* Instance;  // the clip keys' picker

    engine::GameObject* panel = nullptr;
    engine::UICurve* preview = nullptr;
    engine::UILabel* title = nullptr;
    engine::UILabel* durationLbl = nullptr;
    std::vector<engine::UIButton*> families;    // one per kEaseFamilies entry
    std::vector<engine::UIButton*> directions;  // in, out, in-out
    KeyTimingSource source = ClipKeyTimings();
    int frame = 0;  // the key being edited, as the source counts them

    // Playback leaves no picker open: the key it edits is no longer the one shown.
    void Update() override;
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    void Open(int key);
    void Close();
    bool IsOpen() const;
    // Shows the edited key's timing (after any change, also an undo).
    void Refresh();

    void PickFamily(int family);
    void PickDirection(int direction);  // 0 in, 1 out, 2 in-out
    void StepDuration(float by);
    // A drag on the preview moves the Bézier handle nearest to where it started.
    void DragHandle(const engine::Vec2& screen, bool start);
    void EndDrag();

private:
    int handle_ = 0;
};

// Builds the clip keys' picker (hidden) under `parent`, which is the posing panel.
KeyTimingPicker* BuildKeyTimingPicker(engine::GameObject* parent);
// A picker of its own for other keys: its panel is `panelName` under `parent`, `bottom` UI units
// above the screen's bottom.
KeyTimingPicker* BuildKeyTimingPicker(engine::GameObject* parent, const std::string& panelName,
                                      KeyTimingSource source, float bottom);

}  // namespace zendra
