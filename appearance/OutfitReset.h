#pragma once

namespace zendra {
// Puts the outfit's class-wide links back to their initial values.
void ResetOutfitState();
}  // namespace zendra
