#pragma once
// The message line as the land code uses it: DebugDisplay, with the last message kept so that
// tests can tell what the user was shown and in which colour.

#include <functional>
#include <string>

namespace zendra {

struct LandMessages {
    // text, display time in seconds (0 = the message line's default), colour r, g, b, a (0 to 1)
    using Sink = std::function<void(const std::string&, float, float, float, float, float)>;

    static void Show(const std::string& text, float seconds = 0.0f);
    static void ShowRed(const std::string& text);

    // Replaces where messages go; an empty sink restores the default (DebugDisplay).
    static void SetSink(Sink sink);
    // The last message shown, for tests.
    static const std::string& Last();
    static bool LastWasRed();
    static void Reset();
};

}  // namespace zendra
