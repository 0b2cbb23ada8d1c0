#include "ui/TargetCamBtn.h"

#include "animation/AnimsController.h"
#include "core/SM.h"
#include "engine/Transform.h"

namespace zendra {

void TargetCamBtn::OnClick(const engine::PointerEvent&) { Target(); }

void TargetCamBtn::Target() {
    AnimsController* ctrl = SM::CurrAnimController();
    // Before the roster exists there is no character to aim at.
    if (!ctrl || !ctrl->SpineBone()) return;
    selectedBone = ctrl->SpineBone();
    if (CamRotTarg) CamRotTarg->SetPosition(selectedBone->position());
}

}  // namespace zendra
