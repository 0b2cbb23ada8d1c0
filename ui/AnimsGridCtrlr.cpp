/*
 * Keeps the queue panel's entry widgets in step with the characters' queues in SM. AnimGrids runs
 * parallel to SM::AnimsControllers, so SM::ActiveAnimController picks both the queue and its
 * column, and an entry's BtnID is its index in both. Adding or removing an entry changes the
 * column's vector first and places the rows afterwards, since RowY depends on the count. Column
 * visibility is left to the view pass, which View::Refresh asks for and ShowColumns carries out.
 */
#include "ui/AnimsGridCtrlr.h"

#include <cassert>
#include <cstdio>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/UIWidget.h"
#include "ui/AnimBtnCtrlr.h"
#include "ui/ButtonsController.h"
#include "ui/ClipOwners.h"
#include "ui/PanelEvents.h"
#include "ui/View.h"
#include "ui/FilesGridCtrl.h"
#include "ui/Panels.h"

namespace zendra {

namespace {

void Show(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

// Does nothing for an object without a UIWidget, so anything to be placed needs its widget first.
void Place(engine::GameObject* go, float x, float y) {
    if (!go) return;
    if (auto* w = go->GetComponent<engine::UIWidget>()) w->offset = engine::Vec2(x, y);
}

engine::Vec2 OffsetOf(engine::GameObject* go) {
    auto* w = go ? go->GetComponent<engine::UIWidget>() : nullptr;
    return w ? w->offset : engine::Vec2(0.0f);
}

void ShowWidget(engine::UIWidget* w, bool show) {
    if (w) w->gameObject()->SetActive(show);
}

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Returns null for an index outside the characters or the queue. The pointer goes into the queue's
// vector, so it holds only until that vector changes.
const AnimStruct* EntryOf(int charInd, int entry) {
    if (charInd < 0 || charInd >= SM::CharactersCount()) return nullptr;
    const auto& q = SM::AnimsControllers[static_cast<size_t>(charInd)]->AnimStructs;
    return entry >= 0 && entry < static_cast<int>(q.size()) ? &q[static_cast<size_t>(entry)] : nullptr;
}

}  // namespace

void AnimsGridCtrlr::Awake() {
    Panels::AnimBtnsCtrlr = this;
    ListenToModel();
    // The place of CtrlButtons is the origin for the columns, the name field and the new/delete
    // group, so it is read here, before Start and CreateGrid use it.
    startGridsPos = OffsetOf(CtrlButtons);
}

void AnimsGridCtrlr::Start() { Place(NewDelAnimBtns, startGridsPos.x, startGridsPos.y); }

void AnimsGridCtrlr::OnDestroy() {
    if (Panels::AnimBtnsCtrlr == this) Panels::AnimBtnsCtrlr = nullptr;
}

AnimsGridCtrlr* AnimsGridCtrlr::Current() { return dynamic_cast<AnimsGridCtrlr*>(Panels::AnimBtnsCtrlr); }

// The pointer goes into AnimGrids, so do not keep it across CreateGrid, whose push_back may move
// the columns. Null means that the active index has no column.
AnimsGrid* AnimsGridCtrlr::ActiveGrid() {
    const int c = SM::ActiveAnimController;
    return c >= 0 && c < static_cast<int>(AnimGrids.size()) ? &AnimGrids[static_cast<size_t>(c)] : nullptr;
}

int AnimsGridCtrlr::ActiveColumnCount() const {
    const int c = SM::ActiveAnimController;
    return c >= 0 && c < static_cast<int>(AnimGrids.size())
               ? static_cast<int>(AnimGrids[static_cast<size_t>(c)].AnimBtnScripts.size())
               : 0;
}

void AnimsGridCtrlr::CreateGrid(int charInd) {
    // Columns are appended, so only the last character may get one; that keeps column index equal
    // to character index. With 3 characters, index 2 passes while 0 and 1 return.
    if (charInd < SM::CharactersCount() - 1) return;
    AnimsGrid grid;
    grid.GridGO = GridTemplate ? GridTemplate(GridsAnchor) : engine::GameObject::Create("", GridsAnchor);
    grid.GridGO->name = "AnimGrid_" + std::to_string(SM::ActiveAnimController);
    // Place needs a widget, so a column made without one gets a default of 340 by 280 units (7
    // rows of 40).
    if (!grid.GridGO->GetComponent<engine::UIWidget>()) {
        auto* w = grid.GridGO->AddComponent<engine::UIWidget>();
        w->anchor = engine::Anchor::BottomLeft;
        w->size = engine::Vec2(340.0f, AnimBtnHeight * 7.0f);
    }
    Place(grid.GridGO, startGridsPos.x, startGridsPos.y);
    // Columns of characters that are not active wait hidden.
    grid.GridGO->SetActive(false);
    AnimGrids.push_back(grid);
    ShowCurrAnimGrid(SM::ActiveAnimController);
}

void AnimsGridCtrlr::AddAnimCtrlBtn(int buttonID) {
    AnimsGrid* grid = ActiveGrid();
    assert(grid && "AnimsGridCtrlr::AddAnimCtrlBtn: the active character has no column");
    // assert is compiled out when NDEBUG is defined, so this return covers that build.
    if (!grid) return;
    // A pooled entry still has the texts, names and id of its last use, so the steps below fill in
    // new and reused entries alike.
    if (!deletedBtns.empty()) {
        tempBtnGO = deletedBtns.back();
        deletedBtns.pop_back();
        tempBtnGO->transform().SetParent(&grid->GridGO->transform(), false);
        tempBtnGO->SetActive(true);
    } else {
        tempBtnGO = CtrlButtonTemplate ? CtrlButtonTemplate(grid->GridGO) : MakeAnimEntry(grid->GridGO, this);
    }
    const std::string name = TwoDigits(buttonID);
    tempBtnGO->name = name;
    auto* btn = tempBtnGO->GetComponent<AnimBtnCtrlr>();
    assert(btn && "AnimsGridCtrlr::AddAnimCtrlBtn: the entry template makes no AnimBtnCtrlr");
    btn->AnimsCtrlrScript = this;
    btn->NameParts(name);
    if (const AnimStruct* e = EntryOf(SM::ActiveAnimController, buttonID)) {
        const AnimClass* clip = Anims::At(e->AnimId);
        if (btn->AnimNameLbl) btn->AnimNameLbl->SetText(clip ? clip->AnimName : "");
        if (btn->CyclesCountLbl) btn->CyclesCountLbl->SetText("x" + std::to_string(e->CyclesCount));
        if (btn->InbetwCountDispl) btn->InbetwCountDispl->SetText(std::to_string(e->InbetwCount));
        SetAnimMovModeOf(btn, e->OnPath);
    }
    btn->BtnID = buttonID;
    // Has to come before PlaceRows, which counts the vector: the new last entry takes height 0 and
    // the others move up one row.
    grid->AnimBtnScripts.push_back(btn);
    PlaceRows();
    UpdateQueueButtons();
    PlaceAddAnimBtns();
    // A pooled entry may have been hidden in part or narrowed while the file browser was open;
    // this brings it to the browser's present state.
    ShowAnimsInfos();
}

void AnimsGridCtrlr::SetAnimMovModeOf(AnimBtnCtrlr* btn, bool onPath) {
    if (btn && btn->AmimModeSprite) btn->AmimModeSprite->spriteName = onPath ? MoveSprName : OnPlaceSprName;
}

void AnimsGridCtrlr::RemoveLastAnimBtn() {
    AnimsGrid* grid = ActiveGrid();
    if (!grid || grid->AnimBtnScripts.empty()) return;
    engine::GameObject* go = grid->AnimBtnScripts.back()->gameObject();
    // Moved out of the column into the panel, so that the pooled object no longer belongs to one
    // character.
    go->transform().SetParent(&gameObject()->transform(), false);
    deletedBtns.push_back(go);
    go->SetActive(false);
    grid->AnimBtnScripts.pop_back();
    PlaceRows();
    UpdateQueueButtons();
    PlaceAddAnimBtns();
}

float AnimsGridCtrlr::RowY(int entry) const {
    // The column grows upward from its foot, so the first entry to play is the top row.
    return AnimBtnHeight * static_cast<float>(ActiveColumnCount() - 1 - entry);
}

void AnimsGridCtrlr::PlaceRows() {
    AnimsGrid* grid = ActiveGrid();
    if (!grid) return;
    for (size_t i = 0; i < grid->AnimBtnScripts.size(); ++i)
        Place(grid->AnimBtnScripts[i]->gameObject(), 0.0f, RowY(static_cast<int>(i)));
    // The name field and the replace button sit on the current entry, which has moved.
    AnimsController* c = SM::CurrAnimController();
    // RowY counts from the column's foot, so the column's own y is added for widgets that stand
    // outside it.
    const float y = RowY(c ? c->currentAnim() : 0) + startGridsPos.y;
    if (AnimNameInput) AnimNameInput->offset = engine::Vec2(startGridsPos.x, y);
    if (ButtonsController* b = ButtonsController::Current(); b && b->ReplaceAnimBtn)
        Place(b->ReplaceAnimBtn, OffsetOf(b->ReplaceAnimBtn).x, y + ReplBtnYOffset);
}

// Empties the given character's column, active or not, into the pool. The column itself stays in
// AnimGrids, so the indexes of later characters do not shift; rows and buttons are not placed anew
// here.
void AnimsGridCtrlr::RemoveAnimsBtns(int charInd) {
    if (charInd < 0 || charInd >= static_cast<int>(AnimGrids.size())) return;
    AnimsGrid& grid = AnimGrids[static_cast<size_t>(charInd)];
    while (!grid.AnimBtnScripts.empty()) {
        engine::GameObject* go = grid.AnimBtnScripts.back()->gameObject();
        go->transform().SetParent(&gameObject()->transform(), false);
        deletedBtns.push_back(go);
        go->SetActive(false);
        grid.AnimBtnScripts.pop_back();
    }
}

void AnimsGridCtrlr::UpdateQueueButtons() { View::Refresh(); }

void AnimsGridCtrlr::PlaceAddAnimBtns() {
    // Three rows above the top entry: with 3 entries of 40 this is 40 x 5 = 200, while entry 0
    // stands at 80. Only y changes; each button keeps its x.
    const float y = AnimBtnHeight * static_cast<float>(ActiveColumnCount() + 2);
    // The heights are within the columns' frame, which starts at startGridsPos.
    for (engine::GameObject* go : {ButtonsController::Current() ? ButtonsController::Current()->AddAnimToListBtn : nullptr, NewDelAnimBtns})
        if (go) Place(go, OffsetOf(go).x, y);
}

void AnimsGridCtrlr::SetActiveAnimBtn(int btnID) {
    AnimsGrid* grid = ActiveGrid();
    if (!grid) return;
    // The name field stands over the current entry, so that entry's label is hidden while the
    // others show. With an index outside the column, such as -1, every label shows and the field
    // is left alone.
    for (AnimBtnCtrlr* b : grid->AnimBtnScripts)
        if (b->AnimNameLbl) ShowWidget(b->AnimNameLbl, b->BtnID != btnID);
    if (btnID >= 0 && btnID < static_cast<int>(grid->AnimBtnScripts.size())) {
        AnimBtnCtrlr* b = grid->AnimBtnScripts[static_cast<size_t>(btnID)];
        PlaceInputField(b->AnimNameLbl ? b->AnimNameLbl->text() : "");
    }
}

void AnimsGridCtrlr::PlaceInputField(const std::string& inputValue) {
    AnimsController* c = SM::CurrAnimController();
    const int cur = c ? c->currentAnim() : 0;
    const float y = RowY(cur) + startGridsPos.y;
    if (AnimNameInput) AnimNameInput->offset = engine::Vec2(startGridsPos.x, y);
    if (ButtonsController* b = ButtonsController::Current(); b && b->ReplaceAnimBtn)
        Place(b->ReplaceAnimBtn, OffsetOf(b->ReplaceAnimBtn).x, y + ReplBtnYOffset);
    PlaceAddAnimBtns();
    if (AnimNameInput) AnimNameInput->SetValue(inputValue);
    // Both fields get the same text because ChangeAnimName finds the edited one by comparing with
    // the clip's name.
    if (AnimNameInput2) AnimNameInput2->SetValue(inputValue);
    if (AnimNameInput)
        ShowWidget(AnimNameInput, SM::EditMode == EditModes::PathsEdit && !TimelineClass::Play);
}

void AnimsGridCtrlr::SetAnimMovMode(int buttonID, bool onPath) {
    AnimsGrid* grid = ActiveGrid();
    if (!grid || buttonID < 0 || buttonID >= static_cast<int>(grid->AnimBtnScripts.size())) return;
    SetAnimMovModeOf(grid->AnimBtnScripts[static_cast<size_t>(buttonID)], onPath);
}

std::string AnimsGridCtrlr::ChangeAnimMovMode(int buttonID) {
    // SM returns the new state, true meaning along the path. The icon itself is not touched here:
    // the caller puts the returned sprite on it.
    return SM::ChangeAnimMovMode(buttonID) ? MoveSprName : OnPlaceSprName;
}

void AnimsGridCtrlr::SelectAnimation(int btnID) {
    if (AnimsController* c = SM::CurrAnimController()) c->SelectAnimation(btnID);
}

void AnimsGridCtrlr::SetCycCountText(const std::string& count) {
    AnimsGrid* grid = ActiveGrid();
    AnimsController* c = SM::CurrAnimController();
    // The count goes to the current entry only; the bound covers an empty column, or one shorter
    // than the queue.
    if (!grid || !c || c->currentAnim() >= static_cast<int>(grid->AnimBtnScripts.size())) return;
    AnimBtnCtrlr* b = grid->AnimBtnScripts[static_cast<size_t>(c->currentAnim())];
    if (b->CyclesCountLbl) b->CyclesCountLbl->SetText("x" + count);
}

void AnimsGridCtrlr::SetInbetwCountText(const std::string& count) {
    AnimsGrid* grid = ActiveGrid();
    AnimsController* c = SM::CurrAnimController();
    if (!grid || !c || c->currentAnim() >= static_cast<int>(grid->AnimBtnScripts.size())) return;
    AnimBtnCtrlr* b = grid->AnimBtnScripts[static_cast<size_t>(c->currentAnim())];
    if (b->InbetwCountDispl) b->InbetwCountDispl->SetText(count);
}

void AnimsGridCtrlr::RenameAnimCtrlBtn(const std::string& animName) {
    AnimsGrid* grid = ActiveGrid();
    AnimsController* c = SM::CurrAnimController();
    if (!grid || !c || c->currentAnim() >= static_cast<int>(grid->AnimBtnScripts.size())) return;
    AnimBtnCtrlr* b = grid->AnimBtnScripts[static_cast<size_t>(c->currentAnim())];
    if (b->AnimNameLbl) b->AnimNameLbl->SetText(animName);
    PlaceInputField(animName);
}

void AnimsGridCtrlr::ChangeAnimName() {
    AnimsController* c = SM::CurrAnimController();
    AnimClass* clip = c ? c->CurrClip() : nullptr;
    if (!clip || !AnimNameInput || !AnimNameInput2) return;
    const std::string old = clip->AnimName;
    // Both fields held the old name before editing, so the one that differs was edited. If the
    // clip is "walk" and the second field says "run", the first still equals "walk" and takes
    // "run"; otherwise the first field wins.
    if (AnimNameInput->value() == old)
        AnimNameInput->SetValue(AnimNameInput2->value());
    else
        AnimNameInput2->SetValue(AnimNameInput->value());
    const std::string name = AnimNameInput->value();
    if (name == old) return;
    // The name becomes the clip's file name in the clips folder, and only a name nobody has yet.
    std::string refusal;
    if (const std::string why = engine::Files::WhyNotPlainName(name); !why.empty())
        refusal = "\"" + name + "\" cannot be a clip name: " + why;
    else if (const std::string owner = ClipNameOwner(name); !owner.empty())
        refusal = "clip name " + name + " is taken by " + owner + ": pick another";
    if (!refusal.empty()) {
        DebugDisplay::DisplayError(refusal);
        // Restoring both fields also restores the equal start that the comparison above needs at
        // the next submit.
        AnimNameInput->SetValue(old);
        AnimNameInput2->SetValue(old);
        return;
    }
    engine::Log::Dev("AnimName changed !!! " + name);
    clip->AnimName = name;
    if (AnimsGrid* grid = ActiveGrid(); grid && c->currentAnim() < static_cast<int>(grid->AnimBtnScripts.size())) {
        AnimBtnCtrlr* b = grid->AnimBtnScripts[static_cast<size_t>(c->currentAnim())];
        if (b->AnimNameLbl) b->AnimNameLbl->SetText(name);
    }
    clip->IsSaved = false;
    EditorDocument::Changed(DocChange::Queue);
    if (auto* files = dynamic_cast<FilesGridCtrl*>(Panels::AnimFilesCtrlr)) files->EnableAnimFileCreation();
    c->SelectAnimation(c->currentAnim());
}

void AnimsGridCtrlr::ShowAnimGrid(bool) { View::Refresh(); }

void AnimsGridCtrlr::ShowAnimGridByBtn(bool show) {
    gridIsActive = show;
    View::Refresh();
}

void AnimsGridCtrlr::ShowCurrAnimGrid(int) { View::Refresh(); }

void AnimsGridCtrlr::ShowColumns(bool visible) {
    // At most one column ends up active, and none if visible is false or the active index has no
    // column.
    for (size_t i = 0; i < AnimGrids.size(); ++i)
        Show(AnimGrids[i].GridGO, visible && static_cast<int>(i) == SM::ActiveAnimController);
    if (visible) {
        AnimsGrid* grid = ActiveGrid();
        AnimsController* c = SM::CurrAnimController();
        if (grid && c && c->currentAnim() < static_cast<int>(grid->AnimBtnScripts.size())) {
            AnimBtnCtrlr* b = grid->AnimBtnScripts[static_cast<size_t>(c->currentAnim())];
            PlaceInputField(b->AnimNameLbl ? b->AnimNameLbl->text() : "");
        }
    }
    // Comes after PlaceInputField, which sets the field's visibility by edit mode and playback, so
    // the argument has the last word.
    if (AnimNameInput) ShowWidget(AnimNameInput, visible);
}

void AnimsGridCtrlr::ShowAnimsInfos() {
    const auto* files = dynamic_cast<const FilesGridCtrl*>(Panels::AnimFilesCtrlr);
    const bool v = files && files->IsVis;
    // Open, the removal button moves in beside the browser's add button, clear of the browser.
    if (ButtonsController* b = ButtonsController::Current(); b && b->DelLastAnimBtn)
        Place(b->DelLastAnimBtn, v ? 80.0f : 170.0f, OffsetOf(b->DelLastAnimBtn).y);
    AnimsGrid* grid = ActiveGrid();
    if (!grid) return;
    // Only the active column is updated. In the default entry the background is anchored left, so
    // a smaller width gives up space on the right, where the hidden parts stood.
    for (AnimBtnCtrlr* b : grid->AnimBtnScripts) {
        if (b->AmimModeSprite) ShowWidget(b->AmimModeSprite, !v);
        if (b->CyclesCountLbl) ShowWidget(b->CyclesCountLbl, !v);
        if (b->InbetwCountDispl) ShowWidget(b->InbetwCountDispl, !v);
        if (b->InbetwLabel) ShowWidget(b->InbetwLabel, !v);
        // Open, the entry is as wide as the name field that stands on the current one.
        if (b->BgSprite) b->BgSprite->size.x = v && AnimNameInput ? AnimNameInput->size.x : 340.0f;
    }
}

}  // namespace zendra
