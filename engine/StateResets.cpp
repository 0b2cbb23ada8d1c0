#include "engine/StateResets.h"

#include <vector>

namespace engine {

namespace {
// A function's static: entries are made during static initialisation, in any order of files.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

StateResets::Entry::Entry(void (*reset)()) { Resets().push_back(reset); }

void StateResets::RunAll() {
    for (void (*reset)() : Resets()) reset();
}

}  // namespace engine
