/*
 * Plays a parsed script against the running editor by pushing made-up SDL events and then checking
 * what the editor shows. Load comes first; after it, BeginFrame and EndFrame are called in turn,
 * once per frame. EndFrame starts lines through Start, which either act at once or fill frames_
 * and idleFrames_. BeginFrame uses these up one frame at a time, and no further line starts until
 * both are spent, so a check sees the result of the action before it. A failure goes through Fail,
 * which drops the rest of the plan, sets over_ and leaves exit code 2.
 */
#include "app/ScriptPlayer.h"

#include "engine/Host.h"
#include "platform/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "animation/AnimsController.h"
#include "app/DesktopUi.h"
#include "app/ScriptTargets.h"
#include "app/SdlInput.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Files.h"
#include "engine/Physics.h"
#include "engine/RenderHost.h"
#include "animation/TimelineClass.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIInput.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/UIWidget.h"
#include "ui/KadresGridCtrlr.h"
#include "ui/Zoomer.h"

namespace zendra::app {

using engine::GameObject;

namespace {

constexpr SDL_TouchID kScriptTouch = 7;  // a touch screen of the script's own
// The two ids must differ, since SDL tells the fingers of one touch device apart by id alone.
constexpr SDL_FingerID kFingerA = 70001;
constexpr SDL_FingerID kFingerB = 70002;
constexpr float kPinchGap = 100.0f;  // window points between the fingers at the start
constexpr int kPinchMoves = 10;

// The event carries everything the receiver may rely on: SDL_PushEvent only queues it and does not
// move the position or buttons that SDL_GetMouseState reports. `buttons` is a mask of held buttons
// (SDL_BUTTON(b)), not a button number.
SDL_Event MouseMotion(SDL_Window* w, int x, int y, int dx, int dy, Uint32 buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(w);
    e.motion.which = 0;
    e.motion.state = buttons;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// `button` is a number such as SDL_BUTTON_LEFT, unlike the mask in MouseMotion. The click count is
// 1 for each event, so two quick taps of a script do not read as a double click through that
// field.
SDL_Event MouseButton(SDL_Window* w, bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.which = 0;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Takes positions and moves in window points and scales both by the window's size: x = 400 in a
// window 800 wide becomes 0.5, and dx = 8 becomes 0.01. The size is read anew for each event, when
// the line is planned, not when the event is pushed.
SDL_Event Finger(SDL_Window* w, Uint32 type, SDL_FingerID id, float x, float y, float dx, float dy) {
    // Start at 1 so that the divisions below have a usable divisor if SDL leaves the values
    // untouched.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kScriptTouch;
    e.tfinger.fingerId = id;
    // Normalised to the window, as SDL reports touches on a window.
    e.tfinger.x = x / static_cast<float>(ww);
    e.tfinger.y = y / static_cast<float>(wh);
    e.tfinger.dx = dx / static_cast<float>(ww);
    e.tfinger.dy = dy / static_cast<float>(wh);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(w);
    return e;
}

// The modifiers travel only in the event's mod field. For ctrl+s the S key alone goes down and up,
// with no event for Ctrl itself, so a receiver has to read keysym.mod to see the chord.
SDL_Event Key(bool down, SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // SDL looks the scancode up in the current keyboard layout, so it can differ between machines
    // while the keycode stays the same.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    return e;
}

// Cuts UTF-8 text into pieces that fit a text event, never inside a character.
std::vector<std::string> TextPieces(const std::string& text) {
    // One byte of the event's fixed buffer is kept for the closing zero.
    constexpr size_t kMax = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        // The loop below steps back while the first byte after the cut is a continuation byte
        // (10xxxxxx). With a 32-byte buffer, 30 ASCII letters and one two-byte character give n =
        // 31; byte 31 is a continuation, so n drops to 30 and the character goes whole into the
        // next piece.
        size_t n = std::min(kMax, text.size() - i);
        while (n > 0 && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) --n;
        // Only malformed text, a long run of continuation bytes, brings n down to 0. Taking one
        // byte then keeps the outer loop moving forward.
        if (n == 0) n = 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// AltLeft is the left button here; the Alt key itself is pressed and released by PlanMouseDrag.
Uint8 SdlButton(ScriptButton b) {
    switch (b) {
        case ScriptButton::AltLeft:
            break;
        case ScriptButton::Right:
            return SDL_BUTTON_RIGHT;
        case ScriptButton::Middle:
            return SDL_BUTTON_MIDDLE;
        case ScriptButton::Left:
            break;
    }
    return SDL_BUTTON_LEFT;
}

// The label of the message line: the one on the object that carries the DebugDisplay.
engine::UILabel* MessageLine() {
    engine::UILabel* found = nullptr;
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        if (found) return;
        if (go->GetComponent<DebugDisplay>()) found = go->GetComponent<engine::UILabel>();
        for (engine::Transform* c : go->transform().children()) walk(c->gameObject());
    };
    for (GameObject* r : GameObject::Roots()) walk(r);
    return found;
}

// `go` is `root` or inside it.
bool Inside(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// What a control reads: a label's text (colour marks removed), a button's caption, a field's value.
std::string ShownText(const GameObject* go) {
    if (auto* l = go->GetComponent<engine::UILabel>()) return engine::StripMarkup(l->text());
    if (auto* b = go->GetComponent<engine::UIButton>()) return b->caption;
    if (auto* f = go->GetComponent<engine::UITextInput>()) return f->value();
    return {};
}

// These words are compared with the mode a script line names, so they must stay equal to the words
// the script language accepts. The "?" is for a value outside the enum and equals none of them.
const char* ModeName(EditModes m) {
    switch (m) {
        case EditModes::AnimationEdit:
            return "posing";
        case EditModes::PathsEdit:
            return "paths";
        case EditModes::TerrainEdit:
            return "land";
        case EditModes::IsMenu:
            return "menu";
    }
    return "?";
}

}  // namespace

// Reads and parses the whole script before anything is played. On failure `error` holds a message
// that starts with the file name, and lines_ and folder_ keep their old values; file_ is set in
// any case.
bool ScriptPlayer::Load(const std::string& file, std::string& error) {
    file_ = file;
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be examined then counts
    // as missing or as not a script in the tests below.
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        error = file + ": no such script file";
        return false;
    }
    // A pipe is read to its end: `--script <(make-script)` is a script too.
    if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_fifo(status)) {
        error = file + ": not a script file (" +
                (std::filesystem::is_directory(status) ? std::string("a folder") : std::string("a device")) + ")";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // One byte more than the limit is asked for, so a script of exactly kMaxScriptBytes passes,
    // while a longer one fills the extra byte and is noticed without reading on to its end.
    std::vector<uint8_t> bytes(kMaxScriptBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A script shorter than the buffer sets both the fail and the end-of-file flag, which is the
    // normal case. Failure without end of file means that the file did not open or that reading
    // broke off.
    if (!in && !in.eof()) {
        error = file + ": cannot read the script";
        return false;
    }
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxScriptBytes) {
        // Where the cut would fall, so that the message names a line as every other does.
        const auto line = 1 + std::count(bytes.begin(), bytes.begin() + kMaxScriptBytes, '\n');
        // The shift by 20 turns bytes into MiB.
        error = file + ":" + std::to_string(line) + ": the script goes on past " +
                std::to_string(kMaxScriptBytes >> 20) + " MiB, more than any session plays";
        return false;
    }
    ParsedScript parsed =
        ParseScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (parsed.errorLine != 0) {
        error = file + ":" + std::to_string(parsed.errorLine) + ": " + parsed.error;
        return false;
    }
    lines_ = std::move(parsed.lines);
    // Empty when the script was named without a folder, such as "a.txt". Drop and Pick then leave
    // a relative path as it is, which makes it relative to the working folder.
    folder_ = std::filesystem::path(file).parent_path().string();
    return true;
}

// Planned frames may still hold file names allocated by SDL, which clearing the queue would not
// free.
ScriptPlayer::~ScriptPlayer() {
    DiscardFrames();
}

void ScriptPlayer::DiscardFrames() {
    // A dropped file's name is the receiver's to free; nobody will receive these.
    for (Frame& f : frames_)
        for (SDL_Event& e : f)
            if (e.type == SDL_DROPFILE) SDL_free(e.drop.file);
    frames_.clear();
}

// Spends one unit of the plan per call: either one idle frame, or all events of the next planned
// frame together. Events that share a Frame, such as the press and release of a tap, therefore
// reach SDL's queue in the same call.
void ScriptPlayer::BeginFrame(SDL_Window*) {
    if (over_) return;
    if (idleFrames_ > 0) {
        --idleFrames_;
        return;
    }
    if (frames_.empty()) return;
    Frame frame = std::move(frames_.front());
    // From here on the frame is no longer in frames_, so DiscardFrames cannot reach its events and
    // the refusal path below has to free their file names itself.
    frames_.pop_front();
    for (size_t i = 0; i < frame.size(); ++i) {
        // SDL returns 1 for a queued event, 0 for one a filter dropped and a negative number for
        // an error; only the error ends the script.
        if (SDL_PushEvent(&frame[i]) >= 0) continue;
        // Events before i are already in SDL's queue and their strings now belong to the receiver.
        // Only those from i on are still ours to free.
        for (size_t j = i; j < frame.size(); ++j)
            if (frame[j].type == SDL_DROPFILE) SDL_free(frame[j].drop.file);
        if (running_) Fail(*running_, std::string("SDL refused an event: ") + SDL_GetError());
        break;
    }
}

// Returns true while the session goes on and false once it is over, whether finished or failed;
// exitCode_ tells the two apart. Lines that plan nothing, such as checks, marks and shots, run one
// after another within a single call, until one plans frames or idles.
bool ScriptPlayer::EndFrame(SDL_Window* window, const ShotWriter& shot) {
    if (over_) return false;
    // The line in progress still has frames to play, so the next one must wait. After a tap, which
    // plans one frame, BeginFrame empties the queue and the EndFrame that follows starts the next
    // line.
    if (!frames_.empty() || idleFrames_ > 0) return true;
    running_ = nullptr;
    while (next_ < lines_.size()) {
        // The reference and the pointer kept in running_ point into lines_, so lines_ must not
        // change while a script plays.
        const ScriptLine& l = lines_[next_++];
        if (!Start(l, window, shot)) return false;
        if (!frames_.empty() || idleFrames_ > 0) {
            // Kept so that a refused event or a closed editor can be reported against the line
            // whose frames are being played.
            running_ = &l;
            return true;
        }
    }
    over_ = true;
    return false;
}

// For an editor that closes before the script is done. The blame falls on the line in progress, or
// else on the next one to run; if no line is left, the session counts as finished and the exit
// code is not touched.
void ScriptPlayer::Interrupted() {
    if (over_) return;
    if (running_)
        Fail(*running_, "the editor closed before this line ended");
    else if (next_ < lines_.size())
        Fail(lines_[next_], "the editor closed before this line ran");
    else
        over_ = true;
}

// Ends the session: reports "file:line: reason" on stderr and drops the whole plan. It returns
// false every time, so that callers can write `return Fail(...)`.
bool ScriptPlayer::Fail(const ScriptLine& l, const std::string& reason) {
    std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), l.line, reason.c_str());
    exitCode_ = 2;
    over_ = true;
    idleFrames_ = 0;
    DiscardFrames();
    return false;
}

// Points run from 0 to the size less one: in a window of 800 x 600 the point 799 599 is inside and
// 800 0 is not. A point outside ends the script through Fail.
bool ScriptPlayer::InWindow(const ScriptLine& l, SDL_Window* window, int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (x >= 0 && y >= 0 && x < w && y < h) return true;
    return Fail(l, "the point " + std::to_string(x) + " " + std::to_string(y) + " is outside the window (" +
                       std::to_string(w) + " x " + std::to_string(h) + ")");
}

// Turns a name into the window point to press, and proves first that a press there would reach the
// named object. When it returns false, Fail has already ended the session and x and y must not be
// used.
bool ScriptPlayer::PointOf(const ScriptLine& l, const std::string& name, SDL_Window* window, int& x, int& y) {
    ScriptTarget t;
    std::string detail;
    switch (FindScriptTarget(name, t, detail)) {
        case TargetLookup::Unknown:
        case TargetLookup::Ambiguous:
            return Fail(l, detail);
        case TargetLookup::Hidden:
            return Fail(l, name + " is hidden" + (detail != name ? " (" + detail + ")" : ""));
        case TargetLookup::Shown:
            break;
    }
    // Rounded to whole points before the tests below, because mouse events carry integers. The hit
    // test then uses the very point that will be pressed and not the exact centre.
    const engine::Vec2 p = SdlInput::ToWindow(t.screen);
    x = static_cast<int>(std::lround(p.x));
    y = static_cast<int>(std::lround(p.y));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (!t.inFront || x < 0 || y < 0 || x >= w || y >= h) return Fail(l, name + " is off the screen");
    // A finger on that point reaches whatever the pointer path picks there; unless that is the
    // target or inside it, say so rather than tap something else.
    const engine::Vec2 at = SdlInput::ToScreen(static_cast<float>(x), static_cast<float>(y));
    // The topmost widget at the point, or null. It decides which of two ways is taken: a widget
    // target must receive the press itself, while a scene object must have no widget over it and
    // be what PickAt finds.
    const engine::UIWidget* top = engine::UIInput::HitTest(at);
    // A character's number is drawn as a label but pressed as a handle: with no widget taking
    // the press there, the scene's pick decides, as it does for a finger.
    const bool pressedAsHandle = !top && t.object->GetComponent<engine::Collider>();
    if (t.object->GetComponent<engine::UIWidget>() && !pressedAsHandle) {
        if (!top) return Fail(l, name + " takes no taps (nothing under it does)");
        // A press on a child, such as the caption inside a button, counts as a press on the
        // target.
        if (!Inside(top->gameObject(), t.object))
            return Fail(l, name + ": a tap there lands on " + ObjectPath(top->gameObject()));
        return true;
    }
    if (top) return Fail(l, name + " is covered by " + ObjectPath(top->gameObject()));
    const GameObject* hit = engine::Input::PickAt(at);
    if (!hit) return Fail(l, name + " takes no taps (no handle or collider of it is under the point)");
    if (!Inside(hit, t.object)) return Fail(l, name + ": a tap there lands on " + ObjectPath(hit));
    return true;
}

// Plans steps + 2 frames: the press, one frame per move, and the release. With zero steps the loop
// does not run, and press and release fall on the same point.
void ScriptPlayer::PlanMouseDrag(SDL_Window* w, int x, int y, int dx, int dy, int steps,
                                 ScriptButton button) {
    const Uint8 b = SdlButton(button);
    const bool alt = button == ScriptButton::AltLeft;
    // A real mouse arrives at the point before it presses; Alt goes down before the button.
    Frame press{MouseMotion(w, x, y, 0, 0, 0), MouseButton(w, true, b, x, y)};
    if (alt) press.insert(press.begin(), Key(true, SDLK_LALT, KMOD_LALT));
    frames_.push_back(std::move(press));
    int px = x, py = y;
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start and not from the one before, so rounding does
        // not add up and the last lands exactly on x + dx. For dx = 25 in 10 steps the offsets are
        // 3, 5, 8, 10 and so on to 25, and the relative moves 3, 2, 3, 2.
        const int nx = x + static_cast<int>(std::lround(static_cast<double>(dx) * i / steps));
        const int ny = y + static_cast<int>(std::lround(static_cast<double>(dy) * i / steps));
        frames_.push_back({MouseMotion(w, nx, ny, nx - px, ny - py, SDL_BUTTON(b))});
        px = nx;
        py = ny;
    }
    Frame release{MouseButton(w, false, b, px, py)};
    // Alt comes up after the button, so the release still happens with Alt held.
    if (alt) release.push_back(Key(false, SDLK_LALT, KMOD_NONE));
    frames_.push_back(std::move(release));
}

