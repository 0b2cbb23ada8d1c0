#pragma once

namespace zendra {

// Puts the class-wide state of the clip library, playback, undo and ghosts back to its start.
void ResetAnimationState();

}  // namespace zendra
