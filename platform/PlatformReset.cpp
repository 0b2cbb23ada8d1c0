/*
 * Restores class-wide platform state by delegating to the reset of KeyEvents.
 */
#include "platform/PlatformReset.h"

#include "platform/KeyEvents.h"

namespace zendra {

void ResetPlatformState() { platform::KeyEvents::Reset(); }

}  // namespace zendra
