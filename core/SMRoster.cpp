// Start-up and the roster of characters: adding (with pooling), removing, selecting, clearing,
// the first and new scenes, saving, and the small show-or-hide utilities over all characters.

#include <algorithm>
#include <string>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/TimelineClass.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "lands/Chunk.h"
#include "paths/CharPosCtrlr.h"
#include "paths/PathController.h"
#include "rig/MeshController.h"
#include "rig/TargsHider.h"
#include "rig/TrsRestorer.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/CharsGridCtrlr.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra {

namespace {

// Gives null for an index outside the list, so callers can test the result instead of the range.
// The range covers pooled characters that are currently hidden, because CharactersCount counts
// built characters, not ValidCharsCount.
AnimsController* Ctrlr(int i) {
    return i >= 0 && i < SM::CharactersCount() ? SM::AnimsControllers[static_cast<size_t>(i)] : nullptr;
}

// Checked against its own list's size: while a character is being built, its AnimsController is
// already listed but its MeshController is not.
MeshController* MeshCtrlr(int i) {
    return i >= 0 && i < static_cast<int>(SM::MeshControllers.size()) ? SM::MeshControllers[static_cast<size_t>(i)]
                                                                      : nullptr;
}

engine::UILabel* NumberLabel(AnimsController* c) {
    return c && c->CharNumText ? c->CharNumText->GetComponent<engine::UILabel>() : nullptr;
}

// The controller must not be null, but either handle may be, since AddCharachter creates it only
// when its template is set.
void ShowPathHandles(AnimsController* c, bool show) {
    if (c->PathCtrlr) c->PathCtrlr->gameObject()->SetActive(show);
    if (c->PosCtrlr) c->PosCtrlr->gameObject()->SetActive(show);
}

void ShowSaveSceneBtn() { AnimsController::ShowSaveSceneBtn(); }

// Gives both ghosts the look of the active character.
void GhostsGetMaterials() {
    if (SM::ghostsManagerScript) SM::ghostsManagerScript->SetMtlsToGhosts();
}

// The land named after the scene: the new scene records it as its own.
void ReadOrCreateSceneLand() {
    // A scene named "Park" gets the land "Park_land". The name is set first because the next call
    // reads landName.
    SM::SetLandName(SM::SceneName + "_land");
    Chunk::ReadOrCreateChunk(SM::landName);
}

}  // namespace

// ScenesPath starts empty, so this has to run before anything builds a scene file name from it.
void SM::StartUpAtCreation(engine::GameObject* self) {
    GameEventManager::TargetSelected += [](engine::GameObject* t) { TargetSelected(t); };
    SubscribePoseEvents();
    TempTrsParent = self;
    ScenesPath = ComputeScenesPath();
}

void SM::StartUpBeforeFirstFrame() {
    CreateBonesForNextFrame();
    SetChunkMap();
}

void SM::AddAnimsController(AnimsController* animCtrlr) {
    // The controller lists itself at creation; the roster only makes sure it is there once.
    auto it = std::find(AnimsControllers.begin(), AnimsControllers.end(), animCtrlr);
    if (it == AnimsControllers.end()) {
        AnimsControllers.push_back(animCtrlr);
        // push_back may reallocate the list and invalidate the old iterator, so it is taken afresh
        // before the index is computed from it.
        it = AnimsControllers.end() - 1;
    }
    const int id = static_cast<int>(it - AnimsControllers.begin());
    animCtrlr->AnimCtrlrID = id;

    if (JointsDisplayPanel) {
        engine::GameObject* panel = engine::GameObject::Create(std::to_string(id), JointsDisplayPanel);
        panel->SetActive(false);
        animCtrlr->JointsDisplayPanel = panel;
    }
    if (animCtrlr->CharNumText) {
        // Indexes start at 0 but the user sees numbers from 1, so character 0 is labelled "1".
        animCtrlr->CharNumText->name = std::to_string(id + 1);
        if (engine::UILabel* label = NumberLabel(animCtrlr)) label->SetText(std::to_string(id + 1));
    }
}

