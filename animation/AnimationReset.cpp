/*
 * Runs six static Reset calls in turn; for AnimsController this replaces only the shared undo
 * snapshot, not the queues or cursors of existing controllers.
 */
#include "animation/AnimationReset.h"

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/PoseHistory.h"
#include "animation/SceneCamera.h"
#include "animation/TimelineClass.h"

namespace zendra {

void ResetAnimationState() {
    Anims::Reset();
    TimelineClass::Reset();
    AnimsController::Reset();
    GhostsManager::Reset();
    PoseHistory::Reset();
    SceneCamera::Reset();
}

}  // namespace zendra
