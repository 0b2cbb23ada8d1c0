/*
 * Lists the clip files of the animations directory and shows them through a fixed set of buttons,
 * a window that slides over the sorted names. Awake prepares the directory and reads the names,
 * Start makes the buttons, and later changes of the list or window rewrite their texts instead of
 * making new ones. The pick is kept as a name in animFileName; adding to or replacing in the queue
 * goes through PickedClip and the check for other scenes. The labels and the grid's children are
 * walked side by side, so both must stay in creation order.
 */
#include "ui/FilesGridCtrl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "animation/AnimsController.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/ButtonsController.h"
#include "ui/ClipOwners.h"
#include "ui/SetFileToProcessBtn.h"
#include "ui/PanelEvents.h"
#include "ui/Panels.h"

namespace zendra {

namespace {

// Every occurrence of `ext` removed, as the listing of clip names does.
std::string WithoutAll(std::string name, const std::string& ext) {
    // The search restarts from the beginning, so an occurrence formed by an erase goes too: with
    // ".a01", "x.a.a0101" becomes "x.a01" and then "x". An empty ext would match at 0 forever.
    for (size_t at = name.find(ext); at != std::string::npos; at = name.find(ext)) name.erase(at, ext.size());
    return name;
}

std::string TwoDigits(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", i);
    return buf;
}

}  // namespace

// Orders by letters without case, then by length, then by case: "walk", "Walk", "walk2". Equal
// names give false, as the sort requires of its comparison.
bool FilesGridCtrl::CultureLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters for bytes above 127: tolower is undefined for negative values other
        // than EOF.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Same letters: the first case difference decides, lower case first.
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    return false;
}

void FilesGridCtrl::MoveAnims(const std::string& oldLocation, const std::string& location) {
    engine::Files::CreateDirectory(location);
    // Takes files of the first extension only; one that cannot be moved is logged and the rest
    // still go.
    for (const std::string& f : engine::Files::List(oldLocation, Constansts::AnimFileExtns01))
        if (!engine::Files::Move(engine::Files::Join(oldLocation, f), engine::Files::Join(location, f)))
            engine::Log::Dev("MoveAnims: could not move " + f);
}

void FilesGridCtrl::InstallSampleClips(const std::string& location) {
    for (const char* ext : {".a03", ".a01"})
        for (const std::string& name : engine::Resources::List("SampleClips", ext)) {
            const std::string target = engine::Files::Join(location, name + ext);
            // A clip already there under the same file name wins over the sample.
            if (engine::Files::Exists(target)) continue;
            auto bytes = engine::Resources::LoadBytes("SampleClips/" + name + ext);
            if (!bytes || !engine::Files::WriteAll(target, *bytes))
                engine::Log::Dev("sample clip " + name + " could not be installed");
        }
}

void FilesGridCtrl::Awake() {
    if (Panels::AnimFilesCtrlr) engine::Log::Dev("There is Panels.AnimFilesCtrlr already exist");
    Panels::AnimFilesCtrlr = this;
    ListenToModel();
    oldLocation = engine::Files::DataDir();
    location = oldLocation + Constansts::Slash + Constansts::AnimsDir;
    // Runs only while the directory is missing. MoveAnims comes first because it creates the
    // directory, and because clips moved in are then kept by the Exists test of
    // InstallSampleClips.
    if (!engine::Files::IsDirectory(location)) {
        MoveAnims(oldLocation, location);
        InstallSampleClips(location);
    }
    const int filesCount = static_cast<int>(engine::Files::List(location).size());
    EnableAnimFileCreation(Constansts::MaxFilesToSave >= filesCount);
    ListNames();
}

void FilesGridCtrl::Start() { MakeFileBtns(); }

void FilesGridCtrl::OnDestroy() {
    // If another browser has registered itself since, its pointer is left alone.
    if (Panels::AnimFilesCtrlr == this) Panels::AnimFilesCtrlr = nullptr;
}

void FilesGridCtrl::ListNames() {
    animFileNames.clear();
    for (const std::string* ext : {&Constansts::AnimFileExtns01, &Constansts::AnimFileExtns02})
        for (const std::string& f : engine::Files::List(location, *ext)) animFileNames.push_back(WithoutAll(f, *ext));
    std::stable_sort(animFileNames.begin(), animFileNames.end(), CultureLess);
}

