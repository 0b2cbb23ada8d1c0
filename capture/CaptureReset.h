#pragma once

namespace zendra {

// The movie writer, the capture controller's class-wide state, the screenshot hooks, the key
// releases and the installed host back to their initial state.
void ResetCaptureState();

}  // namespace zendra
