#pragma once

namespace zendra {
// Puts the class-wide state of ui/ back to its initial values (the camera control's modes).
void ResetUiState();
}  // namespace zendra
