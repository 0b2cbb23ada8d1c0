/*
 * Keeps the frame buttons in step with the clip by listening to two events: a new frame count
 * makes, shows or hides buttons and lays them out, while a change of frame moves the light and
 * scrolls the strip. The lists btnsList, framesLebels and easeCurves share one index, the 0-based
 * key, whereas button names and frame events count from 1. Taps go out as GameEventManager events
 * and edge drags as key timings. Controls that must not pan the view set the shared
 * zoomer::TypeOfPan while pressed and put it back to Pan on release.
 */
#include "ui/KadresGridCtrlr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "animation/AnimsController.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UICurve.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "ui/KeyTimingPicker.h"
#include "ui/MenuCtrlr.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace zendra {

// Both handlers capture this, so their tokens are kept for OnDestroy to end the subscriptions
// before the object goes.
void KadresGridCtrlr::Awake() {
    tokens_[0] = GameEventManager::FramesCountChanged += [this](int n) { OnFramesCountChanged(n); };
    tokens_[1] = GameEventManager::FrameChanged += [this](int n) { OnFrameChanged(n); };
    subscribed_ = true;
}

void KadresGridCtrlr::Start() {
    // A grid assigned beforehand wins over one found among the children. Until gridGO is set,
    // buttons are parented to this object itself.
    if (!_grid) _grid = gameObject()->GetComponentInChildren<engine::UIGrid>();
    if (_grid) gridGO = _grid->gameObject();
}

void KadresGridCtrlr::OnDestroy() {
    // Without Awake the tokens are still 0 and stand for no subscription made here, so there is
    // nothing to undo.
    if (!subscribed_) return;
    GameEventManager::FramesCountChanged.Unsubscribe(tokens_[0]);
    GameEventManager::FrameChanged.Unsubscribe(tokens_[1]);
    subscribed_ = false;
}

// m counts from 1 and the button lands at index m - 1 in the lists, so buttons have to be made in
// order, as OnFramesCountChanged does.
void KadresGridCtrlr::MakeButton(int m) {
    engine::GameObject* parent = gridGO ? gridGO : gameObject();
    engine::GameObject* go = engine::GameObject::Create("Frame_" + std::to_string(m), parent);
    auto* sprite = go->AddComponent<engine::UIButton>();
    // With the default 36 by 30 the tile is 35 wide (41 - 6) and 34 high. RefreshKeys starts from
    // the same width expression, so the two must change together.
    sprite->size = engine::Vec2(static_cast<float>(static_cast<int>(BtmWidth) + 5) - 6.0f,
                                static_cast<float>(static_cast<int>(BtmHeight) + 4));
    sprite->atlas = Atlas;
    sprite->spriteName = FrameSprite;
    sprite->pressedColor = engine::Vec4(0.45f, 0.5f, 0.6f, 0.9f);
    auto* label = engine::GameObject::Create("Num", go)->AddComponent<engine::UILabel>();
    label->SetText(std::to_string(m));
    // The label is drawn at 4 times its size, as the strip's font is small.
    label->size = engine::Vec2(static_cast<float>(static_cast<int>(BtmWidth) / 4) * 4.0f,
                               static_cast<float>(static_cast<int>(BtmHeight) / 4) * 4.0f);
    label->fontSize = 18.0f;
    // Light indexes both lists, so the label and the button are added before it is called.
    framesLebels.push_back(label);
    btnsList.push_back(go);
    // A new button does not move the light; it is lit only when it is the frame shown.
    Light(btnsList.size() - 1, static_cast<int>(btnsList.size()) - 1 == lastFrameLabel);
    // This component takes its frame number from the object name given above, so the name must
    // keep its "_number" ending.
    go->AddComponent<GoToFrameBtn>();

    // The key's easing as a small curve in its corner: a tap opens the picker for this key.
    auto* ease = engine::GameObject::Create("Ease_" + std::to_string(m), go)->AddComponent<engine::UIButton>();
    ease->anchor = engine::Anchor::BottomRight;
    ease->offset = engine::Vec2(-7, 1);
    ease->size = engine::Vec2(16, 12);
    ease->color = engine::Vec4(0.05f, 0.06f, 0.08f, 0.7f);
    ease->onClick = [m] {
        GameEventManager::TriggerGoToFrame(m);
        // Frame events count from 1 and the picker's keys from 0, hence m - 1.
        if (KeyTimingPicker::Instance) KeyTimingPicker::Instance->Open(m - 1);
    };
    auto* curve = engine::GameObject::Create("Curve", ease->gameObject())->AddComponent<engine::UICurve>();
    curve->fillParent = true;
    curve->thickness = 1.5f;
    curve->color = engine::Vec4(0.4f, 0.85f, 1.0f, 1.0f);
    easeCurves.push_back(curve);

    // The key's right edge: a drag stretches or shortens its segment.
    auto* edge = engine::GameObject::Create("Stretch_" + std::to_string(m), go)->AddComponent<engine::UIButton>();
    edge->anchor = engine::Anchor::Right;
    edge->offset = engine::Vec2(0, 0);
    edge->size = engine::Vec2(5, BtmHeight);
    edge->color = engine::Vec4(0.85f, 0.55f, 0.2f, 0.6f);
    edge->pressedColor = engine::Vec4(1.0f, 0.7f, 0.3f, 1.0f);
    edge->ownsDrag = true;
    edge->onPress = [this, m](const engine::PointerEvent&) {
        zoomer::TypeOfPan = PanType::Transformation;
        stretchFrom_ = ActiveKeyTiming(m - 1).duration;
        stretchMoved_ = 0.0f;
    };
    edge->onDrag = [this, m](const engine::PointerEvent& e) {
        stretchMoved_ += e.delta.x / engine::UIWidget::Scale();
        // One key width of drag is one more time the entry's count, in quarters.
        KeyTiming t = ActiveKeyTiming(m - 1);
        // Works from the duration at the press plus the whole drag, so small moves add up instead
        // of being lost in the rounding. From 1.0, a drag of 20 units at width 36 gives 1.556;
        // times 4 is 6.22, rounded 6, so the result is 1.5.
        t.duration = ClampDuration(std::round((stretchFrom_ + stretchMoved_ / BtmWidth) * 4.0f) / 4.0f);
        SetActiveKeyTiming(m - 1, t, true);
    };
    edge->onRelease = [](const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; };
}

