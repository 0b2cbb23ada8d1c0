// Start-up and the roster of characters: adding (with pooling), removing, selecting, clearing,
// the first and new scenes, saving, and the small show-or-hide utilities over all characters.

#include <algorithm>
#include <string>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/SceneCamera.h"
#include "core/EditorDocument.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "ui/IAnimsGridCtrlr.h"
#include "ui/ITwistController.h"
#include "core/SM.h"
#include "ui/Panels.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "lands/Chunk.h"
#include "paths/CharPosCtrlr.h"
#include "paths/PathController.h"
#include "rig/MeshController.h"
#include "rig/TrsRestorer.h"
#include "ui/CharsGridCtrlr.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra {

namespace {

// Null for an index outside the roster. The bound is the number of characters made, so a hidden,
// pooled one is still found.
AnimsController* Ctrlr(int i) {
    return i >= 0 && i < SM::CharactersCount() ? SM::AnimsControllers[static_cast<size_t>(i)] : nullptr;
}

// Checked against its own list, which AddCharachter extends only after the template has made the
// character.
MeshController* MeshCtrlr(int i) {
    return i >= 0 && i < static_cast<int>(SM::MeshControllers.size()) ? SM::MeshControllers[static_cast<size_t>(i)]
                                                                      : nullptr;
}

engine::UILabel* NumberLabel(AnimsController* c) {
    return c && c->CharNumText ? c->CharNumText->GetComponent<engine::UILabel>() : nullptr;
}

// The character must not be null; its path and position handles may be, when their templates were
// not set.
void ShowPathHandles(AnimsController* c, bool show) {
    if (c->PathCtrlr) c->PathCtrlr->gameObject()->SetActive(show);
    if (c->PosCtrlr) c->PosCtrlr->gameObject()->SetActive(show);
}

// Gives both ghosts the look of the active character.
void GhostsGetMaterials() {
    if (SM::ghostsManagerScript) SM::ghostsManagerScript->SetMtlsToGhosts();
}

// The land named after the scene: the new scene records it as its own.
void ReadOrCreateSceneLand() {
    // Scene "Ride" gets the land "Ride_land", so SceneName has to be set before this runs.
    SM::SetLandName(SM::SceneName + "_land");
    Chunk::ReadOrCreateChunk(SM::landName);
}

// The ghosts take the active character's geometry, place and neighbouring poses: a new scene's
// character is active without a selection change, which is where this otherwise happens.
void PrepareGhosts() {
    SM::SetGhostsByCharInd();
    SM::SetGhostsRotPos();
    GhostsGetMaterials();
    SM::SetupGhostsProps();
    if (AnimsController* c = SM::CurrAnimController()) c->SetGhostsToIntFrame();
}

}  // namespace

// Called when characters are removed or the scene is replaced, so that neither control stays on
// show for a handle of the earlier state.
void SM::DisableTransformControls() {
    if (Panels::TwistCtrlr) Panels::TwistCtrlr->DisableBtn();
    if (Panels::TrsBtnScript) Panels::TrsBtnScript->DisableBtn();
}

// Makes slot charInd the last one in use and the active one. Removed characters stay in the
// roster, hidden, so an index below CharactersCount() wakes a pooled character and any other makes
// a new one. With 3 made and 2 in use, index 2 wakes the third and the count in use becomes 3.
// Slots must be filled in order, without gaps: a new character lands at the end of the roster,
// while the steps after the branch look it up by charInd.
void SM::AddCharachter(int charInd) {
    ValidCharsCount = charInd + 1;
    if (charInd < CharactersCount()) {
        AnimsController* c = Ctrlr(charInd);
        c->gameObject()->SetActive(true);
        if (Panels::CharsGridScript) Panels::CharsGridScript->ShowOrHideCtrlBtns();
        ActiveAnimController = charInd;
        ShowPathHandles(c, true);
        // A pooled character would otherwise come back with the props and hat of its earlier use,
        // since the setup calls below read these lists.
        propTypes[static_cast<size_t>(charInd)] = 0;
        lHandPropTypes[static_cast<size_t>(charInd)] = 0;
        HatTypes[static_cast<size_t>(charInd)] = 0;
        if (Panels::CharsGridScript) Panels::CharsGridScript->MarkSelCharBtn(charInd);
    } else {
        if (!TemplateS.CharacterTemplate) return;
        engine::GameObject* go = TemplateS.CharacterTemplate(nullptr);
        // Nothing here adds the character to AnimsControllers: the template call is relied on to
        // do it, so the last index is the new one.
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
        // These lists run parallel to AnimsControllers, one element per character made. Leaving
        // one out would shift the look of later characters onto the wrong slot.
        MeshControllers.push_back(go->GetComponent<MeshController>());
        propTypes.push_back(0);
        lHandPropTypes.push_back(0);
        HatTypes.push_back(0);

        if (Panels::AnimBtnsCtrlr) Panels::AnimBtnsCtrlr->CreateGrid(charInd);
        if (Panels::CharsGridScript) {
            Panels::CharsGridScript->AddGharSelBtn(NumberLabel(c));
            Panels::CharsGridScript->MarkSelCharBtn(ActiveAnimController);
        }
        if (CharactersCount() == 1) FillInitRotsAndPos();
    }

    // Both branches meet here: the default body type, limb shape, props and hat are applied to a
    // new and a woken character alike. ApplyCharacter relies on this and lays a file's values over
    // them.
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
    if (Panels::AnimBtnsCtrlr) Panels::AnimBtnsCtrlr->ShowCurrAnimGrid(ActiveAnimController);
    ShowOrHideCharDigits();
}

