// The script language: each action's arguments, the defaults, comments, and the reasons a line is
// refused (with its line number).

#include "app/ScriptLanguage.h"

#include <gtest/gtest.h>

namespace {

using zendra::app::ParsedScript;
using zendra::app::ParseScript;
using zendra::app::ScriptButton;
using zendra::app::ScriptLine;
using zendra::app::ScriptOp;

// Script text goes through ParseScript, and the tests read back the lines it yields or the error
// it reports. One() serves the tests of single actions: it expects no error and exactly one line,
// and hands that line back. An errorLine of 0 means that the script was accepted. When nothing was
// parsed One() returns an empty ScriptLine, so a failed expectation is reported without reading
// the front of an empty vector.
ScriptLine One(const std::string& text) {
    ParsedScript p = ParseScript(text);
    EXPECT_EQ(p.errorLine, 0) << text << ": " << p.error;
    EXPECT_EQ(p.lines.size(), 1u) << text;
    return p.lines.empty() ? ScriptLine{} : p.lines.front();
}

TEST(ScriptLanguage, ActionsAndTheirArguments) {
    ScriptLine l = One("wait 30");
    EXPECT_EQ(l.op, ScriptOp::Wait);
    EXPECT_EQ(l.count, 30);

    // The number and colon before the name stay in the text; the parser does not split them off.
    l = One("tap 2:footTarg_R");
    EXPECT_EQ(l.op, ScriptOp::Tap);
    EXPECT_EQ(l.text, "2:footTarg_R");

    l = One("drag footTarg_R 40 -25");
    EXPECT_EQ(l.op, ScriptOp::Drag);
    EXPECT_EQ(l.dx, 40);
    EXPECT_EQ(l.dy, -25);
    EXPECT_EQ(l.count, 10);  // the default moves

    // The order is X Y DX DY, then the optional steps and button: here 4 steps with the right
    // button.
    l = One("drag-at 640 300 10 0 4 right");
    EXPECT_EQ(l.op, ScriptOp::DragAt);
    EXPECT_EQ(l.x, 640);
    EXPECT_EQ(l.y, 300);
    EXPECT_EQ(l.count, 4);
    EXPECT_EQ(l.button, ScriptButton::Right);
    // The steps may be left out while the button is given. The fifth word is not a number, so it
    // is read as the button and the count falls back to 10.
    l = One("drag-at 1 2 3 4 middle");
    EXPECT_EQ(l.count, 10);
    EXPECT_EQ(l.button, ScriptButton::Middle);

    l = One("pinch 600 300 1.5");
    EXPECT_EQ(l.op, ScriptOp::Pinch);
    EXPECT_FLOAT_EQ(l.factor, 1.5f);
    // The wheel's count keeps its sign, unlike the frames of a wait, where a negative number is
    // refused.
    l = One("wheel 10 20 -3");
    EXPECT_EQ(l.op, ScriptOp::Wheel);
    EXPECT_EQ(l.count, -3);

    // K goes to count and N to total.
    l = One("expect frame 3/8");
    EXPECT_EQ(l.op, ScriptOp::ExpectFrame);
    EXPECT_EQ(l.count, 3);
    EXPECT_EQ(l.total, 8);
    EXPECT_EQ(One("expect mode land").text, "land");
    l = One("expect lit 12");
    EXPECT_EQ(l.op, ScriptOp::ExpectLit);
    EXPECT_EQ(l.count, 12);
    EXPECT_EQ(One("expect hidden UndoBtn").op, ScriptOp::ExpectHidden);
    EXPECT_EQ(One("expect apart").op, ScriptOp::ExpectApart);
    EXPECT_EQ(One("expect unchanged").op, ScriptOp::ExpectUnchanged);
    EXPECT_EQ(One("expect changed 200").count, 200);
    EXPECT_EQ(One("expect characters 3").count, 3);
    // A yes or no check stores its answer in count, with no as 0.
    EXPECT_EQ(One("expect playing no").count, 0);
    l = One("look 10 20 30 40");
    EXPECT_EQ(l.op, ScriptOp::Look);
    EXPECT_EQ(l.x + l.y + l.w + l.h, 100);
    // The .png ending is matched without regard to case, and the path keeps its own case and its
    // space.
    EXPECT_EQ(One("shot out/My Shot.PNG").text, "out/My Shot.PNG");
    // A path may hold spaces, but here a # after a space still starts a comment, and the blanks
    // before it are dropped.
    EXPECT_EQ(One("drop ../pics/skin a.png  # a comment").text, "../pics/skin a.png");
}

TEST(ScriptLanguage, TextRunsToTheEndOfTheLine) {
    // For typed text the # is part of the text and not a comment. Blanks at both ends are trimmed,
    // the one inside stays.
    EXPECT_EQ(One("type  Walk #2 ").text, "Walk #2");
    ScriptLine l = One("expect message scene Walk saved");
    EXPECT_EQ(l.op, ScriptOp::ExpectMessage);
    EXPECT_EQ(l.text, "scene Walk saved");
    // Only the first word is the name, kept in text; the rest of the line goes to value, again
    // with its #.
    l = One("expect text NumLbl  2 of 3 #x");
    EXPECT_EQ(l.op, ScriptOp::ExpectText);
    EXPECT_EQ(l.text, "NumLbl");
    EXPECT_EQ(l.value, "2 of 3 #x");
}

TEST(ScriptLanguage, KeyChords) {
    // Modifiers may come in either order and in any case. A plus sign is both the separator and a
    // key: "ctrl++" is Ctrl with the plus key, while the plus in "keypad +" belongs to the key's
    // name and adds no modifier.
    const struct {
        const char* chord;
        SDL_Keycode key;
        Uint16 mod;
    } cases[] = {
        {"space", SDLK_SPACE, KMOD_NONE},
        {"ctrl+s", SDLK_s, KMOD_CTRL},
        {"left", SDLK_LEFT, KMOD_NONE},
        {"return", SDLK_RETURN, KMOD_NONE},
        {"shift+ctrl+z", SDLK_z, KMOD_CTRL | KMOD_SHIFT},
        {"Ctrl+S", SDLK_s, KMOD_CTRL},
        {"keypad +", SDLK_KP_PLUS, KMOD_NONE},
        {"ctrl++", SDLK_PLUS, KMOD_CTRL},
        {"esc", SDLK_ESCAPE, KMOD_NONE},
        {"f1", SDLK_F1, KMOD_NONE},
        {"backspace", SDLK_BACKSPACE, KMOD_NONE},
    };
    for (const auto& c : cases) {
        ScriptLine l = One(std::string("key ") + c.chord);
        EXPECT_EQ(l.key, c.key) << c.chord;
        EXPECT_EQ(l.mod, c.mod) << c.chord;
    }
}

TEST(ScriptLanguage, CommentsAndBlankLinesCountAsLines) {
    ParsedScript p = ParseScript("# a session\n\n  wait 2   # two frames\r\n\ttap PlayBtn\n# end");
    ASSERT_EQ(p.errorLine, 0) << p.error;
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0].line, 3);
    EXPECT_EQ(p.lines[0].count, 2);
    EXPECT_EQ(p.lines[1].line, 4);
    EXPECT_EQ(p.lines[1].text, "PlayBtn");
    EXPECT_TRUE(ParseScript("").lines.empty());
    // If the mark were kept, it would become part of the first word and the action would be
    // unknown.
    EXPECT_EQ(ParseScript("\xEF\xBB\xBFwait 1\n").lines.size(), 1u);  // a byte-order mark
}