// Only the drawn width is limited, not the duration: with a base of 35, a duration of 0.5 draws
// 26.25 wide and one of 4 draws 105.
float KeyTimingWidth(float base, float duration) {
    // Wide enough to read the stretch, never so wide that one key fills the strip.
    return base * std::clamp(duration, 0.75f, 3.0f);
}

// Widths are worked out from BtmWidth each time, so repeated calls do not add up. x is the left
// edge of the next shown key, and hidden buttons take no room. Without a clip the shown keys get
// the default timing.
void KadresGridCtrlr::RefreshKeys() {
    AnimsController* c = SM::CurrAnimController();
    const AnimClass* clip = c ? c->CurrClip() : nullptr;
    float x = 0.0f;
    for (size_t k = 0; k < btnsList.size(); ++k) {
        if (!btnsList[k]->activeSelf()) continue;
        const KeyTiming t = clip ? clip->Timing(static_cast<int>(k)) : KeyTiming{};
        DrawEaseCurve(*easeCurves[k], t, 16, false);
        auto* w = btnsList[k]->GetComponent<engine::UIButton>();
        w->size.x = KeyTimingWidth(static_cast<float>(static_cast<int>(BtmWidth) + 5) - 6.0f, t.duration);
        if (_grid) {
            // Keys of their own widths, side by side (the grid's cells are all one width).
            w->anchor = engine::Anchor::TopLeft;
            // Centres the key vertically in its cell. Two keys 35 wide start at x 2 and 41, as
            // each takes its width plus 4.
            w->offset = engine::Vec2(x + 2.0f, -(_grid->cellHeight - w->size.y) * 0.5f);
            x += w->size.x + 4.0f;
        }
    }
    if (_grid) _grid->size.x = std::max(x, _grid->cellWidth);
}

