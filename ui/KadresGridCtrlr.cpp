#include "ui/KadresGridCtrlr.h"

#include <cstdlib>

#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "ui/MenuCtrlr.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace zendra {

void KadresGridCtrlr::Awake() {
    tokens_[0] = GameEventManager::FramesCountChanged += [this](int n) { OnFramesCountChanged(n); };
    tokens_[1] = GameEventManager::FrameChanged += [this](int n) { OnFrameChanged(n); };
    subscribed_ = true;
}

void KadresGridCtrlr::Start() {
    if (!_grid) _grid = gameObject()->GetComponentInChildren<engine::UIGrid>();
    if (_grid) gridGO = _grid->gameObject();
}

void KadresGridCtrlr::OnDestroy() {
    if (!subscribed_) return;
    GameEventManager::FramesCountChanged.Unsubscribe(tokens_[0]);
    GameEventManager::FrameChanged.Unsubscribe(tokens_[1]);
    subscribed_ = false;
}

void KadresGridCtrlr::MakeButton(int m) {
    engine::GameObject* parent = gridGO ? gridGO : gameObject();
    engine::GameObject* go = engine::GameObject::Create("Frame_" + std::to_string(m), parent);
    auto* sprite = go->AddComponent<engine::UIButton>();
    sprite->size = engine::Vec2(static_cast<float>(static_cast<int>(BtmWidth) + 5) - 6.0f,
                                static_cast<float>(static_cast<int>(BtmHeight) + 4));
    sprite->atlas = Atlas;
    sprite->spriteName = FrameSprite;
    sprite->color = engine::Vec4(0.2f, 0.24f, 0.3f, 0.5f);
    sprite->pressedColor = engine::Vec4(0.45f, 0.5f, 0.6f, 0.9f);
    auto* label = engine::GameObject::Create("Num", go)->AddComponent<engine::UILabel>();
    label->SetText(std::to_string(m));
    // The label is drawn at 4 times its size, as the strip's font is small.
    label->size = engine::Vec2(static_cast<float>(static_cast<int>(BtmWidth) / 4) * 4.0f,
                               static_cast<float>(static_cast<int>(BtmHeight) / 4) * 4.0f);
    label->fontSize = 18.0f;
    // A new button does not move the light; it is lit only when it is the frame shown.
    label->SetAlpha(static_cast<int>(framesLebels.size()) == lastFrameLabel ? 1.0f : DigitAlpha);
    framesLebels.push_back(label);
    btnsList.push_back(go);
    go->AddComponent<GoToFrameBtn>();
}

void KadresGridCtrlr::OnFramesCountChanged(int fCount) {
    while (static_cast<int>(btnsList.size()) < fCount) MakeButton(static_cast<int>(btnsList.size()) + 1);
    engine::GameObject* inGrid = gridGO ? gridGO : gameObject();
    for (size_t k = 0; k < btnsList.size(); ++k) {
        engine::GameObject* b = btnsList[k];
        const bool shown = static_cast<int>(k) < fCount;
        b->transform().SetParent(&(shown ? inGrid : gameObject())->transform(), false);
        b->SetActive(shown);
    }
    if (_grid) _grid->Reposition();
}

void KadresGridCtrlr::OnFrameChanged(int n) {
    if (n - 1 != lastFrameLabel) {
        for (engine::UILabel* l : framesLebels) l->SetAlpha(DigitAlpha);
        if (n - 1 >= 0 && n - 1 < static_cast<int>(framesLebels.size()))
            framesLebels[static_cast<size_t>(n - 1)]->SetAlpha(1.0f);
    }
    lastFrameLabel = n - 1;
}

int FrameNumberOfName(const std::string& name) {
    const size_t cut = name.rfind('_');
    const std::string digits = cut == std::string::npos ? name : name.substr(cut + 1);
    if (digits.empty() || digits.size() > 4) return 0;
    for (char ch : digits)
        if (ch < '0' || ch > '9') return 0;
    return std::atoi(digits.c_str());
}

void GoToFrameBtn::OnClick(const engine::PointerEvent&) {
    if (const int n = FrameNumberOfName(gameObject()->name); n > 0) GameEventManager::TriggerGoToFrame(n);
}
void GoToFrameBtn::OnPress(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Transformation; }
void GoToFrameBtn::OnRelease(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; }

void DisplayFrameNum::Awake() {
    token_ = GameEventManager::FrameChanged += [this](int n) {
        if (labelToDisplay) labelToDisplay->SetText(std::to_string(n));
    };
    subscribed_ = true;
}

void DisplayFrameNum::OnDestroy() {
    if (subscribed_) GameEventManager::FrameChanged.Unsubscribe(token_);
    subscribed_ = false;
}

void FrameStep::OnClick(const engine::PointerEvent&) { GameEventManager::TriggerChangeFrame(Step); }

void PlusFrameBtn::OnClick(const engine::PointerEvent&) {
    SM::InsertFrameByUser = true;
    GameEventManager::TriggerPlusFrame(1);
}

void DeleteFrameBtn::OnClick(const engine::PointerEvent&) { GameEventManager::TriggerDeleteFrame(1); }

void UndoBtn::OnClick(const engine::PointerEvent&) {
    GameEventManager::TriggerUnDo(1);
    GameEventManager::TriggerShowUndoBtn(0);
}

void TogglePlayPause::Tap() {
    if (Panels::MenuCtrlrScript) Panels::MenuCtrlrScript->Play(toggle);
    if (btnSprite) btnSprite->spriteName = toggle ? PauseSprite : PlaySprite;
    toggle = !toggle;
}

void FrameHiderBtn::Start() {
    if (auto* w = gameObject()->GetComponent<engine::UIWidget>()) startPosX = w->offset.x;
}

void FrameHiderBtn::Toggle() {
    auto* w = gameObject()->GetComponent<engine::UIWidget>();
    if (toggle) {
        if (w) w->offset = engine::Vec2(40.0f, 30.0f);
        if (sprite) sprite->spriteName = ShowSign;
        for (engine::GameObject* go : ObjsToHide)
            if (go) go->SetActive(false);
        if (FrameDisplay) FrameDisplay->SetActive(true);
    } else {
        if (w) w->offset = engine::Vec2(startPosX, 90.0f);
        if (sprite) sprite->spriteName = HideSign;
        for (engine::GameObject* go : ObjsToHide)
            if (go) go->SetActive(true);
        if (FrameDisplay) FrameDisplay->SetActive(false);
    }
    toggle = !toggle;
}

void ToggleSpeedChange::OnPress(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::ScrollFiles; }
void ToggleSpeedChange::OnRelease(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; }

}  // namespace zendra
