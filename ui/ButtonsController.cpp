#include "ui/ButtonsController.h"

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "core/Constansts.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "ui/View.h"
#include "ui/Panels.h"

namespace zendra {

ButtonsController* ButtonsController::Current() { return dynamic_cast<ButtonsController*>(Panels::BtnsCtrlr); }

void ButtonsController::Awake() {
    Panels::BtnsCtrlr = this;
    tokens_[0] = GameEventManager::ShowUndoBtn += [this](int v) { ShowUndoBtn(v); };
    tokens_[1] = GameEventManager::FrameChanged += [this](int n) { OnGoToFrame(n); };
    // The frame buttons follow every change of the count, also when a scene or clip is opened.
    tokens_[2] = GameEventManager::FramesCountChanged += [this](int) { FollowFramesCount(); };
    subscribed_ = true;
}

void ButtonsController::LateUpdate() {
    // Any change of the document may make it unsaved or clean: the pass runs when that flips.
    const bool unsaved = SM::SceneReady() && EditorDocument::Unsaved();
    if (unsaved == unsavedShown_) return;
    unsavedShown_ = unsaved;
    View::Refresh();
}

void ButtonsController::OnDestroy() {
    if (subscribed_) {
        GameEventManager::ShowUndoBtn.Unsubscribe(tokens_[0]);
        GameEventManager::FrameChanged.Unsubscribe(tokens_[1]);
        GameEventManager::FramesCountChanged.Unsubscribe(tokens_[2]);
        subscribed_ = false;
    }
    if (Panels::BtnsCtrlr == this) Panels::BtnsCtrlr = nullptr;
}

void ButtonsController::ActivateFramesMontBtns() { FollowFramesCount(); }

void ButtonsController::FollowFramesCount() {
    // The ghost switches come back with enough frames, and so do the ghosts the user wants; with
    // too few frames a ghost goes with its switch (the user's wish is kept for later).
    AnimsController* c = SM::CurrAnimController();
    const int f = c ? c->CurrAnimFramesCount() : 0;
    const bool next = f >= 3 && GhostsManager::GhostNextOn, prev = f >= 2 && GhostsManager::GhostPrevOn;
    if (next != GhostsManager::GhostNextActive()) GhostsManager::SetGhostNextActive(next);
    if (prev != GhostsManager::GhostPrevActive()) GhostsManager::SetGhostPrevActive(prev);
    View::Refresh();
}

void ButtonsController::ShowUndoBtn(int intBool) {
    undoAvailable = intBool > 0;
    const AnimsController* c = SM::CurrAnimController();
    undoChar = c ? SM::ActiveAnimController : -1;
    undoFrame = c ? c->CurrFrameNum() + 1 : 0;
    View::Refresh();
}

void ButtonsController::OnGoToFrame(int frameNum) {
    // Selecting the same character again re-announces its frame; the undo still fits it.
    if (!undoAvailable || (SM::ActiveAnimController == undoChar && frameNum == undoFrame)) return;
    undoAvailable = false;
    View::Refresh();
}

void ButtonsController::ActivateAddDelBtns() { View::Refresh(); }

}  // namespace zendra
