/*
 * Builds one queue entry and turns taps on the queue panel's buttons into calls on SM or
 * AnimsGridCtrlr. MakeAnimEntry creates the parts and wires their taps to AnimBtnCtrlr; the panel
 * then fills in BtnID, texts and names, so one entry object can serve different queue positions.
 * The count, add and remove buttons hold no queue state and pass straight to SM.
 */
#include "ui/AnimBtnCtrlr.h"

#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/ButtonsController.h"

namespace zendra {

using engine::Vec2;

void AnimBtnCtrlr::OnEntryTap() { AnimsGridCtrlr::SelectAnimation(BtnID); }

void AnimBtnCtrlr::OnModeTap() {
    // Both are checked before the mode is switched, so a tap does not change the mode without an
    // icon to show it.
    if (!AnimsCtrlrScript || !AmimModeSprite) return;
    AmimModeSprite->spriteName = AnimsCtrlrScript->ChangeAnimMovMode(BtnID);
    EditorDocument::Changed(DocChange::Queue);
}

void AnimBtnCtrlr::NameParts(const std::string& twoDigits) {
    if (BgSprite) BgSprite->gameObject()->name = "AnimEntry_" + twoDigits;
    if (AmimModeSprite) AmimModeSprite->gameObject()->name = "AnimMode_" + twoDigits;
}

namespace {
engine::UILabel* EntryLabel(engine::GameObject* parent, const char* name, float x, float w, float fontSize) {
    auto* l = engine::GameObject::Create(name, parent)->AddComponent<engine::UILabel>();
    l->anchor = engine::Anchor::Left;
    l->offset = Vec2(x, 0.0f);
    l->size = Vec2(w, 30.0f);
    l->fontSize = fontSize;
    l->align = engine::UILabel::Align::Left;
    return l;
}
}  // namespace

engine::GameObject* MakeAnimEntry(engine::GameObject* parent, AnimsGridCtrlr* panel) {
    // Leaves a gap of 4 units between rows: at the default height of 40 the entry is 36 high and
    // the mode icon 34 square, spanning x 302 to 336 of the 340.
    const float h = (panel ? panel->AnimBtnHeight : 40.0f) - 4.0f;
    engine::GameObject* go = engine::GameObject::Create("entry", parent);
    auto* frame = go->AddComponent<engine::UIWidget>();
    frame->anchor = engine::Anchor::BottomLeft;
    frame->size = Vec2(340.0f, h);
    auto* btn = go->AddComponent<AnimBtnCtrlr>();
    btn->AnimsCtrlrScript = panel;

    auto* bg = engine::GameObject::Create("AnimEntry", go)->AddComponent<engine::UIButton>();
    bg->anchor = engine::Anchor::Left;
    bg->size = Vec2(340.0f, h);
    bg->color = engine::Vec4(0.12f, 0.16f, 0.22f, 0.85f);
    bg->pressedColor = engine::Vec4(0.25f, 0.32f, 0.42f, 0.95f);
    // The lambda captures only btn, and BtnID is read at tap time, so the panel can renumber a
    // reused entry without wiring it again.
    bg->onClick = [btn] { btn->OnEntryTap(); };
    btn->BgSprite = bg;

    btn->AnimNameLbl = EntryLabel(go, "AnimNameLbl", 10.0f, 140.0f, 18.0f);
    btn->CyclesCountLbl = EntryLabel(go, "CyclesCountLbl", 160.0f, 44.0f, 18.0f);
    btn->InbetwLabel = EntryLabel(go, "InbetwLabel", 206.0f, 56.0f, 14.0f);
    btn->InbetwLabel->SetText("steps");
    btn->InbetwLabel->color = engine::Vec4(0.75f, 0.8f, 0.9f, 1.0f);
    btn->InbetwCountDispl = EntryLabel(go, "InbetwCountDispl", 256.0f, 34.0f, 18.0f);

    auto* mode = engine::GameObject::Create("AnimMode", go)->AddComponent<engine::UIButton>();
    mode->anchor = engine::Anchor::Right;
    mode->offset = Vec2(-4.0f, 0.0f);
    mode->size = Vec2(h - 2.0f, h - 2.0f);
    mode->atlas = engine::Resources::LoadAtlas("Atlases/uiIcons");
    mode->spriteName = panel ? panel->OnPlaceSprName : "in_place";
    mode->color = engine::Vec4(0.9f, 0.95f, 1.0f, 1.0f);
    mode->pressedColor = engine::Vec4(1.0f, 0.85f, 0.4f, 1.0f);
    mode->onClick = [btn] { btn->OnModeTap(); };
    btn->AmimModeSprite = mode;
    return go;
}

void CyclesCountBtn::OnClick(const engine::PointerEvent&) { SM::SetCycleCount(Increm); }

void InbetwCountBtn::OnClick(const engine::PointerEvent&) { SM::SetInbetwCount(Increm); }

void AddNewAnimation::OnClick(const engine::PointerEvent&) { SM::AddNewAnimation(); }

void RemoveAnimFromList::OnClick(const engine::PointerEvent&) { SM::RemoveLastAnim(); }

void ShowAnimGridBtn::OnClick(const engine::PointerEvent&) {
    if (!AnimsGridScript) return;
    // toggle holds the state the next tap applies: it starts false, so the first tap hides the
    // columns, shows ShowSign and leaves true for the second. gridIsActive is set first because
    // ShowAnimGrid ignores its argument and only asks for a view pass.
    AnimsGridScript->gridIsActive = toggle;
    AnimsGridScript->ShowAnimGrid(toggle);
    if (sprite) sprite->spriteName = toggle ? HideSign : ShowSign;
    toggle = !toggle;
}

}  // namespace zendra
