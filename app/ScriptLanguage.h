#pragma once
// The language of scripted editor sessions: one action per line, read whole before anything runs
// so that a typo on the last line is found before the first tap. Points and moves are window
// points from the top left (SDL's own units; on a standard screen they are the pixels of a shot),
// so positive DY is down the screen. Names are resolved when their line runs (ScriptTargets.h).
//
//   wait N                      render N frames (1/60 s each)
//   tap NAME                    press and release on NAME within one frame
//   drag NAME DX DY [STEPS]     press on NAME, STEPS equal moves (default 10), release
//   drag-at X Y DX DY [STEPS] [left|right|middle|alt]   (alt: Alt held with the left button)
//   pinch X Y FACTOR            two fingers about (X, Y) spread (FACTOR > 1) or close
//   wheel X Y CLICKS            mouse wheel notches at (X, Y), positive away from the user
//   key CHORD                   space, ctrl+s, left, return, shift+ctrl+z ...
//   type TEXT                   TEXT (to the end of the line) into the focused field
//   drop PATH                   a file dropped on the window (relative to the script's folder)
//   pick PATH                   the answer of every later file chooser (relative, as for drop)
//   shot FILE.png               the window's picture (relative to the working folder)
//   expect shown NAME | expect hidden NAME | expect message TEXT | expect title TEXT
//   expect mode posing|paths|land|menu | expect frame K/N
//   expect lit K                the frames strip lights one cell, Frame_K, and it is shown
//   mark X Y                    remember the ground point under (X, Y)
//   expect mark X Y TOL         the marked ground point is seen within TOL points of (X, Y)
//   expect framed               the active character's box is in the middle third of the window
//   expect apart                no two shown controls lie over each other, no control over a handle
//   look X Y W H                remember the window's picture in that box (window points)
//   expect changed [PIXELS] | expect unchanged   the box of the last `look` shows another picture
//                               (at least PIXELS pixels moved, when given), or the same
//   expect characters N         the scene holds N characters
//   expect playing yes|no       the scene plays (or stands still)
//
// A line whose first non-blank character is '#' is a comment; so is the rest of a line after a
// " #" in the actions with fixed arguments (type and expect message take the whole line).

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace zendra::app {

enum class ScriptOp {
    Wait,
    Tap,
    Drag,
    DragAt,
    Pinch,
    Wheel,
    Key,
    Type,
    Drop,
    Pick,
    Shot,
    ExpectShown,
    ExpectHidden,
    ExpectMessage,
    ExpectTitle,
    ExpectText,
    ExpectMode,
    ExpectFrame,
    ExpectLit,
    Mark,
    ExpectMark,
    ExpectFramed,
    ExpectApart,
    Look,
    ExpectChanged,
    ExpectUnchanged,
    ExpectCharacters,
    ExpectPlaying,
};

enum class ScriptButton { Left, Right, Middle, AltLeft };

struct ScriptLine {
    int line = 0;  // 1-based line of the file
    ScriptOp op = ScriptOp::Wait;
    std::string text;     // name, text, path or mode ("posing", "paths", "land", "menu")
    std::string value;    // expect text: the text the named control shows
    int x = 0, y = 0;     // window points, top left origin
    int dx = 0, dy = 0;   // window points, y down
    float factor = 1.0f;  // pinch: final finger distance / first
    int count = 0;        // wait: frames; drag: moves; wheel: notches; expect frame, lit: K (1-based);
                          // expect mark: the tolerance, window points
    int total = 0;        // expect frame: N
    int w = 0, h = 0;     // look: the box's size, window points
    ScriptButton button = ScriptButton::Left;
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint16 mod = KMOD_NONE;
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    int errorLine = 0;  // 0: no error
    std::string error;
};

// Parses a whole script; on the first bad line it stops with that line and the reason.
ParsedScript ParseScript(std::string_view source);

// "ctrl+s", "space", "shift+ctrl+z", "keypad +": a key and its modifiers; false for an unknown key.
bool ParseKeyChord(std::string_view chord, SDL_Keycode& key, Uint16& mod);

}  // namespace zendra::app
