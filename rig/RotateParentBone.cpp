/*
 * A press starts a short timer that announces the bone through TriggerDisableZoomer if one finger
 * is down when it ends.
 */
#include "rig/RotateParentBone.h"

#include "core/CameraPan.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/World.h"
#include "rig/TargForIK.h"

namespace zendra {

void RotateParentBone::OnPress(const engine::PointerEvent&) {
    engine::World::WaitSeconds(this, TargForIK::kHandOverSeconds, [this] {
        if (engine::Gestures::oneFinger()) GameEventManager::TriggerDisableZoomer(gameObject());
    });
}

void RotateParentBone::OnRelease(const engine::PointerEvent&) {
    // Cancels a hand-over still waiting, so a very quick tap picks nothing.
    engine::World::StopRoutines(this);
    // During a target drag the camera mode is left to TargForIK::Release.
    if (!SM::wasTransform) CameraPan::TypeOfPan = PanType::Pan;
}

}  // namespace zendra
