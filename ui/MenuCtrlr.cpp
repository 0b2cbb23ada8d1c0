#include "ui/MenuCtrlr.h"

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/TimelineClass.h"
#include "appearance/PropsStorer.h"
#include "capture/CaptureCtrlr.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/ITwistController.h"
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
#include "ui/SmallControls.h"
#include "ui/Zoomer.h"

namespace zendra {

namespace {

void Show(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

ButtonsController& Btns() {
    static ButtonsController none;  // a scene without this button panel: every field empty
    ButtonsController* b = ButtonsController::Current();
    return b ? *b : none;
}

void ShowArrows(bool show) {
    Show(Btns().EditModeFwdBtnSprite, show);
    Show(Btns().EditModeBackwdBtnSprite, show);
}

void ShowQueuePanel(bool show) {
    AnimsGridCtrlr::ShowShowAnimsBtn(show);
    if (AnimsGridCtrlr* q = AnimsGridCtrlr::Current()) q->ShowAnimGrid(show);
}

// The arrow's picture: the icon of the mode it leads to.
void SetArrowSprite(engine::GameObject* arrow, const std::string& sprite) {
    if (!arrow) return;
    if (auto* b = arrow->GetComponent<engine::UIButton>()) b->spriteName = sprite;
}

uint8_t PropInHandBeingSet() {
    const auto& types = SM::SetRtHandProp ? SM::propTypes : SM::lHandPropTypes;
    const int c = SM::ActiveAnimController;
    return c >= 0 && c < static_cast<int>(types.size()) ? types[static_cast<size_t>(c)] : 0;
}

}  // namespace

void MenuCtrlr::Awake() {
    SM::MenuCtrlrScript = this;
    MakeRecordButton();
}

void MenuCtrlr::MakeRecordButton() {
    navigPanelScript = NavigatPanel;
    if (recordBtn || !PlayOnceBtnTemplate || !PathsModeBtns) return;
    recordBtn = PlayOnceBtnTemplate(PathsModeBtns);
    if (auto* w = recordBtn->GetComponent<engine::UIWidget>()) w->offset = engine::Vec2(-36.0f, -110.0f);
}

void MenuCtrlr::Start() {
    ResetPanels();
    // The scenes browser starts first: when it made the first scene by itself it has already
    // asked the menu to close it, and the editing controls stay.
    if (SM::CharactersCount() == 0) ShowScenesMenuOnly();
}

void MenuCtrlr::OnDestroy() {
    if (SM::MenuCtrlrScript == this) SM::MenuCtrlrScript = nullptr;
}

MenuCtrlr* MenuCtrlr::Current() { return dynamic_cast<MenuCtrlr*>(SM::MenuCtrlrScript); }

bool MenuCtrlr::IsOpen() const { return SM::EditMode == EditModes::IsMenu; }

void MenuCtrlr::ShowPanel(int i, bool show) {
    if (i >= 0 && i < PanelsCount) Show(Panels[static_cast<size_t>(i)], show);
}

void MenuCtrlr::SetTitle() {
    engine::GameObject* p = currPanel >= 0 && currPanel < PanelsCount ? Panels[static_cast<size_t>(currPanel)] : nullptr;
    if (TitleLebel && p) TitleLebel->SetText(p->name);
}

void MenuCtrlr::ResetPanels() {
    Show(UserPickersObj(), false);
    currPanel = 0;
    for (int i = 0; i < PanelsCount; ++i) ShowPanel(i, i == 0);
    SwitchItemsSelector(true);
    SetTitle();
}

void MenuCtrlr::ShowScenesMenuOnly() {
    ButtonsController& b = Btns();
    for (engine::GameObject* go : {LandBuildPanel, BG, BrowserMenu, SingleAnimPanel, MenuCtrlrBtn, b.CallMenuBtn,
                                   b.CharTargetBtn, b.SceneFwdBtn, b.SceneBackwdBtn, b.AnimNameInput,
                                   b.NonePropBtn, SizeTweakBtns})
        Show(go, false);
    CallScenesMenu(true);
}

void MenuCtrlr::CallMenu(bool call) {
    const bool show = !call;
    ButtonsController& b = Btns();
    if (call) {
        lastEditMode = SM::EditMode;
        SM::EditMode = EditModes::IsMenu;
        if (!CurrCharIsMC() && (currPanel == 4 || currPanel == 5)) {
            ShowPanel(currPanel, false);
            currPanel = 1;
        }
        if (FramesHiderBtnScript) {
            if (!FramesHiderBtnScript->toggle) FramesHiderBtnScript->Toggle();
            FramesHiderBtnScript->gameObject()->SetActive(false);
        }
        DeactivateGhosts();
    } else {
        Show(b.PropHandBtn, false);
        Show(UserPickersObj(), false);
        SM::EditMode = lastEditMode;
        ActivateGhosts();
        if (FramesHiderBtnScript) FramesHiderBtnScript->gameObject()->SetActive(true);
    }
    switch (lastEditMode) {
        case EditModes::TerrainEdit:
            Show(b.CharTargetBtn, false);
            Show(NavigatPanel, show);
            Show(LandBuildPanel, show);
            break;
        case EditModes::PathsEdit:
            Show(NavigatPanel, show);
            ShowQueuePanel(show);
            for (engine::GameObject* go : {b.PlayBtn, NewDelAnimBtns, PathsModeBtns, b.CharTargetBtn}) Show(go, show);
            break;
        case EditModes::AnimationEdit:
            SM::ShowHandles(show);
            Show(b.ShowPosesMenuBtn, show);
            Show(b.PlayBtn, show);
            SM::TogglePersonColliders(show);
            Show(SingleAnimPanel, show);
            SM::SetGhostsRotPos();
            Show(b.CharTargetBtn, show);
            break;
        case EditModes::IsMenu: break;
    }
    ShowArrows(show);
    ShowPanel(currPanel, call);
    ShowPropHatBtns(call);
    SwitchItemsSelector(call);
    Show(PosesMenu, false);
    Show(BrowserMenu, false);
    Show(BrowserQueueBtns, false);
    Show(BG, call);
    Show(MenuCtrlrBtn, call);
    SetTitle();
    zoomer::TypeOfPan = PanType::Pan;
    CallMenuBtn::Call = show;
    if (CallMenuBtnScript) CallMenuBtnScript->SetSprite();
    SM::ShowPathsCtrls();
}

void MenuCtrlr::SetNextPanel() {
    ShowPanel(currPanel, false);
    if (currPanel < PanelsCount - 1) {
        ++currPanel;
        if (!CurrCharIsMC() && (currPanel == 4 || currPanel == 5)) currPanel = 6;
    } else {
        currPanel = 0;
    }
    ShowPanel(currPanel, true);
    ShowPropHatBtns(true);
    SwitchItemsSelector(true);
    SetTitle();
}

void MenuCtrlr::SetPrevPanel() {
    ShowPanel(currPanel, false);
    if (currPanel <= 0) {
        currPanel = PanelsCount - 1;
    } else {
        --currPanel;
        if (!CurrCharIsMC() && (currPanel == 4 || currPanel == 5)) currPanel = 3;
    }
    ShowPanel(currPanel, true);
    ShowPropHatBtns(true);
    SwitchItemsSelector(true);
    SetTitle();
}

engine::GameObject* MenuCtrlr::ItemsSelectorObj() const { return ItemsSelector ? ItemsSelector->gameObject() : nullptr; }

engine::GameObject* MenuCtrlr::UserPickersObj() const { return UserPickers ? UserPickers->gameObject() : nullptr; }

void MenuCtrlr::SwitchItemsSelector(bool turnOn) {
    ButtonsController& b = Btns();
    auto builtIn = [&](ItemsType t) {
        Show(UserPickersObj(), false);
        Show(ItemsSelectorObj(), true);
        if (ItemsSelector) ItemsSelector->RefreshBtnsForItems(t);
    };
    auto user = [&](ItemsType t) {
        Show(ItemsSelectorObj(), false);
        Show(UserPickersObj(), true);
        if (UserPickers) UserPickers->RefreshBtnsForItems(t);
    };
    if (!turnOn) {
        Show(b.PropHandBtn, false);
        Show(UserPickersObj(), false);
        Show(ItemsSelectorObj(), false);
        return;
    }
    switch (currPanel) {
        case 1: Show(b.PropHandBtn, false), builtIn(ItemsType::characters); break;
        case 2:
            Show(b.PropHandBtn, true);
            ShowPropUVBtns();
            builtIn(ItemsType::handProps);
            break;
        case 3: Show(b.PropHandBtn, false), builtIn(ItemsType::objects); break;
        case 4: Show(b.PropHandBtn, false), builtIn(ItemsType::mcSkins); break;
        case 5: Show(b.PropHandBtn, false), user(ItemsType::userSkins); break;
        case 6: Show(b.PropHandBtn, true), user(ItemsType::userProps); break;
        case 7: Show(b.PropHandBtn, false), builtIn(ItemsType::caps); break;
        default:
            Show(b.PropHandBtn, false);
            Show(UserPickersObj(), false);
            Show(ItemsSelectorObj(), false);
            break;
    }
}

void MenuCtrlr::ShowPropHatBtns(bool show) {
    if (show) {
        switch (currPanel) {
            case 1:
                Show(Btns().NonePropBtn, false);
                ShowLimbsTweakBtns();
                return;
            case 2:
            case 6: ShowPropScaleBtns(); return;
            case 7: ShowHatBtns(); return;
            default: break;
        }
    }
    Show(Btns().NonePropBtn, false);
    Show(SizeTweakBtns, false);
}

void MenuCtrlr::ShowLimbsTweakBtns() { Show(SizeTweakBtns, SM::IsCharWithShapes(SM::ActiveAnimController)); }

void MenuCtrlr::ShowPropScaleBtns() {
    if (PropInHandBeingSet() == 0) {
        Show(Btns().NonePropBtn, false);
        Show(SizeTweakBtns, false);
        return;
    }
    Show(SizeTweakBtns, true);
    Show(Btns().NonePropBtn, currPanel == 2);
}

void MenuCtrlr::ShowHatBtns() {
    AnimsController* c = SM::CurrAnimController();
    const bool hat = c && c->Hat && c->Hat->activeSelf();
    Show(Btns().NonePropBtn, hat);
    Show(SizeTweakBtns, hat);
    Show(Btns().TweakHatBtns, hat);
}

void MenuCtrlr::ShowPropUVBtns() {
    const int type = PropInHandBeingSet();
    if (type < 1 || type > 98) {
        Show(Btns().PropUvOffsetBtns, false);
        return;
    }
    const PropsStorer* store = SM::PropsStoreScript;
    const bool mapped = store && type - 1 < static_cast<int>(store->PropsInfos.size()) &&
                        store->PropsInfos[static_cast<size_t>(type - 1)].TypeOfMap == MapType::mc;
    Show(Btns().PropUvOffsetBtns, mapped);
}

void MenuCtrlr::DeActivatePosesBtns(bool show) {
    Show(PosesMenu, show);
    Show(AnimNameDispl, !show);
    Show(Btns().JointsDisplBtn, !show);
    if (ShowPosesPanelBtnScr) ShowPosesPanelBtnScr->ShowPosesPanel();
}

bool MenuCtrlr::CurrCharIsMC() const {
    AnimsController* c = SM::CurrAnimController();
    if (!c || !SM::TrsRestore) return false;
    const auto& defs = SM::TrsRestore->CharsDefs;
    return c->PersType < defs.size() && defs[c->PersType].TypeOfMap == MapType::mc;
}

std::string MenuCtrlr::HelpPath(int panel) {
    static const char* const kPaths[PanelsCount] = {"/helpMain.html",     "/helpPathsMode.html", "",
                                                    "/helpSkybox.html",   "/helpAppSkins.html",  "/helpUserSkins.html",
                                                    "/helpUserProps.html", "/helpHats.html",     "/helpSettings.html"};
    return panel >= 0 && panel < PanelsCount ? kPaths[panel] : "";
}

std::string MenuCtrlr::HelpBase() {
    if (!HelpBaseUrl.empty()) return HelpBaseUrl;
    if (engine::Prefs::HasKey(HelpBaseUrlKey)) return engine::Prefs::GetString(HelpBaseUrlKey);
    return "file://" + engine::Resources::Root() + "/help";
}

bool MenuCtrlr::ShowHelp() {
    const std::string path = HelpPath(currPanel);
    if (path.empty()) return false;
    const std::string url = HelpBase() + path;
    if (!engine::Host::current || !engine::Host::current->OpenUrl(url)) {
        DebugDisplay::DisplayError("cannot open the help page " + url);
        return false;
    }
    return true;
}

void MenuCtrlr::ChangeEditMode(bool fwd) {
    // The arrows cycle through the editing modes only: IsMenu is never reached.
    const int top = static_cast<int>(EditModes::IsMenu) - 1;
    int m = static_cast<int>(SM::EditMode);
    if (m > top) m = static_cast<int>(lastEditMode);
    if (fwd)
        m = m < top ? m + 1 : 0;
    else
        m = m > 0 ? m - 1 : top;
    SM::EditMode = static_cast<EditModes>(m);
    ShowBtnsByEditMode();
    SM::ShowOrHideCharDigits();
}

void MenuCtrlr::ShowBtnsByEditMode() {
    ButtonsController& b = Btns();
    const EditModes mode = SM::EditMode;
    const bool posing = mode == EditModes::AnimationEdit;
    const bool paths = mode == EditModes::PathsEdit;
    const bool land = mode == EditModes::TerrainEdit;
    SM::TogglePersonColliders(posing, !land);
    if (posing)
        ActivateGhosts();
    else
        DeactivateGhosts();
    if (!land) {
        TimelineClass::SingleAnimation = posing;
        TimelineClass::SteppedMode = posing;
        GameEventManager::TriggerShowPaths(paths ? 1 : 0);
    }
    SetArrowSprite(b.EditModeBackwdBtnSprite, posing ? BricksModeSprite : paths ? SingleAnimModeSprite : PathsModeSprite);
    SetArrowSprite(b.EditModeFwdBtnSprite, posing ? PathsModeSprite : paths ? BricksModeSprite : SingleAnimModeSprite);
    Show(LandBuildPanel, land);
    Show(NavigatPanel, !posing);
    Show(SingleAnimPanel, posing);
    Show(PathsModeBtns, paths);
    if (!land) Show(b.CallMenuBtn, true);
    ShowQueuePanel(paths);
    Show(b.PlayBtn, !land);
    if (SM::CharsGridScript) {
        if (paths) SM::CharsGridScript->ShowOrHideCtrlBtns();
        if (land) SM::CharsGridScript->ShowBtns(false);
    }
    Show(b.CharTargetBtn, !land);
    SM::ShowHandles(posing);
    // The twist control and the pad drive posing handles: outside posing they would lie over the
    // other modes' controls and turn bones nobody sees a handle of.
    if (!posing) {
        if (SM::TwistCtrlr) SM::TwistCtrlr->DisableBtn();
        if (SM::TrsBtnScript) SM::TrsBtnScript->DisableBtn();
    }
    for (int i = 0; i < SM::CharactersCount(); ++i)
        if (TargsHider* h = SM::AnimsControllers[static_cast<size_t>(i)]->TargsHiderScript)
            h->ShowMirrorSign(posing && i == SM::ActiveAnimController);
    if (posing) {
        SM::SetGhostsRotPos();
        ActivateGhosts();
    }
    if (Chunk* chunk = Chunk::LandChunk(); chunk && !chunk->isSaved) chunk->WriteChunkToFile();
}

void MenuCtrlr::CallFilesMenu(bool call) {
    engine::World::WaitSeconds(this, 0.01f, [this, call] {
        ButtonsController& b = Btns();
        AnimsGridCtrlr* q = AnimsGridCtrlr::Current();
        const int entries = q ? q->ActiveColumnCount() : 0;
        Show(b.NewAnimBtn, !call && entries < Constansts::MaxAnimsInList);
        Show(BrowserMenu, call);
        Show(BrowserQueueBtns, call);
        for (engine::GameObject* go : {b.CallMenuBtn, b.PlayBtn, b.CharTargetBtn, PathsModeBtns, NavigatPanel})
            Show(go, !call);
        ShowArrows(!call);
    });
}

void MenuCtrlr::CallScenesMenu(bool call) {
    if (!call) {
        ActivateGhosts();
        ShowArrows(true);
    }
    engine::World::WaitSeconds(this, 0.01f, [this, call] {
        ButtonsController& b = Btns();
        if (!call) {
            ShowPanel(0, false);
            Show(b.CallMenuBtn, true);
            Show(PathsModeBtns, SM::EditMode == EditModes::PathsEdit);
        } else {
            ShowPanel(0, true);
            Show(PathsModeBtns, false);
        }
        Show(BG, call);
        zoomer::TypeOfPan = PanType::Pan;
        Show(SingleAnimPanel, !call);
        Show(b.PlayBtn, !call);
        CallMenuBtn::Call = !call;
        if (CallMenuBtnScript) CallMenuBtnScript->SetSprite();
    });
}

void MenuCtrlr::Play(bool play) {
    const bool show = !play;
    ButtonsController& b = Btns();
    SM::TogglePersonColliders(!play && SM::EditMode == EditModes::AnimationEdit, show);
    if (SM::EditMode == EditModes::PathsEdit) {
        Show(b.CallMenuBtn, show);
        ShowQueuePanel(show);
        if (SM::CharsGridScript) SM::CharsGridScript->ShowBtns(show);
        for (engine::GameObject* go : {NewDelAnimBtns, b.CharTargetBtn, PathsModeBtns}) Show(go, show);
    }
    if (SM::EditMode == EditModes::AnimationEdit) {
        Show(SingleAnimPanel, show);
        Show(b.CallMenuBtn, show);
        Show(InbetweensCtrlr, play);
        SM::ShowHandles(show);
        Show(b.CharTargetBtn, show);
    }
    ShowArrows(show);
    Show(b.CallMenuBtn, show);
    Show(b.CharTargetBtn, show);
    TimelineClass::Play = play;
    if (play) {
        DeactivateGhosts();
        GameEventManager::TriggerShowPaths(0);
    } else {
        ActivateGhosts();
        GameEventManager::TriggerShowPaths(1);
    }
    SM::ShowOrHideCharDigits();
}

void MenuCtrlr::ActivateGhosts() {
    if (SM::EditMode != EditModes::AnimationEdit) return;
    SM::SetupGhostsProps();
    SM::SetGhostsByCharInd();
    if (GhostsManager::GhostPrevOn) GhostsManager::SetGhostPrevActive(true);
    if (GhostsManager::GhostNextOn) GhostsManager::SetGhostNextActive(true);
}

void MenuCtrlr::DeactivateGhosts() {
    if (GhostsManager::GhostPrevActive()) GhostsManager::SetGhostPrevActive(false);
    if (GhostsManager::GhostNextActive()) GhostsManager::SetGhostNextActive(false);
}

void MenuCtrlr::PlayOnce() {
    if (TimelineClass::RecordVideo) {
        StopRecording();
        return;
    }
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i)
        if (AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)]) c->SelectAnimation(0);
    RecordVideo();
}

void MenuCtrlr::RecordVideo() {
    TimelineClass::RecordVideo = true;
    TimelineClass::PhaseOfRecord = RecordPhase::start;
    if (SM::CaptureController) SM::CaptureController->gameObject()->SetActive(true);
}

void MenuCtrlr::StopRecording() {
    TimelineClass::RecordVideo = false;
    if (SM::CaptureController) SM::CaptureController->StopCapture();
}

}  // namespace zendra