// Plans 12 frames: both fingers down, ten moves, both up. The fingers lie on a level line through
// (x, y) and move by equal and opposite amounts, so the middle stays in place and only the
// distance changes.
void ScriptPlayer::PlanPinch(SDL_Window* w, int x, int y, float factor) {
    const float cx = static_cast<float>(x), cy = static_cast<float>(y);
    // `side` is -1 for the left finger and 1 for the right; each stands half the gap from the
    // middle.
    auto at = [&](float gap, float side) { return cx + side * gap * 0.5f; };
    frames_.push_back({Finger(w, SDL_FINGERDOWN, kFingerA, at(kPinchGap, -1), cy, 0, 0),
                       Finger(w, SDL_FINGERDOWN, kFingerB, at(kPinchGap, 1), cy, 0, 0)});
    float gap = kPinchGap;
    for (int i = 1; i <= kPinchMoves; ++i) {
        // The gap changes evenly from 100 to 100 * factor. Factor 2 gives 110, 120 ... 200, so
        // each finger moves 5 points a frame outwards; factor 0.5 gives 95, 90 ... 50, with d =
        // -2.5, so they close.
        const float next = kPinchGap * (1.0f + (factor - 1.0f) * static_cast<float>(i) / kPinchMoves);
        const float d = (next - gap) * 0.5f;
        frames_.push_back({Finger(w, SDL_FINGERMOTION, kFingerA, at(next, -1), cy, -d, 0),
                           Finger(w, SDL_FINGERMOTION, kFingerB, at(next, 1), cy, d, 0)});
        gap = next;
    }
    frames_.push_back({Finger(w, SDL_FINGERUP, kFingerA, at(gap, -1), cy, 0, 0),
                       Finger(w, SDL_FINGERUP, kFingerB, at(gap, 1), cy, 0, 0)});
}

