/*
 * Puts the core classes back one after another; where a state struct is assigned over in place,
 * the references bound to its members stay valid.
 */
#include "core/CoreReset.h"

#include "core/CameraPan.h"
#include "core/DamageLog.h"
#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/LabelEffects.h"
#include "core/SM.h"
#include "core/Settings.h"

namespace zendra {

void ResetCoreState() {
    GameEventManager::Reset();
    SM::Reset();
    EditorDocument::Reset();
    DebugDisplay::Reset();
    TurnOffByTime::state = {};
    Settings::Reset();
    CameraPan::state = {};
    DamageLog::Clear();
}

}  // namespace zendra