// Makes the buttons once. Without a grid isMaked stays false, so a later call can still succeed.
void FilesGridCtrl::MakeFileBtns() {
    if (isMaked) return;
    if (Grid) gridGO = Grid->gameObject();
    if (!gridGO) {
        engine::Log::Dev("FilesGridCtrl: no grid, no buttons");
        return;
    }
    // All BtnsCount buttons are made even when there are fewer names: with 5 names the sixth is
    // called "05" and stays inactive until RefreshBtns has a clip for it.
    for (int i = 0; i < BtnsCount; ++i) {
        const bool named = i < static_cast<int>(animFileNames.size());
        CreateBtnOnGrid(gridGO, named ? animFileNames[static_cast<size_t>(i)] : TwoDigits(i), named);
    }
    ReposGrid();
    isMaked = true;
    MarkActiveBtn();
    if (BtnsCount < static_cast<int>(animFileNames.size())) CanMoveToEnd = true;
}

engine::GameObject* FilesGridCtrl::CreateBtnOnGrid(engine::GameObject* parent, const std::string& name,
                                                   bool enabled) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    animFileName = name;
    auto* b = go->AddComponent<engine::UIButton>();
    // The casts drop fractions, keeping sizes in whole units; the button is 20 units taller than
    // its label.
    b->size = engine::Vec2(static_cast<float>(static_cast<int>(BtmWidth)),
                           static_cast<float>(static_cast<int>(BtmHeight + 20.0f)));
    b->atlas = Atlas;
    b->spriteName = BorderSprite;
    b->color = engine::Vec4(0.16f, 0.18f, 0.22f, 0.92f);
    auto* label = engine::GameObject::Create("Label", go)->AddComponent<engine::UILabel>();
    label->size = engine::Vec2(static_cast<float>(static_cast<int>(BtmWidth)),
                               static_cast<float>(static_cast<int>(BtmHeight)));
    label->fontSize = 18.0f;
    label->supportEncoding = false;  // a clip name is shown as it is
    label->SetText(name);
    // The label's index here must equal its button's place among the grid's children, since
    // RefreshBtns and DeleteFileBtn pair them by position.
    filesLebels.push_back(label);
    go->AddComponent<SetFileToProcessBtn>()->FilesController = this;
    go->SetActive(enabled);
    return go;
}

// Finds the pick by the text shown. When it is scrolled out of the window every label turns white
// and activeBtn keeps its last index.
void FilesGridCtrl::MarkActiveBtn() {
    for (size_t i = 0; i < filesLebels.size(); ++i) {
        engine::UILabel* l = filesLebels[i];
        if (l->text() == animFileName) {
            l->color = engine::Vec4(1, 0, 0, 1);
            activeBtn = static_cast<int>(i);
        } else {
            l->color = engine::Vec4(1, 1, 1, 1);
        }
    }
}

void FilesGridCtrl::SetAnimFileToProcess(const std::string& fileName) {
    animFileName = fileName;
    MarkActiveBtn();
}

bool FilesGridCtrl::IsListed(const std::string& name) const {
    return std::find(animFileNames.begin(), animFileNames.end(), name) != animFileNames.end();
}

// Gives an empty string when the name is not in the list, as with a spare button's number or a
// clip removed by DeleteFileBtn; callers take that as no pick.
std::string FilesGridCtrl::PickedClip() const {
    // The name, not the button: once the pick scrolls out of the window, its old button shows
    // another clip.
    return IsListed(animFileName) ? animFileName : "";
}

namespace {

// A pick of a clip file that another saved scene plays would make both scenes write that file.
bool RefusedAsOthers(const std::string& clip) {
    // An empty scene name means no conflict. Otherwise the error is already shown when true is
    // returned, so callers just stop.
    const std::string scene = OtherSceneWithClip(clip);
    if (scene.empty()) return false;
    DebugDisplay::DisplayError("clip " + clip + " belongs to scene " + scene + ": copy it under a new name there first");
    return true;
}

}  // namespace

void FilesGridCtrl::AddAnimation() {
    const std::string name = PickedClip();
    if (name.empty()) {
        DebugDisplay::DisplayText("pick a clip file first", 1, 1, 0, 1);
        return;
    }
    if (RefusedAsOthers(name)) return;
    SM::AddAnimation(name);
    if (Panels::BtnsCtrlr) Panels::BtnsCtrlr->ActivateAddDelBtns();
}

void FilesGridCtrl::ReplaceAnimation() {
    const std::string name = PickedClip();
    if (name.empty()) {
        DebugDisplay::DisplayText("pick a clip file first", 1, 1, 0, 1);
        return;
    }
    if (RefusedAsOthers(name)) return;
    if (AnimsController* c = SM::CurrAnimController()) c->ReplaceCurrentAnimation(name);
    EditorDocument::Changed(DocChange::Queue);
}