// Reads the box as three bytes per pixel. Success guarantees exactly w * h * 3 bytes, and Check
// relies on it when it compares two readings of one box index by index. On failure `rgb` is left
// as it was.
bool ScriptPlayer::ReadBox(const Look& box, std::vector<uint8_t>& rgb) {
    engine::PixelImage img;
    if (!engine::RenderHost::current ||
        !engine::RenderHost::current->ReadPixels(nullptr, box.x, box.y, box.w, box.h, 3, img) ||
        img.pixels.size() != static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 3)
        return false;
    rgb = std::move(img.pixels);
    return true;
}

// Tests one expect line against the editor's present state, without waiting or trying again. On
// false, `reason` says what was found and what was expected, and Start passes it to Fail.
bool ScriptPlayer::Check(const ScriptLine& l, std::string& reason) const {
    switch (l.op) {
        case ScriptOp::ExpectShown:
        case ScriptOp::ExpectHidden: {
            ScriptTarget t;
            std::string detail;
            const TargetLookup r = FindScriptTarget(l.text, t, detail);
            // An unknown or ambiguous name fails `expect hidden` as well; otherwise a misspelt
            // name would pass as hidden.
            if (r == TargetLookup::Unknown || r == TargetLookup::Ambiguous) {
                reason = detail;
                return false;
            }
            const bool shown = r == TargetLookup::Shown;
            if (shown == (l.op == ScriptOp::ExpectShown)) return true;
            reason = l.text + (shown ? " is shown" : " is hidden") +
                     (!shown && detail != l.text ? " (" + detail + ")" : "");
            return false;
        }
        case ScriptOp::ExpectMessage: {
            engine::UILabel* line = MessageLine();
            if (!line) {
                reason = "the editor has no message line";
                return false;
            }
            const std::string text = engine::StripMarkup(line->text());
            if (!line->isActiveAndEnabled() || text.empty()) {
                reason = "the message line is empty, expected \"" + l.text + "\"";
                return false;
            }
            // Part of the message is enough here, while the window title below has to match in
            // full.
            if (text.find(l.text) != std::string::npos) return true;
            reason = "the message line says \"" + text + "\", expected \"" + l.text + "\"";
            return false;
        }
        case ScriptOp::ExpectTitle: {
            const std::string title = DesktopUi::Title();
            if (title == l.text) return true;
            reason = "the window title is \"" + title + "\", expected \"" + l.text + "\"";
            return false;
        }
        case ScriptOp::ExpectText: {
            ScriptTarget t;
            std::string detail;
            const TargetLookup r = FindScriptTarget(l.text, t, detail);
            if (r != TargetLookup::Shown) {
                reason = r == TargetLookup::Hidden ? l.text + " is hidden (" + detail + ")" : detail;
                return false;
            }
            const std::string text = ShownText(t.object);
            if (text == l.value) return true;
            reason = l.text + " shows \"" + text + "\", expected \"" + l.value + "\"";
            return false;
        }
        case ScriptOp::ExpectMode: {
            const std::string mode = ModeName(SM::EditMode);
            if (mode == l.text) return true;
            reason = "the mode is " + mode + ", expected " + l.text;
            return false;
        }
        case ScriptOp::ExpectFrame: {
            AnimsController* c = SM::CurrAnimController();
            if (!c) {
                reason = "there is no active character";
                return false;
            }
            // CurrFrameNum counts from 0 and the script from 1, so the first of 12 frames is
            // compared as 1/12.
            const int k = c->CurrFrameNum() + 1, n = c->CurrAnimFramesCount();
            if (k == l.count && n == l.total) return true;
            reason = "the frame is " + std::to_string(k) + "/" + std::to_string(n) + ", expected " +
                     std::to_string(l.count) + "/" + std::to_string(l.total);
            return false;
        }
        case ScriptOp::ExpectLit: {
            ScriptTarget t;
            std::string detail;
            const TargetLookup r = FindScriptTarget("FramesStrip", t, detail);
            const KadresGridCtrlr* strip = r == TargetLookup::Shown ? t.object->GetComponent<KadresGridCtrlr>() : nullptr;
            if (!strip) {
                reason = "the frames strip is not shown";
                return false;
            }
            const std::vector<int> lit = strip->LitFrames();
            const std::string cell = "Frame_" + std::to_string(l.count);
            // Exactly one lit cell is wanted, so the right cell lit together with another fails
            // too. The second lookup reuses `t` and `detail`, and `detail` then explains why the
            // cell is not shown.
            if (lit.size() == 1 && lit[0] == l.count) {
                if (FindScriptTarget(cell, t, detail) == TargetLookup::Shown) return true;
                reason = cell + " is lit but not shown (" + detail + ")";
                return false;
            }
            std::string list;
            for (int k : lit) list += (list.empty() ? "Frame_" : ", Frame_") + std::to_string(k);
            reason = (lit.empty() ? std::string("no strip cell is lit") : "the lit strip cells are " + list) +
                     ", expected " + cell;
            return false;
        }
        case ScriptOp::ExpectMark: {
            engine::Camera* cam = engine::Camera::main();
            if (!mark_ || !cam) {
                reason = "no ground point is marked";
                return false;
            }
            // The mark is a point in the world, so after the camera has moved it is projected anew
            // and compared with where the script expects to see it.
            const engine::Vec3 s = cam->WorldToScreenPoint(*mark_);
            const engine::Vec2 at = SdlInput::ToWindow(engine::Vec2(s.x, s.y));
            const float off = glm::length(at - engine::Vec2(static_cast<float>(l.x), static_cast<float>(l.y)));
            // The distance is a straight line: 3 points across and 4 down is 5 off, which passes
            // with a tolerance of 5. A z of zero or less means the point is not in front of the
            // camera, where x and y say nothing useful.
            if (s.z > 0.0f && off <= static_cast<float>(l.count)) return true;
            char buf[160];
            std::snprintf(buf, sizeof buf, "the marked point is seen at %.1f %.1f, %.1f points from %d %d", at.x, at.y,
                          off, l.x, l.y);
            reason = buf;
            return false;
        }
        case ScriptOp::ExpectFramed: {
            AnimsController* c = SM::CurrAnimController();
            engine::Camera* cam = engine::Camera::main();
            if (!c || !cam) {
                reason = "there is no active character";
                return false;
            }
            // Every corner of the character's box inside the middle third, in screen pixels.
            const engine::Bounds box = zoomer::CharacterBox(*c);
            const engine::Vec2 size = cam->PixelSize();
            // The three low bits of i choose the corner: bit 0 takes max or min x, bit 1 y and bit
            // 2 z. So i = 5 is max x, min y, max z.
            for (int i = 0; i < 8; ++i) {
                const engine::Vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                          (i & 4) ? box.max.z : box.min.z);
                const engine::Vec3 s = cam->WorldToScreenPoint(corner);
                // In a picture of 1200 x 900 each corner must fall within 400 to 800 across and
                // 300 to 600 up, edges included. The first corner that does not is reported.
                if (s.z > 0.0f && s.x >= size.x / 3 && s.x <= size.x * 2 / 3 && s.y >= size.y / 3 &&
                    s.y <= size.y * 2 / 3)
                    continue;
                char buf[160];
                // Screen y runs upwards here, so it is turned over to be reported from the top, as
                // script points are.
                std::snprintf(buf, sizeof buf, "the character's box reaches %.0f %.0f, outside the middle third of %.0fx%.0f",
                              s.x, size.y - s.y, size.x, size.y);
                reason = buf;
                return false;
            }
            return true;
        }
        case ScriptOp::ExpectChanged:
        case ScriptOp::ExpectUnchanged: {
            std::vector<uint8_t> now;
            if (!look_ || !ReadBox(*look_, now)) {
                reason = look_ ? "the frame could not be read back" : "no box was looked at (look X Y W H first)";
                return false;
            }
            // A pixel has changed when a channel moved by more than rounding and dithering do.
            constexpr int kChannelSlack = 12;
            size_t changed = 0;
            for (size_t i = 0; i + 2 < now.size(); i += 3)
                for (size_t k = 0; k < 3; ++k)
                    if (std::abs(int{now[i + k]} - int{look_->rgb[i + k]}) > kChannelSlack) {
                        ++changed;
                        break;
                    }
            const size_t pixels = now.size() / 3;
            // Changed: at least 0.2 % of the box (a foot lifted in a box round two characters);
            // unchanged: at most 0.05 %.
            const bool isChanged = l.count > 0 ? changed >= static_cast<size_t>(l.count) : changed * 500 >= pixels && changed >= 4;
            // In the same 5000 pixels at most 2 may differ. From 3 to 9 neither expectation holds,
            // so a borderline picture passes as neither changed nor unchanged.
            const bool isSame = changed * 2000 <= pixels;
            if (l.op == ScriptOp::ExpectChanged ? isChanged : isSame) return true;
            char buf[160];
            // The temporary string behind c_str() lives until the end of this whole statement, so
            // snprintf can still read it.
            std::snprintf(buf, sizeof buf, "%zu of the box's %zu pixels changed, expected %s", changed, pixels,
                          l.op == ScriptOp::ExpectUnchanged ? "at most 0.05 %"
                          : l.count > 0                     ? ("at least " + std::to_string(l.count)).c_str()
                                                            : "at least 0.2 %");
            reason = buf;
            return false;
        }
        case ScriptOp::ExpectCharacters: {
            // Removed characters wait, switched off, for reuse: the roster counts those in the scene.
            if (SM::ValidCharsCount == l.count) return true;
            reason = "the scene holds " + std::to_string(SM::ValidCharsCount) + " characters, expected " +
                     std::to_string(l.count);
            return false;
        }
        case ScriptOp::ExpectPlaying: {
            // For this op count is a yes or no: any value but 0 means the scene should play.
            if (TimelineClass::Play == (l.count != 0)) return true;
            reason = TimelineClass::Play ? "the scene plays" : "the scene stands still";
            return false;
        }
        case ScriptOp::ExpectApart: {
            const std::vector<std::string> overlaps = Overlaps();
            if (overlaps.empty()) return true;
            reason = std::to_string(overlaps.size()) + (overlaps.size() == 1 ? " overlap: " : " overlaps: ");
            for (size_t i = 0; i < overlaps.size(); ++i) reason += (i ? "; " : "") + overlaps[i];
            return false;
        }
        // Operations without a case here count as met, so a new expect operation needs its own
        // case as well as its place in the list in Start.
        default:
            return true;
    }
}

