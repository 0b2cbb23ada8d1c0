/*
 * Forwards the reset to TrsRestorer, sparing callers its header.
 */
#include "rig/RigReset.h"

#include "rig/TrsRestorer.h"

namespace zendra {

void ResetRigState() {
    TrsRestorer::Reset();
}

}  // namespace zendra