// Takes away the last character in use, whichever one is selected, and hides it for AddCharachter
// to wake later. With 3 in use and the third active, the selection moves to the second, slot 2 is
// hidden and 2 remain. The last remaining character is never hidden; its clips are cleared and the
// count stays as it is.
void SM::DelCharachter() {
    if (ValidCharsCount < 2) {
        ClearCharacterAnims(0);
    } else {
        const int last = ValidCharsCount - 1;
        // The selection moves off the character before it is cleared and hidden, so the buttons
        // and the clip grid show one that stays.
        if (ActiveAnimController == last) ActiveAnimController = last - 1;
        if (Panels::CharsGridScript) Panels::CharsGridScript->MarkSelCharBtn(ActiveAnimController);
        if (Panels::AnimBtnsCtrlr) Panels::AnimBtnsCtrlr->ShowCurrAnimGrid(ActiveAnimController);
        ClearCharacterAnims(last);
        if (AnimsController* c = Ctrlr(last)) {
            ShowPathHandles(c, false);
            c->gameObject()->SetActive(false);
        }
        ValidCharsCount -= 1;
    }
    if (Panels::CharsGridScript) Panels::CharsGridScript->ShowOrHideCtrlBtns();
    EditorDocument::Changed(DocChange::Roster);
    ShowOrHideCharDigits();
    DisableTransformControls();
}

// Brings the scene down to character 0 with its clips cleared and an empty camera track.
// sceneReady stays false until one of the scene builders sets it again.
void SM::ClearScene() {
    sceneReady = false;
    ActiveAnimController = 0;
    if (AnimsController* c = Ctrlr(0)) c->SetCurrentAnim(0);
    const int n = CharactersCount();
    // Runs once per character made, not per character in use. With 4 made and 2 in use, the first
    // round hides slot 1 and the other three clear character 0 again.
    for (int i = 0; i < n; ++i) DelCharachter();
    SceneCamera::Load({});
}

// AddNewAnimation and AddAnimation take no character, so each follows the AddCharachter that makes
// its character active. The first character plays the clip named in the preferences if its file is
// there, otherwise a new one.
void SM::CreateFirstScene() {
    AddCharachter(0);
    const std::string userAnim = engine::Prefs::GetString("UserAnimation");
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
    PrepareGhosts();
    DebugDisplay::DisplayText("First scene created");
    // False for a scene built here, as in NewScene; ReadSceneFile passes true for one that came
    // from a file.
    EditorDocument::Opened(false);
    if (Panels::ScenesBrowserScript && Panels::ScenesBrowserScript->ProcessSceneBtn) Panels::ScenesBrowserScript->ProcessSceneBtn->SetActive(false);
    SelectCharacter(CharactersCount() - 1);
    // The last character is active already, so selecting it announced nothing: the clip's name
    // and speed labels would stay empty.
    DisplayCurrAnimation();
}

// Hides no character itself: AddCharachter(0) sets the count in use to 1 but leaves other slots on
// show. A scene already up has to go through ClearScene first.
void SM::NewScene() {
    AddCharachter(0);
    DebugDisplay::DisplayText(SceneName + " created");
    AddNewAnimation();
    ReadOrCreateSceneLand();
    GhostsGetMaterials();
    DisableTransformControls();
    sceneReady = true;
    PrepareGhosts();
    EditorDocument::Opened(false);
    DisplayCurrAnimation();
}

void SM::SaveSceneAndAnims() {
    // The scene file names its clips and its land, so it is written only once both are on disk.
    std::vector<std::string> failed = Anims::SaveUnsavedAnimations();
    Chunk* land = Chunk::LandChunk();
    std::string why;
    // A land that has no file yet is written too: the scene must never name a land it cannot open.
    const bool landMissing = land && !engine::Files::Exists(Chunk::ChunkFullPath);
    // The write is tried only for a land with unsaved changes or no file, and `why` is read only
    // after it fails.
    if (land && (!land->isSaved || landMissing) && !land->WriteChunkToFile(&why))
        failed.push_back("land " + land->ChunkFileName + " (" + why + ")");
    // Failures are gathered first so that one message names them all. Clips that were written stay
    // written; only the scene file is held back.
    if (!failed.empty()) {
        std::string list;
        for (const std::string& f : failed) list += (list.empty() ? "" : ", ") + f;
        DebugDisplay::DisplayError("scene " + SceneName + " NOT saved: cannot write " + list);
        return;
    }
    SaveSceneToFile(SceneName);
}

void SM::AddCharByUser() {
    // The add button hides at five characters; a stray call must not grow the roster past it.
    if (ValidCharsCount >= Constansts::MaxCharsCount) return;
    // The count in use is also the index of the next free slot: with 2 in use the new character
    // takes slot 2.
    AddCharachter(ValidCharsCount);
    AddNewAnimation();
    EditorDocument::Changed(DocChange::Roster);
}

// DelCharachter announces the roster change itself, so unlike AddCharByUser nothing is added here.
void SM::DelCharByUser() { DelCharachter(); }

}  // namespace zendra
