#include "assembly/ResetAll.h"

#include "animation/AnimationReset.h"
#include "capture/CaptureReset.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/LabelEffects.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/Log.h"
#include "lands/LandsReset.h"
#include "engine/Prefs.h"
#include "engine/UIInput.h"
#include "engine/Input.h"
#include "ui/ReadBytesWWW.h"
#include "ui/Zoomer.h"
#include "engine/World.h"

namespace zendra {

void ResetAllState() {
    // Objects go first: their OnDestroy may still read the registry.
    engine::World::Reset();
    GameEventManager::Reset();
    SM::Reset();
    DebugDisplay::Reset();
    TurnOffByTime::lbl = nullptr;
    Settings::Reset();
    engine::Prefs::Reset();
    engine::Log::Clear();
    // Each subsystem adds its own reset call below (one line each).
    engine::UIInput::Reset();
    engine::Input::Reset();  // pointers and gestures
    zoomer::Reset();
    ReadBytesWWW::SiteFromCommandLine.clear();
    ResetAnimationState();
    ResetLandsState();
    ResetCaptureState();
}

}  // namespace zendra
