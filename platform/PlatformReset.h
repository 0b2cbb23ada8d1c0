#pragma once

namespace zendra {
// Puts the class-wide state of platform/ back to its initial values (the keys released this frame).
void ResetPlatformState();
}  // namespace zendra