TEST(ScriptLanguage, BadLinesAreRefusedWithTheirNumberAndReason) {
    // The rows cover missing and surplus arguments, wrong kinds of value and values out of range.
    // "nan" needs its own row because it compares false with both limits, so a check for too small
    // or too large would let it through.
    const struct {
        const char* line;
        const char* reason;  // a part of the reason
    } cases[] = {
        {"jump 3", "unknown action 'jump'"},
        {"wait", "expected: wait N"},
        {"wait -1", "whole number of frames"},
        {"wait 2.5", "whole number of frames"},
        {"tap", "expected: tap NAME"},
        {"tap A B", "expected: tap NAME"},
        {"drag PlayBtn 10", "expected: drag NAME DX DY [STEPS]"},
        {"drag PlayBtn 10 x", "DX DY must be whole numbers"},
        {"drag PlayBtn 1 1 0", "STEPS must be a whole number from 1"},
        {"drag-at 1 2 3 4 5 sideways", "left, right, middle or alt"},
        {"drag-at 1 2 3 4 5 left 6", "expected: drag-at"},
        {"pinch 1 2 0", "FACTOR must be a number from 0.1 to 10"},
        {"pinch 1 2 nan", "FACTOR"},
        {"wheel 1 2 0", "not 0"},
        {"key", "expected: key CHORD"},
        {"key ctrl+", "unknown key"},
        {"key hyper+q", "unknown key"},
        {"type", "expected: type TEXT"},
        {"shot x.jpg", "must end in .png"},
        {"drop", "expected: drop PATH"},
        {"expect", "expected: expect shown|hidden"},
        {"expect visible PlayBtn", "unknown check 'visible'"},
        {"expect message", "expected: expect message TEXT"},
        {"expect text NumLbl", "expected: expect text NAME TEXT"},
        {"expect mode edit", "posing, paths, land or menu"},
        {"expect frame 3", "K/N"},
        {"expect frame 4/3", "K <= N"},
        {"expect frame 0/3", "K/N"},
        {"expect lit 0", "from 1 to 64"},
        {"expect lit", "expect lit K"},
        {"expect apart PlayBtn", "expected: expect apart"},
        {"expect playing maybe", "expect playing yes|no"},
        {"expect characters", "expect characters N"},
        {"look 1 2 0 4", "at least 1"},
        {"look 1 2 3", "expected: look X Y W H"},
    };
    for (const auto& c : cases) {
        // The bad line stands between two good ones, so the right answer is 2: neither the first
        // line nor the last, and not the 0 that means no error.
        ParsedScript p = ParseScript(std::string("wait 1\n") + c.line + "\nwait 1\n");
        EXPECT_EQ(p.errorLine, 2) << c.line;
        EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
    }
}

}  // namespace
