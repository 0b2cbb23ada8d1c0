#include "ui/MenuCtrlr.h"

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/TimelineClass.h"
#include "capture/CaptureCtrlr.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "ui/CharsGridCtrlr.h"
#include "engine/GameObject.h"

namespace zendra {

void MenuCtrlr::Play(bool play) {
    const bool show = !play;
    SM::TogglePersonColliders(!play && SM::EditMode == EditModes::AnimationEdit, show);
    if (SM::EditMode == EditModes::PathsEdit) {
        if (SM::CharsGridScript) SM::CharsGridScript->ShowBtns(show);
        if (PathsModeBtns) PathsModeBtns->SetActive(show);
    }
    if (SM::EditMode == EditModes::AnimationEdit) SM::ShowHandles(show);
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
