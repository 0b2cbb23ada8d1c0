#pragma once

namespace zendra {
// Puts the class-wide state of core/ back to its initial values: the registry and the scene
// state, the event bus, the message line, the settings flags, the camera's pan type.
void ResetCoreState();
}  // namespace zendra
