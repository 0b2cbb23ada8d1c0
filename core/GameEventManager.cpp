/*
 * Assigns fresh state in place, so references into it stay bound.
 */
#include "core/GameEventManager.h"

namespace zendra {

void GameEventManager::Reset() { state = GameEventManagerState{}; }

}  // namespace zendra