// An index below CharactersCount brings back a pooled character; otherwise a new one is built from
// the templates. Both ways end in the shared part that puts body type, limbs, props and hat to
// their defaults. With three built and one removed, ValidCharsCount is 2 and CharactersCount 3, so
// index 2 shows the hidden third character again. Characters must be added in order, since
// ValidCharsCount becomes charInd + 1.
void SM::AddCharachter(int charInd) {
    ValidCharsCount = charInd + 1;
    if (charInd < CharactersCount()) {
        AnimsController* c = Ctrlr(charInd);
        c->gameObject()->SetActive(true);
        if (CharsGridScript) CharsGridScript->ShowOrHideCtrlBtns();
        ActiveAnimController = charInd;
        ShowPathHandles(c, true);
        // A pooled character keeps its old codes while hidden, so they are cleared here before the
        // setup calls below read them.
        propTypes[static_cast<size_t>(charInd)] = 0;
        lHandPropTypes[static_cast<size_t>(charInd)] = 0;
        HatTypes[static_cast<size_t>(charInd)] = 0;
        if (CharsGridScript) CharsGridScript->MarkSelCharBtn(charInd);
    } else {
        if (!TemplateS.CharacterTemplate) return;
        engine::GameObject* go = TemplateS.CharacterTemplate(nullptr);
        // The new controller has listed itself by now, so the last index is the new character.
        ActiveAnimController = CharactersCount() - 1;
        // Characters stand 1.2 apart along x: index 0 at -0.6, index 1 at 0.6, index 2 at 1.8.
        const engine::Vec3 pos(static_cast<float>(ActiveAnimController) * 1.2f - 0.6f, 3.0f, 0.0f);
        go->transform().SetPosition(pos);
        go->name = "Character_" + std::to_string(ActiveAnimController);
        AnimsController* c = Ctrlr(ActiveAnimController);

        AddPathStructForCharacter(charInd);
        if (TemplateS.PathCtrlrTemplate) {
            engine::GameObject* p = TemplateS.PathCtrlrTemplate(nullptr);
            p->name = Constansts::PathCtrlrName + std::to_string(ActiveAnimController);
            p->transform().SetPosition(pos);
            c->PathCtrlr = p->GetComponent<PathController>();
        }
        if (TemplateS.CharPosTemplate) {
            engine::GameObject* p = TemplateS.CharPosTemplate(nullptr);
            p->name = Constansts::PosCtrlrName + std::to_string(ActiveAnimController);
            p->transform().SetPosition(pos);
            c->PosCtrlr = p->GetComponent<CharPosCtrlr>();
            if (c->PosCtrlr) c->PosCtrlr->IsActive = true;
        }
        // These four lists grow together, and the mesh entry is pushed even if null, so that index
        // i stays the same character in each of them.
        MeshControllers.push_back(go->GetComponent<MeshController>());
        propTypes.push_back(0);
        lHandPropTypes.push_back(0);
        HatTypes.push_back(0);

        if (AnimBtnsCtrlr) AnimBtnsCtrlr->CreateGrid(charInd);
        if (CharsGridScript) {
            CharsGridScript->AddGharSelBtn(NumberLabel(c));
            CharsGridScript->MarkSelCharBtn(ActiveAnimController);
        }
        // The rest pose is taken from the first character built, before RestoreTrs below is handed
        // its bones.
        if (CharactersCount() == 1) FillInitRotsAndPos();
    }

    AnimsController* c = Ctrlr(charInd);
    MeshController* mc = MeshCtrlr(charInd);
    c->PersType = Constansts::DefaultPersType;
    if (mc) mc->LimbsShape = Constansts::DefaultLimbsShape;
    if (TrsRestore) TrsRestore->RestoreTrs(c->PersType, c->bones);
    SetupRProp(charInd);
    SetupLProp(charInd);
    SetupHat(HatTypes[static_cast<size_t>(charInd)]);
    if (TrsRestore && MeshCtrlr(ActiveAnimController))
        TrsRestore->SetGeos(Ctrlr(ActiveAnimController)->PersType, MeshCtrlr(ActiveAnimController)->MeshesStruct);
    SetLimbsShape(charInd);
    if (AnimBtnsCtrlr) AnimBtnsCtrlr->ShowCurrAnimGrid(ActiveAnimController);
    ShowOrHideCharDigits();
}

