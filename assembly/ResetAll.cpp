#include "assembly/ResetAll.h"

#include "animation/AnimationReset.h"
#include "assembly/Recovery.h"
#include "assembly/SceneSetup.h"
#include "capture/CaptureReset.h"
#include "core/CoreReset.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/StateResets.h"
#include "engine/UIInput.h"
#include "engine/World.h"
#include "lands/LandsReset.h"
#include "platform/PlatformReset.h"
#include "ui/UiReset.h"

namespace zendra {

void ResetAllState() {
    // Objects go first: their OnDestroy may still read the registry.
    engine::World::Reset();
    // The app's own tables (drop handlers, shortcuts, window input) hold functions of the scene
    // that just went.
    engine::StateResets::RunAll();
    // Each folder resets its own classes, the highest first; folders without class-wide state
    // (rig, paths, appearance) have no reset.
    ResetSceneSetupState();
    RecoveryKeeper::state = {};
    ResetUiState();
    ResetCaptureState();
    ResetAnimationState();
    ResetLandsState();
    ResetPlatformState();
    ResetCoreState();
    // The engine's.
    engine::Prefs::Reset();
    engine::Log::Clear();
    engine::UIInput::Reset();
    engine::Input::Reset();  // pointers and gestures
    engine::Host::current = nullptr;
    engine::Screen::Reset();
}

}  // namespace zendra
