#pragma once

namespace zendra {

// The movie writer's and the capture controller's class-wide state back to their initial values.
void ResetCaptureState();

}  // namespace zendra
