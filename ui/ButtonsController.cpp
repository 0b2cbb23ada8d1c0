#include "ui/ButtonsController.h"

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "core/Constansts.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "ui/AnimsGridCtrlr.h"

namespace zendra {

namespace {
void Show(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}
}  // namespace

ButtonsController* ButtonsController::Current() { return dynamic_cast<ButtonsController*>(SM::BtnsCtrlr); }

void ButtonsController::Awake() {
    SM::BtnsCtrlr = this;
    tokens_[0] = GameEventManager::ShowUndoBtn += [this](int v) { ShowUndoBtn(v); };
    tokens_[1] = GameEventManager::FrameChanged += [this](int n) { OnGoToFrame(n); };
    // The frame buttons follow every change of the count, also when a scene or clip is opened.
    tokens_[2] = GameEventManager::FramesCountChanged += [this](int) { FollowFramesCount(); };
    subscribed_ = true;
}

void ButtonsController::LateUpdate() { Show(SaveSceneBtn, SM::SceneReady() && EditorDocument::Unsaved()); }

void ButtonsController::OnDestroy() {
    if (subscribed_) {
        GameEventManager::ShowUndoBtn.Unsubscribe(tokens_[0]);
        GameEventManager::FrameChanged.Unsubscribe(tokens_[1]);
        GameEventManager::FramesCountChanged.Unsubscribe(tokens_[2]);
        subscribed_ = false;
    }
    if (SM::BtnsCtrlr == this) SM::BtnsCtrlr = nullptr;
}

void ButtonsController::ActivateFramesMontBtns() { FollowFramesCount(); }

void ButtonsController::FollowFramesCount() {
    AnimsController* c = SM::CurrAnimController();
    const int f = c ? c->CurrAnimFramesCount() : 0;
    Show(AddFrameBtn, f < Constansts::MaxFrames);
    Show(DelFrameBtn, f > 1);
    if (f < 3) {
        Show(GhostNextBtn, false);
    } else {
        Show(GhostNextBtn, true);
        if (GhostsManager::GhostNextOn) GhostsManager::SetGhostNextActive(true);
    }
    if (f < 2) {
        Show(GhostPrevBtn, false);
    } else {
        Show(GhostPrevBtn, true);
        if (GhostsManager::GhostPrevOn) GhostsManager::SetGhostPrevActive(true);
    }
}

void ButtonsController::ShowUndoBtn(int intBool) { Show(UndoBtn, intBool > 0); }

void ButtonsController::OnGoToFrame(int) { Show(UndoBtn, false); }

void ButtonsController::ActivateAddDelBtns() {
    AnimsGridCtrlr* grid = AnimsGridCtrlr::Current();
    if (grid && grid->GridIsActive() && SM::EditMode == EditModes::PathsEdit) {
        const int n = grid->ActiveColumnCount();
        Show(DelLastAnimBtn, n > 1);
        Show(NewAnimBtn, n < Constansts::MaxAnimsInList);
        Show(AddAnimToListBtn, n < Constansts::MaxAnimsInList);
    } else {
        Show(DelLastAnimBtn, false);
        Show(NewAnimBtn, false);
    }
}

}  // namespace zendra
