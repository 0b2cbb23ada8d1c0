/*
 * Turns menu, mode and playback requests into View actions, then brings the rest of the editor
 * into line with the result. View::mode is the shared state, and an action may leave it unchanged,
 * so CallMenu, ChangeEditMode and Play read it again after View::Do instead of relying on what was
 * asked. Its panel index selects the title, the help page and the item picker. Ghosts, handles,
 * colliders and paths are then switched through SM, GhostsManager and GameEventManager, while
 * recording runs on the flags in TimelineClass and the capture controller.
 */
#include "ui/MenuCtrlr.h"

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/TimelineClass.h"
#include "appearance/PropsStorer.h"
#include "capture/CaptureCtrlr.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "ui/ITwistController.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIWidget.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "rig/TargsHider.h"
#include "rig/TrsRestorer.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/ButtonsController.h"
#include "ui/CharsGridCtrlr.h"
#include "ui/KadresGridCtrlr.h"
#include "ui/PersGridCtrl.h"
#include "ui/UserSkinsGridCtrlr.h"
#include "ui/View.h"
#include "ui/SmallControls.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace zendra {

namespace {

// Callers can read the fields without testing for a panel; a null arrow taken from the empty one
// is skipped by SetArrowSprite.
ButtonsController& Btns() {
    static ButtonsController none;  // a scene without this button panel: every field empty
    ButtonsController* b = ButtonsController::Current();
    return b ? *b : none;
}

// The arrow's picture: the icon of the mode it leads to.
void SetArrowSprite(engine::GameObject* arrow, const std::string& sprite) {
    if (!arrow) return;
    if (auto* b = arrow->GetComponent<engine::UIButton>()) b->spriteName = sprite;
}

}  // namespace

void MenuCtrlr::Awake() {
    Panels::MenuCtrlrScript = this;
    View::Listen();
    MakeRecordButton();
}

// Can be called repeatedly: navigPanelScript is refreshed each time, but a button is made only
// while there is none and both the template and its parent are set.
void MenuCtrlr::MakeRecordButton() {
    navigPanelScript = NavigatPanel;
    if (recordBtn || !PlayOnceBtnTemplate || !PathsModeBtns) return;
    recordBtn = PlayOnceBtnTemplate(PathsModeBtns);
}

void MenuCtrlr::Start() {
    ResetPanels();
    // The scenes browser starts first: when it made the first scene by itself it has already
    // asked the menu to close it, and the editing controls stay.
    if (SM::CharactersCount() == 0) ShowScenesMenuOnly();
}

void MenuCtrlr::OnDestroy() {
    if (Panels::MenuCtrlrScript == this) Panels::MenuCtrlrScript = nullptr;
}

MenuCtrlr* MenuCtrlr::Current() { return dynamic_cast<MenuCtrlr*>(Panels::MenuCtrlrScript); }

bool MenuCtrlr::IsOpen() const { return View::mode.menu; }

int MenuCtrlr::CurrPanel() const { return View::mode.panel; }

void MenuCtrlr::SetTitle() {
    const int p = View::mode.panel;
    // A panel index out of range, or one with no object in the scene, leaves the previous title
    // standing.
    engine::GameObject* panel = p >= 0 && p < PanelsCount ? Panels[static_cast<size_t>(p)] : nullptr;
    if (TitleLebel && panel) TitleLebel->SetText(PanelTitle(p));
}

void MenuCtrlr::AfterViewPass() {
    SetTitle();
    CallMenuBtn::Call = !View::mode.menu;
    if (CallMenuBtnScript) CallMenuBtnScript->SetSprite();
}

void MenuCtrlr::ResetPanels() {
    View::Do(ViewAction::ChoosePanel, 0);
    RefreshPicker();
}

void MenuCtrlr::ShowScenesMenuOnly() { View::Do(ViewAction::OpenScenes); }

