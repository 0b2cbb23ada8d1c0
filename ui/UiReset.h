#pragma once

namespace zendra {
// Puts the class-wide state of ui/ back to its initial values (the camera control's modes, the
// sample site named on the command line).
void ResetUiState();
}  // namespace zendra
