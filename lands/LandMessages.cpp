/*
 * Passes land messages to the sink if one is set, else to DebugDisplay. Show and ShowRed share
 * Emit, which records text and colour before sending, so a sink can already read them through Last
 * and LastWasRed.
 */
#include "lands/LandMessages.h"

#include "core/DebugDisplay.h"

namespace zendra {
namespace {
struct State {
    LandMessages::Sink sink;
    std::string last;
    bool lastRed = false;
};
State& S() {
    static State s;
    return s;
}
void Emit(const std::string& text, float seconds, float r, float g, float b, float a) {
    S().last = text;
    // The exact comparison holds because ShowRed passes whole 1 and 0; alpha plays no part.
    S().lastRed = (r == 1.0f && g == 0.0f && b == 0.0f);
    if (S().sink) {
        S().sink(text, seconds, r, g, b, a);
    } else if (seconds > 0.0f) {
        DebugDisplay::DisplayText(text, r, g, b, a, seconds);
    } else {
        DebugDisplay::DisplayText(text, r, g, b, a);
    }
}
}  // namespace

void LandMessages::Show(const std::string& text, float seconds) { Emit(text, seconds, 1, 1, 1, 1); }
void LandMessages::ShowRed(const std::string& text) { Emit(text, 0.0f, 1, 0, 0, 1); }
void LandMessages::SetSink(Sink sink) { S().sink = std::move(sink); }
const std::string& LandMessages::Last() { return S().last; }
bool LandMessages::LastWasRed() { return S().lastRed; }
// The sink stays in place.
void LandMessages::Reset() {
    S().last.clear();
    S().lastRed = false;
}

}  // namespace zendra
