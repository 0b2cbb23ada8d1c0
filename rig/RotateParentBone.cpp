#include "rig/RotateParentBone.h"

#include "core/GameEventManager.h"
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

}  // namespace zendra