// Records the active character's current bone angles and root position as the rest pose. A null
// bone keeps zero angles. The bone list must not be longer than BonesCount, because the loop
// writes by its index.
void SM::FillInitRotsAndPos() {
    AnimsController* c = CurrAnimController();
    if (!c) return;
    InitEulerRots.assign(Constansts::BonesCount, engine::Vec3(0.0f));
    for (size_t k = 0; k < c->bones.size(); ++k)
        if (c->bones[k]) InitEulerRots[k] = c->bones[k]->localEulerAngles();
    InitPos = c->bones[0] ? c->bones[0]->localPosition : engine::Vec3(0.0f);
    // The copied pose starts out as the rest pose, so it holds valid values before the user's
    // first copy.
    EulerRotsCopied = InitEulerRots;
    PosCopied = InitPos;
}

// Lowers ValidCharsCount and hides the object, while the per-character lists keep their length so
// that AddCharachter can reuse the entry.
void SM::DelCharachter() {
    if (ValidCharsCount < 2) {
        ClearCharacterAnims(0);
    } else {
        const int last = ValidCharsCount - 1;
        // The selection moves off the character about to be hidden: with three shown and index 2
        // active, index 1 becomes active.
        if (ActiveAnimController == last) ActiveAnimController = last - 1;
        if (CharsGridScript) CharsGridScript->MarkSelCharBtn(ActiveAnimController);
        // Emptied now because AddCharachter does not clear the queue of a pooled character it
        // shows again.
        ClearCharacterAnims(last);
        if (AnimsController* c = Ctrlr(last)) {
            ShowPathHandles(c, false);
            c->gameObject()->SetActive(false);
        }
        ValidCharsCount -= 1;
    }
    if (CharsGridScript) CharsGridScript->ShowOrHideCtrlBtns();
    ShowSaveSceneBtn();
    ShowOrHideCharDigits();
}

// Selecting the active character again, or an index out of range, skips the switch but still
// announces the active character's frame count.
void SM::SelectCharacter(int charInd) {
    if (charInd != ActiveAnimController && Ctrlr(charInd)) {
        // Set before the calls below, as several of them take no index and work on the active
        // character.
        ActiveAnimController = charInd;
        if (CharsGridScript) CharsGridScript->MarkSelCharBtn(charInd);
        if (AnimBtnsCtrlr) {
            AnimBtnsCtrlr->ShowCurrAnimGrid(charInd);
            AnimBtnsCtrlr->ShowAnimsInfos();
        }
        DisplayCurrAnimation();
        SetGhostsByCharInd();
        SetGhostsRotPos();
        GhostsGetMaterials();
        SetupGhostsProps();
        Ctrlr(charInd)->SetGhostsToIntFrame();
    }
    if (AnimsController* c = CurrAnimController()) GameEventManager::TriggerFramesCountChanged(c->CurrAnimFramesCount());
}

// Runs DelCharachter once per built character, hidden ones included. With three built and two
// shown, the first call hides index 1 and the other two just empty character 0's queue. Character
// 0 stays, and sceneReady remains false until a scene is created or read.
void SM::ClearScene() {
    sceneReady = false;
    ActiveAnimController = 0;
    if (AnimsController* c = Ctrlr(0)) c->SetCurrentAnim(0);
    const int n = CharactersCount();
    for (int i = 0; i < n; ++i) DelCharachter();
}

