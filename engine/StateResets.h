#pragma once
// The one reset (ResetAllState) must also reach class-wide state of the layers above it (the
// desktop app's drop handlers, shortcuts, window input). Such state registers its reset here,
// beside its definition, with a static `StateResets::Entry`; ResetAllState runs them all first.

namespace engine {

class StateResets {
public:
    struct Entry {
        explicit Entry(void (*reset)());
    };
    static void RunAll();
};

}  // namespace engine
