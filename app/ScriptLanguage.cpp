/*
 * Turns the text of a user-interface script into a list of actions and checks, running none of
 * them. ParseScript cuts the source into lines, skips blanks and comments, and splits the others
 * into a command word and the rest. A LineParser made for that one line checks the arguments and
 * fills a ScriptLine. Its methods return an empty string for success or else the reason, and the
 * first reason ends the parse. The working text is views into the source, which must stay alive
 * until ParseScript returns.
 */
#include "app/ScriptLanguage.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace zendra::app {

namespace {

// Long enough for any real session (an hour of frames), short enough that a typo cannot hang CI
// for days.
constexpr int kMaxWait = 60 * 60 * 60;
constexpr int kMaxSteps = 1000;
// Coordinates and distances run from minus this to plus this; sizes and tolerances only up to it.
constexpr int kMaxPoint = 100000;  // window points
// Limits the wheel in either direction. Wheel's message spells out 100, so change both together.
constexpr int kMaxClicks = 100;

// A '\r' is dropped only at the end, where CRLF files leave one. ParseScript trims the whole line,
// so its last word never carries it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits on blanks; a word starting with '#' ends the line.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        // Only a '#' at the start of a word begins a comment: "ok#2 # note" gives the single word
        // "ok#2".
        if (i >= s.size() || s[i] == '#') break;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Reads the whole word as a decimal number from lo to hi, both included. from_chars takes no
// leading '+', so it is removed first. Comparing `end` with the word's end refuses "12px" and
// "1.5"; an empty word or a number too large for int fails through `ec`.
std::optional<int> Int(std::string_view w, int lo, int hi) {
    int v = 0;
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<float> Float(std::string_view w) {
    // from_chars for floats is in libstdc++ 11 and later; strtof would follow the C locale.
    float v = 0.0f;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars also reads "inf" and "nan", which isfinite turns away. A NaN would otherwise pass
    // Pinch's range test, since its comparisons are false.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// One line's words into `out`; the reason on failure.
class LineParser {
public:
    // `args` must be views cut from `rest` itself, not from a copy of its text, because `expect
    // text` subtracts their pointers. `out` is held by reference and must outlive the parser.
    LineParser(std::string_view rest, std::vector<std::string_view> args, ScriptLine& out)
        : rest_(rest), args_(std::move(args)), out_(out) {}

    // Command words must match exactly, in lower case. A failing method may already have set `op`
    // or other fields of `out_`, so the line must then be dropped, as ParseScript does.
    std::string Parse(std::string_view command) {
        const std::string c(command);
        if (c == "wait") return Wait();
        if (c == "tap") return Name(ScriptOp::Tap, "tap NAME");
        if (c == "drag") return Drag();
        if (c == "drag-at") return DragAt();
        if (c == "pinch") return Pinch();
        if (c == "wheel") return Wheel();
        if (c == "key") return Key();
        if (c == "type") return Text(ScriptOp::Type, "type TEXT");
        if (c == "drop") return Path(ScriptOp::Drop, "drop PATH");
        if (c == "pick") return Path(ScriptOp::Pick, "pick PATH");
        if (c == "shot") return Shot();
        if (c == "expect") return Expect();
        if (c == "mark") {
            if (auto e = Count(2, "mark X Y"); !e.empty()) return e;
            out_.op = ScriptOp::Mark;
            return Points(0, &out_.x, &out_.y, "X Y");
        }
        if (c == "look") {
            if (auto e = Count(4, "look X Y W H"); !e.empty()) return e;
            out_.op = ScriptOp::Look;
            if (auto e = Points(0, &out_.x, &out_.y, "X Y"); !e.empty()) return e;
            auto w = Int(args_[2], 1, kMaxPoint);
            auto h = Int(args_[3], 1, kMaxPoint);
            if (!w || !h) return "look: W H must be whole numbers of window points, at least 1";
            out_.w = *w;
            out_.h = *h;
            return "";
        }
        return "unknown action '" + c + "'";
    }

private:
    std::string Count(size_t n, const char* usage) const {
        return args_.size() == n ? "" : std::string("expected: ") + usage;
    }

    std::string Wait() {
        if (auto e = Count(1, "wait N"); !e.empty()) return e;
        auto n = Int(args_[0], 0, kMaxWait);
        if (!n) return "wait: N must be a whole number of frames from 0 to " + std::to_string(kMaxWait);
        out_.op = ScriptOp::Wait;
        out_.count = *n;
        return "";
    }

    std::string Name(ScriptOp op, const char* usage, size_t at = 0) {
        if (auto e = Count(at + 1, usage); !e.empty()) return e;
        out_.op = op;
        out_.text = std::string(args_[at]);
        return "";
    }

    // The default of 10 is set first, so a missing word is no error: "drag knob 40 0" has three
    // words and Steps(3) leaves count at 10, while "drag knob 40 0 25" makes it 25.
    std::string Steps(size_t at) {
        out_.count = 10;
        if (args_.size() <= at) return "";
        auto s = Int(args_[at], 1, kMaxSteps);
        if (!s) return "STEPS must be a whole number from 1 to " + std::to_string(kMaxSteps);
        out_.count = *s;
        return "";
    }

    // The caller must have made sure that words `at` and `at + 1` exist. Both are read before
    // either is stored, so a bad second number leaves *a and *b as they were.
    std::string Points(size_t at, int* a, int* b, const char* what) {
        auto p = Int(args_[at], -kMaxPoint, kMaxPoint);
        auto q = Int(args_[at + 1], -kMaxPoint, kMaxPoint);
        if (!p || !q) return std::string(what) + " must be whole numbers of window points";
        *a = *p;
        *b = *q;
        return "";
    }

    std::string Drag() {
        if (args_.size() < 3 || args_.size() > 4) return "expected: drag NAME DX DY [STEPS]";
        out_.op = ScriptOp::Drag;
        out_.text = std::string(args_[0]);
        if (auto e = Points(1, &out_.dx, &out_.dy, "DX DY"); !e.empty()) return e;
        return Steps(3);
    }

    std::string DragAt() {
        if (args_.size() < 4 || args_.size() > 6)
            return "expected: drag-at X Y DX DY [STEPS] [left|right|middle|alt]";
        out_.op = ScriptOp::DragAt;
        if (auto e = Points(0, &out_.x, &out_.y, "X Y"); !e.empty()) return e;
        if (auto e = Points(2, &out_.dx, &out_.dy, "DX DY"); !e.empty()) return e;
        size_t next = 4;
        // A word that reads as a number from -1000 to 1000 is taken as STEPS, so 0 or -5 gets the
        // message about STEPS, not the one about buttons. Otherwise the steps stay 10: "drag-at 10
        // 20 50 0 right" gives count 10 and the right button.
        if (args_.size() > next && Int(args_[next], -kMaxSteps, kMaxSteps)) {
            if (auto e = Steps(next); !e.empty()) return e;
            ++next;
        } else {
            out_.count = 10;
        }
        if (args_.size() > next) {
            const std::string_view b = args_[next];
            if (b == "left")
                out_.button = ScriptButton::Left;
            else if (b == "right")
                out_.button = ScriptButton::Right;
            else if (b == "middle")
                out_.button = ScriptButton::Middle;
            else if (b == "alt")
                out_.button = ScriptButton::AltLeft;
            else
                return "the button must be left, right, middle or alt, not '" + std::string(b) + "'";
            ++next;
        }
        // Six words pass the size test above, but "drag-at 1 2 3 4 left right" has no STEPS, so
        // `next` stops at 5 and the sixth word is refused here.
        if (args_.size() > next) return "expected: drag-at X Y DX DY [STEPS] [left|right|middle|alt]";
        return "";
    }

    std::string Pinch() {
        if (auto e = Count(3, "pinch X Y FACTOR"); !e.empty()) return e;
        out_.op = ScriptOp::Pinch;
        if (auto e = Points(0, &out_.x, &out_.y, "X Y"); !e.empty()) return e;
        auto f = Float(args_[2]);
        // Fingers start 100 points apart; the bounds keep both on any sensible window.
        if (!f || *f < 0.1f || *f > 10.0f) return "pinch: FACTOR must be a number from 0.1 to 10";
        out_.factor = *f;
        return "";
    }

    std::string Wheel() {
        if (auto e = Count(3, "wheel X Y CLICKS"); !e.empty()) return e;
        out_.op = ScriptOp::Wheel;
        if (auto e = Points(0, &out_.x, &out_.y, "X Y"); !e.empty()) return e;
        auto n = Int(args_[2], -kMaxClicks, kMaxClicks);
        if (!n || *n == 0) return "wheel: CLICKS must be a whole number from -100 to 100, not 0";
        out_.count = *n;
        return "";
    }

    std::string Key() {
        if (args_.empty()) return "expected: key CHORD";
        out_.op = ScriptOp::Key;
        // "keypad +" is one key with a blank in its name: the chord is the rest of the line.
        std::string_view chord = rest_;
        // The search wants a blank before the '#', so "key ctrl+# # zoom" keeps the chord
        // "ctrl+#".
        if (size_t hash = chord.find(" #"); hash != std::string_view::npos) chord = chord.substr(0, hash);
        chord = Trim(chord);
        out_.text = std::string(chord);
        if (!ParseKeyChord(chord, out_.key, out_.mod)) return "unknown key '" + out_.text + "'";
        return "";
    }

    // No comment is cut here, since '#' may belong to the text: "type a # b" keeps all five
    // characters. Blanks at both ends are lost.
    std::string Text(ScriptOp op, const char* usage) {
        const std::string_view t = Trim(rest_);
        if (t.empty()) return std::string("expected: ") + usage;
        out_.op = op;
        out_.text = std::string(t);
        return "";
    }

    std::string Path(ScriptOp op, const char* usage) {
        // Paths may hold blanks: the rest of the line, up to a comment.
        std::string_view t = rest_;
        // `rest_` still starts with the blank after the command, so in "drop #1.png" the '#'
        // begins a comment and the empty path is refused; "drop a#1.png" keeps its name.
        if (size_t hash = t.find(" #"); hash != std::string_view::npos) t = t.substr(0, hash);
        t = Trim(t);
        if (t.empty()) return std::string("expected: ") + usage;
        out_.op = op;
        out_.text = std::string(t);
        return "";
    }

    std::string Shot() {
        if (auto e = Path(ScriptOp::Shot, "shot FILE.png"); !e.empty()) return e;
        const std::string& p = out_.text;
        // Five characters is the shortest name with something before ".png", and testing the size
        // first keeps the subtraction from wrapping. "a.PNG" passes too.
        if (p.size() < 5 || !IEquals(std::string_view(p).substr(p.size() - 4), ".png"))
            return "shot: the file name must end in .png";
        return "";
    }

    std::string Expect() {
        if (args_.empty())
            return "expected: expect shown|hidden|message|text|mode|frame|lit|mark|framed|apart|changed|unchanged|characters|playing ...";
        // The check's name stays in args_, so the sizes tested below count it: `expect mark X Y
        // TOL` has four words.
        const std::string_view what = args_[0];
        if (what == "shown" || what == "hidden") {
            // With the check's name gone, Name finds its argument at index 0. `what` stays valid
            // because it views the script's text, not the vector.
            args_.erase(args_.begin());
            return Name(what == "shown" ? ScriptOp::ExpectShown : ScriptOp::ExpectHidden,
                        what == "shown" ? "expect shown NAME" : "expect hidden NAME");
        }
        if (what == "message") {
            std::string_view t = Trim(rest_);
            // Trimming first puts the check's name at the start, so its length is what to skip.
            // The text runs to the end of the line, '#' included.
            t = Trim(t.substr(what.size()));
            if (t.empty()) return "expected: expect message TEXT";
            out_.op = ScriptOp::ExpectMessage;
            out_.text = std::string(t);
            return "";
        }
        if (what == "title") {
            std::string_view t = Trim(rest_);
            t = Trim(t.substr(what.size()));
            if (t.empty()) return "expected: expect title TEXT";
            out_.op = ScriptOp::ExpectTitle;
            out_.text = std::string(t);
            return "";
        }
        if (what == "text") {
            // The control's name, then its text to the end of the line (blanks included).
            if (args_.size() < 3) return "expected: expect text NAME TEXT";
            out_.op = ScriptOp::ExpectText;
            out_.text = std::string(args_[1]);
            // args_[1] points into the same text as rest_, so the difference is its offset. For
            // the rest " text ok Save all" that is 6, plus 2 makes 8, and the value becomes "Save
            // all".
            const size_t end = static_cast<size_t>(args_[1].data() - rest_.data()) + args_[1].size();
            out_.value = std::string(Trim(rest_.substr(end)));
            return "";
        }
        if (what == "mode") {
            if (args_.size() != 2) return "expected: expect mode posing|paths|land|menu";
            const std::string_view m = args_[1];
            if (m != "posing" && m != "paths" && m != "land" && m != "menu")
                return "the mode must be posing, paths, land or menu, not '" + std::string(m) + "'";
            out_.op = ScriptOp::ExpectMode;
            out_.text = std::string(m);
            return "";
        }
        if (what == "frame") {
            if (args_.size() != 2) return "expected: expect frame K/N";
            const std::string_view f = args_[1];
            const size_t slash = f.find('/');
            // "3/8" gives K 3 and N 8. Int refuses the empty half of "/8" and the "8/9" left over
            // from "3/8/9".
            auto k = slash == std::string_view::npos ? std::nullopt : Int(f.substr(0, slash), 1, 64);
            auto n = slash == std::string_view::npos ? std::nullopt : Int(f.substr(slash + 1), 1, 64);
            if (!k || !n || *k > *n)
                return "expect frame: K/N must be key frame numbers with 1 <= K <= N <= 64";
            out_.op = ScriptOp::ExpectFrame;
            out_.count = *k;
            out_.total = *n;
            return "";
        }
        if (what == "lit") {
            auto k = args_.size() == 2 ? Int(args_[1], 1, 64) : std::nullopt;
            if (!k) return "expected: expect lit K, a key frame number from 1 to 64";
            out_.op = ScriptOp::ExpectLit;
            out_.count = *k;
            return "";
        }
        if (what == "mark") {
            if (args_.size() != 4) return "expected: expect mark X Y TOL";
            out_.op = ScriptOp::ExpectMark;
            if (auto e = Points(1, &out_.x, &out_.y, "X Y"); !e.empty()) return e;
            auto tol = Int(args_[3], 0, kMaxPoint);
            if (!tol) return "expect mark: TOL must be a whole number of window points";
            out_.count = *tol;
            return "";
        }
        if (what == "framed") {
            if (args_.size() != 1) return "expected: expect framed";
            out_.op = ScriptOp::ExpectFramed;
            return "";
        }
        // The form with a number must be tried before the bare one below, which accepts a single
        // word. Three or more words fall through to that one for its usage message.
        if (what == "changed" && args_.size() == 2) {
            // A least count of pixels, for small things that move (snow).
            auto n = Int(args_[1], 1, 1 << 24);
            if (!n) return "expect changed: PIXELS must be a whole number, at least 1";
            out_.op = ScriptOp::ExpectChanged;
            out_.count = *n;
            return "";
        }
        if (what == "apart" || what == "changed" || what == "unchanged") {
            if (args_.size() != 1) return "expected: expect " + std::string(what) + (what == "changed" ? " [PIXELS]" : "");
            out_.op = what == "apart" ? ScriptOp::ExpectApart
                      : what == "changed" ? ScriptOp::ExpectChanged
                                          : ScriptOp::ExpectUnchanged;
            return "";
        }
        if (what == "characters") {
            auto n = args_.size() == 2 ? Int(args_[1], 0, 64) : std::nullopt;
            if (!n) return "expected: expect characters N (a whole number)";
            out_.op = ScriptOp::ExpectCharacters;
            out_.count = *n;
            return "";
        }
        if (what == "playing") {
            if (args_.size() != 2 || (args_[1] != "yes" && args_[1] != "no")) return "expected: expect playing yes|no";
            out_.op = ScriptOp::ExpectPlaying;
            out_.count = args_[1] == "yes" ? 1 : 0;
            return "";
        }
        return "expect: unknown check '" + std::string(what) +
               "' (shown, hidden, message, text, mode, frame, lit, mark, framed, apart, changed, unchanged, characters, playing)";
    }

    std::string_view rest_;  // the line after the command word
    std::vector<std::string_view> args_;
    ScriptLine& out_;
};

}  // namespace

// Strips leading modifiers in any order and letter case, then looks up what remains:
// "Ctrl+Shift+S" sets the ctrl and shift bits and leaves "S" for SDL. `mod` is written even on
// failure, so the result must be checked first.
bool ParseKeyChord(std::string_view chord, SDL_Keycode& key, Uint16& mod) {
    // KMOD_CTRL and its like hold the bits of both the left and the right key, so test a pressed
    // state against them with &, not for equality.
    static const struct {
        const char* name;
        Uint16 mod;
    } kMods[] = {{"ctrl", KMOD_CTRL}, {"shift", KMOD_SHIFT}, {"alt", KMOD_ALT},
                 {"cmd", KMOD_GUI},   {"gui", KMOD_GUI},     {"super", KMOD_GUI}};
    mod = KMOD_NONE;
    for (bool more = true; more;) {
        more = false;
        for (const auto& m : kMods) {
            const std::string_view n(m.name);
            // Something must follow the '+', so "ctrl++" loses only "ctrl+" and leaves "+" as the
            // key.
            if (chord.size() > n.size() + 1 && IEquals(chord.substr(0, n.size()), n) &&
                chord[n.size()] == '+') {
                mod = static_cast<Uint16>(mod | m.mod);
                chord.remove_prefix(n.size() + 1);
                more = true;
            }
        }
    }
    static const struct {
        const char* alias;
        SDL_Keycode key;
    } kAliases[] = {{"esc", SDLK_ESCAPE},
                    {"enter", SDLK_RETURN},
                    {"del", SDLK_DELETE},
                    {"plus", SDLK_PLUS},
                    {"minus", SDLK_MINUS}};
    for (const auto& a : kAliases)
        if (IEquals(chord, a.alias)) {
            key = a.key;
            return true;
        }
    if (chord.empty()) return false;
    key = SDL_GetKeyFromName(std::string(chord).c_str());
    return key != SDLK_UNKNOWN;
}

// Stops at the first bad line. `lines` then still holds the good ones before it, so a caller must
// look at `error` before using them.
ParsedScript ParseScript(std::string_view source) {
    ParsedScript out;
    // Some editors start a UTF-8 file with a byte-order mark.
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view raw = source.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines count too, so errorLine matches the number an editor shows.
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            if (end == source.size()) break;
            continue;
        }
        size_t cut = 0;
        while (cut < line.size() && line[cut] != ' ' && line[cut] != '\t') ++cut;
        const std::string_view command = line.substr(0, cut);
        const std::string_view rest = line.substr(cut);
        auto words = Words(rest);
        ScriptLine l;
        l.line = lineNo;
        const std::string error = LineParser(rest, words, l).Parse(command);
        if (!error.empty()) {
            out.errorLine = lineNo;
            out.error = error;
            return out;
        }
        out.lines.push_back(std::move(l));
        if (end == source.size()) break;
    }
    return out;
}

}  // namespace zendra::app