// Buttons are kept for reuse: with five made and a count of three, the last two move from the grid
// to this object and are switched off until the clip grows again.
void KadresGridCtrlr::OnFramesCountChanged(int fCount) {
    while (static_cast<int>(btnsList.size()) < fCount) MakeButton(static_cast<int>(btnsList.size()) + 1);
    engine::GameObject* inGrid = gridGO ? gridGO : gameObject();
    for (size_t k = 0; k < btnsList.size(); ++k) {
        engine::GameObject* b = btnsList[k];
        const bool shown = static_cast<int>(k) < fCount;
        b->transform().SetParent(&(shown ? inGrid : gameObject())->transform(), false);
        b->SetActive(shown);
    }
    // Reposition comes before RefreshKeys, which replaces the even cells with places by key width.
    // Scrolling comes last because it needs the final places.
    if (_grid) _grid->Reposition();
    RefreshKeys();
    KeepCurrentInView();
}

void KadresGridCtrlr::OnFrameChanged(int n) {
    // A repeat of the same frame needs no relighting but still scrolls. If the frame has no button
    // yet, none is lit, and MakeButton lights it once it is made.
    if (n - 1 != lastFrameLabel)
        for (size_t k = 0; k < btnsList.size(); ++k) Light(k, static_cast<int>(k) == n - 1);
    lastFrameLabel = n - 1;
    KeepCurrentInView();
}

void KadresGridCtrlr::Light(size_t k, bool lit) {
    framesLebels[k]->SetAlpha(lit ? 1.0f : DigitAlpha);
    // The digit alone is faint on a small tile: the tile of the frame shown is lit too.
    if (auto* tile = btnsList[k]->GetComponent<engine::UIButton>())
        tile->color = lit ? engine::Vec4(0.3f, 0.45f, 0.7f, 0.9f) : engine::Vec4(0.2f, 0.24f, 0.3f, 0.5f);
}

std::vector<int> KadresGridCtrlr::LitFrames() const {
    std::vector<int> lit;
    // A dimmed digit sits at DigitAlpha itself, so only a higher alpha counts as lit; this needs
    // DigitAlpha below 1.
    for (size_t i = 0; i < btnsList.size() && i < framesLebels.size(); ++i)
        if (btnsList[i]->activeSelf() && framesLebels[i]->alpha() > DigitAlpha) lit.push_back(static_cast<int>(i) + 1);
    return lit;
}

void KadresGridCtrlr::KeepCurrentInView() {
    // A long clip's strip follows the frame shown.
    auto* view = gameObject()->GetComponent<engine::UIScrollView>();
    // A negative label becomes a huge index here; the sign is tested below before the list is
    // read.
    const auto k = static_cast<size_t>(lastFrameLabel);
    if (!view || lastFrameLabel < 0 || k >= btnsList.size() || !btnsList[k]->activeSelf()) return;
    if (auto* b = btnsList[k]->GetComponent<engine::UIButton>()) view->ScrollIntoView(*b);
}

// "Frame_12" is cut after its last underscore and gives 12. An empty ending, a non-digit or more
// than four digits gives 0, so the number stays within 9999 and cannot overflow.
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
    // Set before the event is raised, so that listeners already find it true.
    SM::InsertFrameByUser = true;
    GameEventManager::TriggerPlusFrame(1);
}

void DeleteFrameBtn::OnClick(const engine::PointerEvent&) { GameEventManager::TriggerDeleteFrame(1); }

void UndoBtn::OnClick(const engine::PointerEvent&) {
    GameEventManager::TriggerUnDo(1);
    GameEventManager::TriggerShowUndoBtn(0);
}

// toggle says what this tap does, so it is flipped only after both uses: when true, playback
// starts and the button turns to the pause sprite for the next tap.
void TogglePlayPause::Tap() {
    if (Panels::MenuCtrlrScript) Panels::MenuCtrlrScript->Play(toggle);
    if (btnSprite) btnSprite->spriteName = toggle ? PauseSprite : PlaySprite;
    toggle = !toggle;
}

// Keeps the unfolded x for Toggle, which moves the button away from it; before this runs,
// unfolding would use 0.
void FrameHiderBtn::Start() {
    if (auto* w = gameObject()->GetComponent<engine::UIWidget>()) startPosX = w->offset.x;
}

// FrameDisplay is shown just when ObjsToHide are hidden, and the other way round. Unfolding
// restores the remembered x, but the height is the fixed 90.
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