// Carries out one line or plans its frames; false means that Fail has ended the session. Names and
// points are checked now, against the editor as it stands before the line's first event is pushed.
bool ScriptPlayer::Start(const ScriptLine& l, SDL_Window* w, const ShotWriter& shot) {
    switch (l.op) {
        case ScriptOp::Wait:
            idleFrames_ = l.count;
            return true;
        case ScriptOp::Tap: {
            int x = 0, y = 0;
            if (!PointOf(l, l.text, w, x, y)) return false;
            // The pointer is moved to the point first, then pressed and released there, all in one
            // frame.
            frames_.push_back({MouseMotion(w, x, y, 0, 0, 0), MouseButton(w, true, SDL_BUTTON_LEFT, x, y),
                               MouseButton(w, false, SDL_BUTTON_LEFT, x, y)});
            return true;
        }
        case ScriptOp::Drag: {
            int x = 0, y = 0;
            if (!PointOf(l, l.text, w, x, y)) return false;
            PlanMouseDrag(w, x, y, l.dx, l.dy, l.count, ScriptButton::Left);
            return true;
        }
        case ScriptOp::DragAt:
            if (!InWindow(l, w, l.x, l.y)) return false;
            PlanMouseDrag(w, l.x, l.y, l.dx, l.dy, l.count, l.button);
            return true;
        case ScriptOp::Pinch:
            if (!InWindow(l, w, l.x, l.y)) return false;
            PlanPinch(w, l.x, l.y, l.factor);
            return true;
        case ScriptOp::Wheel: {
            if (!InWindow(l, w, l.x, l.y)) return false;
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = SDL_GetWindowID(w);
            e.wheel.which = 0;
            e.wheel.y = l.count;
            // Both the whole and the precise amount are filled in, so a receiver gets the same
            // turn from either field.
            e.wheel.preciseY = static_cast<float>(l.count);
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            e.wheel.mouseX = l.x;
            e.wheel.mouseY = l.y;
            frames_.push_back({MouseMotion(w, l.x, l.y, 0, 0, 0), e});
            return true;
        }
        case ScriptOp::Key:
            frames_.push_back({Key(true, l.key, l.mod), Key(false, l.key, l.mod)});
            return true;
        case ScriptOp::Type: {
            // Typing with no field chosen goes nowhere; a script that means to type says where.
            if (!engine::UIInput::focused())
                return Fail(l, "no text field has the keyboard focus (tap one first)");
            Frame f;
            // All pieces go into one frame and arrive in order, so a long text is entered whole
            // before the next line starts. Empty text still plans a frame, with no events in it.
            for (const std::string& piece : TextPieces(l.text)) {
                SDL_Event e{};
                e.type = SDL_TEXTINPUT;
                e.text.windowID = SDL_GetWindowID(w);
                SDL_strlcpy(e.text.text, piece.c_str(), sizeof(e.text.text));
                f.push_back(e);
            }
            frames_.push_back(std::move(f));
            return true;
        }
        case ScriptOp::Drop: {
            std::filesystem::path p(l.text);
            if (p.is_relative() && !folder_.empty()) p = std::filesystem::path(folder_) / p;
            SDL_Event begin{}, drop{}, end{};
            begin.type = SDL_DROPBEGIN;
            drop.type = SDL_DROPFILE;
            end.type = SDL_DROPCOMPLETE;
            begin.drop.windowID = drop.drop.windowID = end.drop.windowID = SDL_GetWindowID(w);
            // SDL hands the receiver a string of its own to free, as for a real drop.
            drop.drop.file = SDL_strdup(p.string().c_str());
            frames_.push_back({begin, drop, end});
            return true;
        }
        case ScriptOp::Shot: {
            std::string error;
            // The writer is called at once and no frame is planned. The path is passed on as
            // written and not joined to the script's folder, unlike for drop and pick.
            if (!shot || !shot(l.text, error))
                return Fail(l, "cannot save the shot " + l.text + ": " + error);
            return true;
        }
        case ScriptOp::Pick: {
            // The user's choice in the desktop's file chooser, which a script cannot reach.
            auto* host = dynamic_cast<platform::DesktopHost*>(engine::Host::current);
            if (!host) return Fail(l, "no desktop host to answer the file chooser");
            std::filesystem::path p(l.text);
            if (p.is_relative() && !folder_.empty()) p = std::filesystem::path(folder_) / p;
            // The path is captured by value, so the answer does not depend on this local variable
            // after Start returns. The question put to the chooser is ignored: whatever is asked,
            // the same path is picked.
            const platform::DesktopHost::Chooser answer = [path = p.string()](const std::string&) {
                return platform::FileChooser::Result{platform::FileChooser::Outcome::Picked, path, "script"};
            };
            // One answer serves both choosers until another pick line sets a new one. The last
            // argument runs a job right away on the calling thread.
            host->SetChoosers(answer, answer, [](std::function<void()> job) { job(); });
            return true;
        }
        case ScriptOp::Look: {
            // The second corner tested is the last point inside the box, so a box that ends
            // exactly at the window's edge is accepted: x = 700 with w = 100 fits a window 800
            // wide.
            if (!InWindow(l, w, l.x, l.y) || !InWindow(l, w, l.x + l.w - 1, l.y + l.h - 1)) return false;
            const engine::Vec2 a = SdlInput::ToScreen(static_cast<float>(l.x), static_cast<float>(l.y));
            const engine::Vec2 b = SdlInput::ToScreen(static_cast<float>(l.x + l.w), static_cast<float>(l.y + l.h));
            Look box;
            // Window points become screen units, whose scale and y direction can differ. Taking
            // the smaller coordinate as origin and the absolute difference as size works whichever
            // way the axis runs, and the floor of 1 keeps the box from being empty.
            box.x = static_cast<int>(std::lround(std::min(a.x, b.x)));
            box.y = static_cast<int>(std::lround(std::min(a.y, b.y)));
            box.w = std::max(1, static_cast<int>(std::lround(std::fabs(b.x - a.x))));
            box.h = std::max(1, static_cast<int>(std::lround(std::fabs(b.y - a.y))));
            if (!ReadBox(box, box.rgb)) return Fail(l, "the frame could not be read back");
            // Box and picture are stored together, and the changed and unchanged checks read this
            // same box again. They do not replace it, so several checks can compare with one look.
            look_ = std::move(box);
            return true;
        }
        case ScriptOp::Mark: {
            if (!InWindow(l, w, l.x, l.y)) return false;
            engine::Camera* cam = engine::Camera::main();
            engine::RaycastHit hit;
            const engine::Vec2 at = SdlInput::ToScreen(static_cast<float>(l.x), static_cast<float>(l.y));
            // Only colliders in the ground mask and within 1000 world units count, so a character
            // standing in front does not catch the ray.
            if (!cam || !engine::Physics::Raycast(cam->ScreenPointToRay(at), hit, 1000.0f, engine::Physics::kGroundMask))
                return Fail(l, "there is no ground under " + std::to_string(l.x) + " " + std::to_string(l.y));
            mark_ = hit.point;
            return true;
        }
        case ScriptOp::ExpectShown:
        case ScriptOp::ExpectHidden:
        case ScriptOp::ExpectMessage:
        case ScriptOp::ExpectTitle:
        case ScriptOp::ExpectText:
        case ScriptOp::ExpectMode:
        case ScriptOp::ExpectMark:
        case ScriptOp::ExpectFramed:
        case ScriptOp::ExpectLit:
        case ScriptOp::ExpectApart:
        case ScriptOp::ExpectChanged:
        case ScriptOp::ExpectUnchanged:
        case ScriptOp::ExpectCharacters:
        case ScriptOp::ExpectPlaying:
        case ScriptOp::ExpectFrame: {
            std::string reason;
            if (!Check(l, reason)) return Fail(l, reason);
            return true;
        }
    }
    // Every operation has a case that returns. With no default in the switch, compilers that check
    // enum switches can warn when a new operation is not handled here.
    return true;
}

}  // namespace zendra::app
