#pragma once
// One entry of the animation queue panel: the clip's name, "x" + cycles, the in-between count
// with its caption, and the movement-mode icon (tap: path <-> in place). A tap on the entry makes
// its queue entry current. Also the panel's small buttons (counts, new clip, remove last, show).

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace zendra {

class AnimsGridCtrlr;

class AnimBtnCtrlr : public engine::Component {
public:
    AnimsGridCtrlr* AnimsCtrlrScript = nullptr;
    engine::UILabel* AnimNameLbl = nullptr;
    engine::UILabel* CyclesCountLbl = nullptr;
    engine::UILabel* InbetwCountDispl = nullptr;
    engine::UILabel* InbetwLabel = nullptr;
    engine::UIButton* AmimModeSprite = nullptr;  // the mode icon, a button of its own
    engine::UIButton* BgSprite = nullptr;        // the entry's background and tap area
    int BtnID = 0;

    void OnEntryTap();
    void OnModeTap();
    // Names the tap areas after the entry's two-digit name ("AnimEntry_NN", "AnimMode_NN").
    void NameParts(const std::string& twoDigits);
};

// The default entry: background button, name, counts and mode icon; width 340 UI units.
engine::GameObject* MakeAnimEntry(engine::GameObject* parent, AnimsGridCtrlr* panel);

class CyclesCountBtn : public engine::Component {
public:
    int Increm = 1;
    void OnClick(const engine::PointerEvent&) override;
};

class InbetwCountBtn : public engine::Component {
public:
    int Increm = 1;
    void OnClick(const engine::PointerEvent&) override;
};

class AddNewAnimation : public engine::Component {
public:
    void OnClick(const engine::PointerEvent&) override;
};

class RemoveAnimFromList : public engine::Component {
public:
    void OnClick(const engine::PointerEvent&) override;
};

class ShowAnimGridBtn : public engine::Component {
public:
    AnimsGridCtrlr* AnimsGridScript = nullptr;
    std::string ShowSign = "arrow_right";
    std::string HideSign = "arrow_left";
    bool toggle = false;
    engine::UIButton* sprite = nullptr;
    void OnClick(const engine::PointerEvent&) override;
};

}  // namespace zendra
