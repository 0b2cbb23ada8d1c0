#include "rig/PickCharacter.h"

#include "animation/AnimsController.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Gestures.h"
#include "rig/TargsHider.h"

namespace zendra {

void PickCharacter::OnPress(const engine::PointerEvent&) {
    if (!engine::Gestures::oneFinger() || CharInd == SM::ActiveAnimController) return;
    SM::SelectCharacter(CharInd);
    if (SM::ActiveAnimController != CharInd) return;
    // The handles of the character left behind hide, and the new one's groups come back as its
    // last selected handle left them (the pad takes that handle too, so it drives this character).
    AnimsController* c = SM::CurrAnimController();
    TargsHider* hider = c ? c->TargsHiderScript : nullptr;
    GameEventManager::TriggerTargetSelected(hider ? hider->lastSelectedGO : nullptr);
}

}  // namespace zendra
