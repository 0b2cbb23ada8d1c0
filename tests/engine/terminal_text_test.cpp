// Text bound for a terminal: colour mark-up goes, control bytes are shown escaped.

#include <gtest/gtest.h>

#include "engine/TerminalText.h"

namespace {

TEST(TerminalText, MarkupGoesAndControlBytesAreEscaped) {
    struct Case {
        const char* name;
        std::string in;
        bool keepNewlines;
        std::string out;
    };
    // An escape is a backslash, x and two upper-case hex digits, so byte 27 becomes \x1B. The
    // UTF-8 pair 0xC3 0xA8 must pass as it is, or the letter would break. A bracketed run is a
    // mark with six hex digits or a lone dash; [12345] has five and stays.
    const Case cases[] = {
        {"plain", "Scene_00", false, "Scene_00"},
        {"colour mark-up", "[000077]avi saved to x[-] by [FFFF00]VLC", false, "avi saved to x by VLC"},
        {"title and clear", "evil\x1b]0;owned\x07\x1b[2J", false, "evil\\x1B]0;owned\\x07\\x1B[2J"},
        {"delete byte", "a\x7f" "b", false, "a\\x7Fb"},
        {"newline escaped in a name", "a\nb", false, "a\\x0Ab"},
        {"newline kept in a log line", "a\nb", true, "a\nb"},
        {"brackets that are not mark-up", "[zendra] [12345] [GGGGGG]", false, "[zendra] [12345] [GGGGGG]"},
        {"UTF-8 untouched", "sc\xc3\xa8ne", false, "sc\xc3\xa8ne"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ForTerminal(c.in, c.keepNewlines), c.out) << c.name;
}

}  // namespace
