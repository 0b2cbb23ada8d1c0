#include "app/StopSignals.h"

#include <csignal>

namespace zendra::app {

namespace {

// The type a signal handler may write while the main code reads it.
volatile std::sig_atomic_t caught = 0;

void OnStopSignal(int sig) { caught = sig; }

}  // namespace

void CatchStopSignals(std::initializer_list<int> signals) {
    // Cleared before the handlers go in, so a signal arriving meanwhile is kept.
    caught = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : signals) sigaction(sig, &sa, nullptr);
}

int StopSignal() { return static_cast<int>(caught); }

}  // namespace zendra::app
