#include "ui/MenuCtrlr.h"

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "capture/CaptureCtrlr.h"
#include "core/SM.h"
#include "engine/GameObject.h"

namespace zendra {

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