void MenuCtrlr::CallMenu(bool call) {
    // A request for the state the menu already has must not run the ghost, handle and pan changes
    // below a second time.
    if (call == View::mode.menu) return;
    if (call) {
        View::Do(ViewAction::OpenMenu);
        if (!View::mode.menu) return;  // playing or recording: the menu waits
        // Folded away, the frames strip would stay folded behind the menu: it opens again.
        if (FramesHiderBtnScript && !FramesHiderBtnScript->toggle) FramesHiderBtnScript->Toggle();
        DeactivateGhosts();
        RefreshPicker();
    } else {
        View::Do(ViewAction::CloseMenu);
        ActivateGhosts();
    }
    // Handles and colliders belong to posing, so the other modes leave them alone here. While
    // posing they go off behind the open menu and come back when it closes.
    if (View::mode.mode == EditModes::AnimationEdit) {
        SM::ShowHandles(!call);
        SM::TogglePersonColliders(!call);
        SM::SetGhostsRotPos();
    }
    zoomer::TypeOfPan = PanType::Pan;
    SM::ShowPathsCtrls();
}

void MenuCtrlr::SetNextPanel() {
    View::Do(ViewAction::NextPanel);
    RefreshPicker();
}

void MenuCtrlr::SetPrevPanel() {
    View::Do(ViewAction::PrevPanel);
    RefreshPicker();
}


void MenuCtrlr::RefreshPicker() {
    // Indexed by panel number. The entries for panels 0 and 8 only fill the table, since the range
    // check below returns before they are read.
    static const ItemsType kKinds[PanelsCount] = {ItemsType::characters, ItemsType::characters, ItemsType::handProps,
                                                  ItemsType::objects,    ItemsType::mcSkins,    ItemsType::userSkins,
                                                  ItemsType::userProps,  ItemsType::caps,       ItemsType::characters};
    const int p = View::mode.panel;
    if (!View::mode.menu || p < 1 || p > 7) return;
    // Panels 5 and 6 list the user's own pictures and use the other picker. Panel 5 asks
    // UserPickers for userSkins, while panel 3 asks ItemsSelector for objects.
    if (p == 5 || p == 6) {
        if (UserPickers) UserPickers->RefreshBtnsForItems(kKinds[p]);
    } else if (ItemsSelector) {
        ItemsSelector->RefreshBtnsForItems(kKinds[p]);
    }
}

void MenuCtrlr::ShowPropScaleBtns() { View::Refresh(); }

void MenuCtrlr::ShowPropUVBtns() { View::Refresh(); }

void MenuCtrlr::DeActivatePosesBtns(bool show) {
    // ShowPosesPanel is called only when the button's toggle equals the requested state; with show
    // true and toggle false, just the view is refreshed.
    if (ShowPosesPanelBtnScr && ShowPosesPanelBtnScr->toggle == show) ShowPosesPanelBtnScr->ShowPosesPanel();
    View::Refresh();
}

// Also false when there is no current character, no restorer, or a PersType beyond the end of
// CharsDefs; the size test must stay ahead of the indexing.
bool MenuCtrlr::CurrCharIsMC() const {
    AnimsController* c = SM::CurrAnimController();
    if (!c || !SM::TrsRestore) return false;
    const auto& defs = SM::TrsRestore->CharsDefs;
    return c->PersType < defs.size() && defs[c->PersType].TypeOfMap == MapType::mc;
}

const char* MenuCtrlr::PanelTitle(int panel) {
    static const char* const kTitles[PanelsCount] = {"Scenes", "Characters", "Props",   "Objects", "Skins",
                                                     "My skins", "My props", "Hats", "Settings"};
    return panel >= 0 && panel < PanelsCount ? kTitles[panel] : "";
}

// Panel 6 holds the user's own props, which go in the hand like those of panel 2, so both give
// handProp. Panels with nothing to resize, such as 0 and 8, fall to the default.
Dressed MenuCtrlr::DressedOn(int panel) {
    switch (panel) {
        case 1: return Dressed::limbs;
        case 2:
        case 6: return Dressed::handProp;
        case 7: return Dressed::hat;
        default: return Dressed::nothing;
    }
}

