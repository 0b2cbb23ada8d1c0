#pragma once

namespace zendra {

// Puts the land code's class-wide state back to program start (registry, paths, palette and
// block-map statics, pixel-prop scratch). Part of the system-wide reset.
void ResetLandsState();

}  // namespace zendra
