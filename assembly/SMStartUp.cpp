// The scene manager's start-up: the subscriptions made at its creation and the steps before the
// first frame.

#include "core/GameEventManager.h"
#include "core/SM.h"
#include "ui/Panels.h"

namespace zendra {

void SM::StartUpAtCreation(engine::GameObject* self) {
    GameEventManager::TargetSelected += [](engine::GameObject* t) { TargetSelected(t); };
    SubscribePoseEvents();
    TempTrsParent = self;
    ScenesPath = ComputeScenesPath();
}

void SM::StartUpBeforeFirstFrame() {
    CreateBonesForNextFrame();
    SetChunkMap();
}

}  // namespace zendra
