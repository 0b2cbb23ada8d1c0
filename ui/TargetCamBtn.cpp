#include "ui/TargetCamBtn.h"

#include "animation/AnimsController.h"
#include "core/SM.h"
#include "engine/Transform.h"
#include "ui/Zoomer.h"

namespace zendra {

void TargetCamBtn::OnClick(const engine::PointerEvent&) { Target(); }

void TargetCamBtn::Target() {
    AnimsController* ctrl = SM::CurrAnimController();
    // Before the roster exists there is no character to aim at; the view still comes back.
    if (ctrl && ctrl->SpineBone()) {
        selectedBone = ctrl->SpineBone();
        if (CamRotTarg) CamRotTarg->SetPosition(selectedBone->position());
    }
    if (CamCtrl) CamCtrl->RestoreView();
}

}  // namespace zendra