void SM::CreateFirstScene() {
    AddCharachter(0);
    const std::string userAnim = engine::Prefs::GetString("UserAnimation");
    // The remembered clip is used only if its file still exists; otherwise the first character
    // starts with a new animation.
    if (engine::Prefs::HasKey("UserAnimation") &&
        engine::Files::Exists(engine::Files::DataDir() + Constansts::Slash + Constansts::AnimsDir + Constansts::Slash +
                              userAnim + Constansts::AnimFileExtns01))
        AddAnimation(userAnim);
    else
        AddNewAnimation();
    AddCharachter(1);
    AddNewAnimation();
    ReadOrCreateSceneLand();
    GhostsGetMaterials();
    sceneReady = true;
    DebugDisplay::DisplayText("First scene created");
    ShowSaveSceneBtn();
    if (ScenesBrowserScript && ScenesBrowserScript->ProcessSceneBtn) ScenesBrowserScript->ProcessSceneBtn->SetActive(false);
    // With just these two characters built, index 1 is already active, so this call does no more
    // than announce the frame count.
    SelectCharacter(CharactersCount() - 1);
}

// Sets up character 0 alone and does not hide others, so ClearScene has to come first when more
// are shown.
void SM::NewScene() {
    AddCharachter(0);
    DebugDisplay::DisplayText(SceneName + " created");
    AddNewAnimation();
    ReadOrCreateSceneLand();
    GhostsGetMaterials();
    sceneReady = true;
}

// A scene file refers to clips by name and holds no key frames, so unsaved clips are written as
// well.
void SM::SaveSceneAndAnims() {
    Anims::SaveUnsavedAnimations();
    SaveSceneToFile(SceneName);
}

// Numbers appear from two characters up. Nothing here watches the conditions, so this must be
// called again after playback, recording, screenshot or edit mode changes.
void SM::ShowOrHideCharDigits() {
    const bool show = ValidCharsCount >= 2 && !TimelineClass::Play && !ScreenshotMaking &&
                      !TimelineClass::RecordVideo && EditMode != EditModes::TerrainEdit;
    for (AnimsController* c : AnimsControllers)
        if (c && c->CharNumText) c->CharNumText->SetActive(show);
}

void SM::TogglePersonColliders(bool activate, bool activateCenter) {
    for (AnimsController* c : AnimsControllers)
        if (c && c->CollidersCtrlScript) c->CollidersCtrlScript->TogglePersonColliders(activate, activateCenter);
}

void SM::TogglePersonColliders(bool activate) {
    for (AnimsController* c : AnimsControllers)
        if (c && c->CollidersCtrlScript) c->CollidersCtrlScript->TogglePersonColliders(activate);
}

void SM::ShowHandles(bool show) {
    AnimsController* c = CurrAnimController();
    if (c && c->TargsHiderScript) {
        if (show)
            c->TargsHiderScript->ShowAfterPlay();
        else
            c->TargsHiderScript->HideOnPlay();
    }
}

// The active character's hider gets the target, and only in animation editing; the others hide
// their handles.
void SM::TargetSelected(engine::GameObject* selectedTarg) {
    for (int i = 0; i < CharactersCount(); ++i) {
        TargsHider* h = AnimsControllers[static_cast<size_t>(i)]->TargsHiderScript;
        if (!h) continue;
        if (i == ActiveAnimController && EditMode == EditModes::AnimationEdit) {
            const size_t k = static_cast<size_t>(i);
            // The size check matters because a controller is listed before its prop codes are
            // pushed. Code 0 means an empty hand.
            h->holdsRightProp = k < propTypes.size() && propTypes[k] != 0;
            h->holdsLeftProp = k < lHandPropTypes.size() && lHandPropTypes[k] != 0;
            h->TargetSelected(selectedTarg);
        } else {
            h->HideOnPlay();
        }
    }
}

void SM::AddCharByUser() {
    // The add button hides at five characters; a stray call must not grow the roster past it.
    if (ValidCharsCount >= Constansts::MaxCharsCount) return;
    // ValidCharsCount is the first index not shown, so a hidden character is reused before a new
    // one is built. AddCharachter also makes it active, which is why AddNewAnimation fills the
    // right queue.
    AddCharachter(ValidCharsCount);
    AddNewAnimation();
}

void SM::DelCharByUser() { DelCharachter(); }

}  // namespace zendra