std::string MenuCtrlr::HelpPath(int panel) {
    static const char* const kPaths[PanelsCount] = {"/helpMain.html",     "/helpPathsMode.html", "",
                                                    "/helpSkybox.html",   "/helpAppSkins.html",  "/helpUserSkins.html",
                                                    "/helpUserProps.html", "/helpHats.html",     "/helpSettings.html"};
    return panel >= 0 && panel < PanelsCount ? kPaths[panel] : "";
}

std::string MenuCtrlr::HelpBase() {
    if (!HelpBaseUrl.empty()) return HelpBaseUrl;
    // A stored preference counts as soon as its key exists, whatever its text, and the shipped
    // pages are then not used.
    if (engine::Prefs::HasKey(HelpBaseUrlKey)) return engine::Prefs::GetString(HelpBaseUrlKey);
    return "file://" + engine::Resources::Root() + "/help";
}

bool MenuCtrlr::ShowHelp() {
    const std::string path = HelpPath(View::mode.panel);
    if (path.empty()) return false;
    // The paths bring their own leading slash, so the base must end without one: a base ending in
    // "/help" and panel 7 give "/help/helpHats.html".
    const std::string url = HelpBase() + path;
    if (!engine::Host::current || !engine::Host::current->OpenUrl(url)) {
        DebugDisplay::DisplayError("cannot open the help page " + url);
        return false;
    }
    return true;
}

void MenuCtrlr::ChangeEditMode(bool fwd) {
    const EditModes before = View::mode.mode;
    View::Do(fwd ? ViewAction::NextMode : ViewAction::PrevMode);
    // If the action left the mode as it was, nothing below may run: ShowBtnsByEditMode would write
    // an unsaved land and reset handles and ghosts for no change.
    if (View::mode.mode == before) return;
    ShowBtnsByEditMode();
    SM::ShowOrHideCharDigits();
}

void MenuCtrlr::ShowBtnsByEditMode() {
    ButtonsController& b = Btns();
    const EditModes mode = View::mode.mode;
    const bool posing = mode == EditModes::AnimationEdit;
    const bool paths = mode == EditModes::PathsEdit;
    const bool land = mode == EditModes::TerrainEdit;
    SM::TogglePersonColliders(posing, !land);
    // The land mode does not set these three, so they keep what the mode before it chose: coming
    // from posing, SingleAnimation and SteppedMode stay true.
    if (!land) {
        TimelineClass::SingleAnimation = posing;
        TimelineClass::SteppedMode = posing;
        GameEventManager::TriggerShowPaths(paths ? 1 : 0);
    }
    // Forward runs from posing to paths to land and back to posing. In the paths mode the back
    // arrow therefore shows the posing icon and the forward arrow the land icon; in the land mode
    // they show paths and posing.
    SetArrowSprite(b.EditModeBackwdBtnSprite, posing ? BricksModeSprite : paths ? SingleAnimModeSprite : PathsModeSprite);
    SetArrowSprite(b.EditModeFwdBtnSprite, posing ? PathsModeSprite : paths ? BricksModeSprite : SingleAnimModeSprite);
    SM::ShowHandles(posing);
    // The twist control and the pad drive posing handles: outside posing they would lie over the
    // other modes' controls and turn bones nobody sees a handle of.
    if (!posing) {
        if (Panels::TwistCtrlr) Panels::TwistCtrlr->DisableBtn();
        if (Panels::TrsBtnScript) Panels::TrsBtnScript->DisableBtn();
    }
    // Visits every character, not just the active one, so that a sign left on a previously active
    // character is cleared too.
    for (int i = 0; i < SM::CharactersCount(); ++i)
        if (TargsHider* h = SM::AnimsControllers[static_cast<size_t>(i)]->TargsHiderScript)
            h->ShowMirrorSign(posing && i == SM::ActiveAnimController);
    if (posing) {
        // The ghosts are placed before they are switched on.
        SM::SetGhostsRotPos();
        ActivateGhosts();
    } else {
        DeactivateGhosts();
    }
    // Runs on every mode change, not only on leaving the land mode, so unsaved brick edits reach
    // the file at the next switch.
    if (Chunk* chunk = Chunk::LandChunk(); chunk && !chunk->isSaved) chunk->WriteChunkToFile();
    View::Refresh();
}

