#pragma once
// The frames strip: one numbered button per key frame of the active character's current clip,
// the current frame's number lit and the others dimmed; a tap jumps to that frame. Buttons are
// made as the clip grows and hidden (kept) as it shrinks. Beside it the timeline buttons: add,
// delete, step, undo, play/pause, the frame number and the button that folds the strip away.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
struct SpriteAtlas;
class UIButton;
class UICurve;
class UIGrid;
class UILabel;
}  // namespace engine

namespace zendra {

class KadresGridCtrlr : public engine::Component {
public:
    std::shared_ptr<engine::SpriteAtlas> Atlas;
    std::string FrameSprite;  // empty: a plain tinted tile
    float BtmWidth = 36.0f;   // UI units
    float BorderPosY = 0.0f;
    float BtmHeight = 30.0f;
    int BorderHeight = 16;
    float DigitAlpha = 0.25f;
    engine::UIGrid* _grid = nullptr;
    engine::GameObject* gridGO = nullptr;
    std::vector<engine::UILabel*> framesLebels;
    std::vector<engine::GameObject*> btnsList;
    int lastFrameLabel = 0;

    std::vector<engine::UICurve*> easeCurves;  // the easing icon of every button made so far

    void OnFramesCountChanged(int fCount);
    // Each shown key's easing icon and its width by its duration, from the current clip.
    void RefreshKeys();
    void OnFrameChanged(int n);
    // The frame numbers (from 1) of the shown buttons whose number is lit.
    std::vector<int> LitFrames() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MakeButton(int number);
    void Light(size_t k, bool lit);
    void KeepCurrentInView();
    std::array<int, 2> tokens_{};
    float stretchFrom_ = 1.0f, stretchMoved_ = 0.0f;  // a drag on a key's edge
    bool subscribed_ = false;
};

// The frame number of a strip button from its object name ("7" or "Frame_7"); 0 when none.
int FrameNumberOfName(const std::string& name);

class GoToFrameBtn : public engine::Component {
public:
    void OnClick(const engine::PointerEvent&) override;
    void OnPress(const engine::PointerEvent&) override;
    void OnRelease(const engine::PointerEvent&) override;
};

class DisplayFrameNum : public engine::Component {
public:
    engine::UILabel* labelToDisplay = nullptr;
    void Awake() override;
    void OnDestroy() override;

private:
    int token_ = 0;
    bool subscribed_ = false;
};

class FrameStep : public engine::Component {
public:
    int Step = 1;
    void OnClick(const engine::PointerEvent&) override;
};

class PlusFrameBtn : public engine::Component {
public:
    void OnClick(const engine::PointerEvent&) override;
};

class DeleteFrameBtn : public engine::Component {
public:
    void OnClick(const engine::PointerEvent&) override;
};

class UndoBtn : public engine::Component {
public:
    void OnClick(const engine::PointerEvent&) override;
};

class TogglePlayPause : public engine::Component {
public:
    std::string PlaySprite = "play";
    std::string PauseSprite = "pause";
    bool toggle = true;  // the next tap plays
    engine::UIButton* btnSprite = nullptr;
    void OnClick(const engine::PointerEvent&) override { Tap(); }
    void Tap();
};

class FrameHiderBtn : public engine::Component {
public:
    std::vector<engine::GameObject*> ObjsToHide;
    engine::GameObject* FrameDisplay = nullptr;
    std::string HideSign = "arrow_down";
    std::string ShowSign = "arrow_up";
    bool toggle = true;  // the next tap folds
    engine::UIButton* sprite = nullptr;
    float startPosX = 0.0f;
    void Start() override;
    void OnClick(const engine::PointerEvent&) override { Toggle(); }
    void Toggle();
};

// Pressing it lets a finger drag the play speed control without turning the camera.
class ToggleSpeedChange : public engine::Component {
public:
    void OnPress(const engine::PointerEvent&) override;
    void OnRelease(const engine::PointerEvent&) override;
};

}  // namespace zendra
