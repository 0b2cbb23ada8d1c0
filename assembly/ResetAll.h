#pragma once

namespace zendra {

// Puts all class-wide state of the system and of the engine's scene back to its initial values:
// destroys every scene object, clears the registry, the event bus, the clip library, the message
// line and every other static field. Every test fixture calls it.
void ResetAllState();

}  // namespace zendra
