#pragma once
// The signals that ask the process to stop (SIGTERM, SIGINT, SIGHUP), taken back from SDL, which
// would turn them into a quit event: the editor must first keep its unsaved work, and a headless
// render never reads events. The handler only notes the signal; the main loop acts on it.

#include <initializer_list>

namespace zendra::app {

// Catches `signals` from now on and forgets any caught before.
void CatchStopSignals(std::initializer_list<int> signals);
// The last signal caught, or 0.
int StopSignal();
// The shell's exit status for it: 128 + the signal's number.
inline int ExitCodeOfSignal(int sig) { return 128 + sig; }

}  // namespace zendra::app
