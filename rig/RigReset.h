#pragma once

namespace zendra {
// Puts the rig assembly's class-wide links back to their initial values.
void ResetRigState();
}  // namespace zendra