void MenuCtrlr::CallFilesMenu(bool call) { View::Do(call ? ViewAction::OpenClips : ViewAction::CloseClips); }

void MenuCtrlr::CallScenesMenu(bool call) {
    View::Do(call ? ViewAction::OpenScenes : ViewAction::CloseScenes);
    if (!call) ActivateGhosts();
    zoomer::TypeOfPan = PanType::Pan;
}

void MenuCtrlr::Play(bool play) {
    View::Do(play ? ViewAction::Play : ViewAction::Stop);
    // From here on, play means what View settled on, not what was asked. A start that View did not
    // accept therefore takes the stop branch below.
    play = View::mode.playing;
    SM::TogglePersonColliders(!play && View::mode.mode == EditModes::AnimationEdit, !play);
    if (View::mode.mode == EditModes::AnimationEdit) SM::ShowHandles(!play);
    TimelineClass::Play = play;
    if (play) {
        DeactivateGhosts();
        GameEventManager::TriggerShowPaths(0);
    } else {
        // At once, not at the next fixed step: a play started again before it would carry on
        // from the middle of the old segment.
        if (TimelineClass::SingleAnimation)
            for (AnimsController* c : SM::AnimsControllers)
                if (c) c->RestAtKeyFrame(c->currFrameInd);
        ActivateGhosts();
        GameEventManager::TriggerShowPaths(1);
    }
    SM::ShowOrHideCharDigits();
}

void MenuCtrlr::ActivateGhosts() {
    // This reads SM::EditMode, whereas the callers test View::mode.mode. The ghosts come on only
    // if SM::EditMode is already AnimationEdit when this runs.
    if (SM::EditMode != EditModes::AnimationEdit) return;
    // Props and the choice of character are settled before either ghost is made visible.
    SM::SetupGhostsProps();
    SM::SetGhostsByCharInd();
    if (GhostsManager::GhostPrevOn) GhostsManager::SetGhostPrevActive(true);
    if (GhostsManager::GhostNextOn) GhostsManager::SetGhostNextActive(true);
}

void MenuCtrlr::DeactivateGhosts() {
    // Goes by what is visible now, not by GhostPrevOn and GhostNextOn, which ActivateGhosts reads
    // when it brings the ghosts back.
    if (GhostsManager::GhostPrevActive()) GhostsManager::SetGhostPrevActive(false);
    if (GhostsManager::GhostNextActive()) GhostsManager::SetGhostNextActive(false);
}

void MenuCtrlr::PlayOnce() {
    // One button serves both ways: while the record flag is up, a press only stops, and no
    // character is sent back to its first queue entry.
    if (TimelineClass::RecordVideo) {
        StopRecording();
        return;
    }
    // Bounded by both counts, as they may differ: with ValidCharsCount 5 and 3 characters, only
    // indexes 0 to 2 are visited. The rewind comes before RecordVideo so that the recording starts
    // from the first entries.
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i)
        if (AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)]) c->SelectAnimation(0);
    RecordVideo();
}

void MenuCtrlr::RecordVideo() {
    View::Do(ViewAction::Record);
    TimelineClass::RecordVideo = true;
    TimelineClass::PhaseOfRecord = RecordPhase::start;
    // Activated last, so that whatever the controller runs on activation already finds the record
    // flag up and the phase at start.
    if (SM::CaptureController) SM::CaptureController->gameObject()->SetActive(true);
}

void MenuCtrlr::StopRecording() {
    // Cleared before StopCapture, so code reached from that call already sees the recording as
    // over. The flag goes down even without a capture controller.
    TimelineClass::RecordVideo = false;
    if (SM::CaptureController) SM::CaptureController->StopCapture();
}

}  // namespace zendra