// A listed name is ignored. A new one is sorted in, which can shift the names after it, so the
// whole window is rewritten and the move flags are worked out again.
void FilesGridCtrl::AddBtnForFile(const std::string& fileName) {
    if (IsListed(fileName)) return;
    animFileNames.push_back(fileName);
    std::stable_sort(animFileNames.begin(), animFileNames.end(), CultureLess);
    RefreshBtns();
    CheckIfCanMove();
}

void FilesGridCtrl::RefreshBtns() {
    if (!gridGO) return;
    size_t i = 0;
    for (engine::Transform* t : gridGO->transform().children()) {
        if (i >= filesLebels.size()) break;
        // Button i shows name startFileIndex + i: with a start of 2, the first button shows the
        // third name. Buttons past the end of the list are hidden.
        const size_t ind = static_cast<size_t>(startFileIndex) + i;
        engine::GameObject* go = t->gameObject();
        if (ind < animFileNames.size()) {
            go->name = animFileNames[ind];
            filesLebels[i]->SetText(animFileNames[ind]);
            go->SetActive(true);
        } else {
            go->SetActive(false);
        }
        ++i;
    }
    // Colours belong to the labels and do not travel with the names, so the mark is set anew after
    // the texts change.
    MarkActiveBtn();
    ReposGrid();
}

void FilesGridCtrl::CheckIfCanMove() {
    const int names = static_cast<int>(animFileNames.size());
    if (names > BtnsCount) {
        CanMove = true;
        // True while a name lies beyond the last button: with 10 buttons and 12 names, starts 0
        // and 1 allow a step (10 and 11 < 12) and start 2 does not.
        CanMoveToEnd = static_cast<int>(filesLebels.size()) + startFileIndex < names;
        CanMoveToStart = startFileIndex > 0;
    } else {
        CanMove = false;
    }
}

// Slides the window by one name without a range test here; CanMoveToEnd tells whether a step is
// left. The flags are recalculated last because they depend on the new start.
void FilesGridCtrl::MoveToEnd() {
    ++startFileIndex;
    RefreshBtns();
    CheckIfCanMove();
}

// CanMoveToStart must hold before the call: startFileIndex is cast to an unsigned index in
// RefreshBtns, where a negative start would wrap to a huge one.
void FilesGridCtrl::MoveToStart() {
    --startFileIndex;
    RefreshBtns();
    CheckIfCanMove();
}

void FilesGridCtrl::ReposGrid() {
    // Lays the grid out again after 0.1 s besides the immediate pass below; Grid is tested anew
    // when the delayed call runs.
    engine::World::WaitSeconds(this, 0.1f, [this] {
        if (Grid) Grid->Reposition();
    });
    if (Grid) Grid->Reposition();
}

// Takes the clip out of the list and hides its button; the file on disk is not touched here. The
// window is not refilled, so the slot stays hidden until the next RefreshBtns.
void FilesGridCtrl::DeleteFileBtn(const std::string& fileName) {
    if (gridGO) {
        size_t i = 0;
        for (engine::Transform* t : gridGO->transform().children()) {
            if (i >= filesLebels.size()) break;
            if (filesLebels[i]->text() == fileName) {
                t->gameObject()->SetActive(false);
                t->gameObject()->name = "n";
                // The old text must go, or MarkActiveBtn would still match the removed clip on
                // this hidden label.
                filesLebels[i]->SetText("n");
            }
            ++i;
        }
    }
    animFileNames.erase(std::remove(animFileNames.begin(), animFileNames.end(), fileName), animFileNames.end());
    ReposGrid();
}

void FilesGridCtrl::EnableAnimFileCreation() {
    // A count equal to MaxFilesToSave still allows a new clip; one more disables the name input.
    EnableAnimFileCreation(Constansts::MaxFilesToSave >= AnimFilesCount());
}

void FilesGridCtrl::EnableAnimFileCreation(bool enable) {
    // Before the scene is ready the call has no effect and is not remembered, so it must be
    // repeated later to count.
    if (!SM::sceneReady) return;
    if (Panels::AnimBtnsCtrlr && Panels::AnimBtnsCtrlr->AnimNameInput) Panels::AnimBtnsCtrlr->AnimNameInput->interactive = enable;
}

}  // namespace zendra
