#pragma once
// The desktop keyboard shortcuts, made from the control table's keys (ui/ViewRules). Most keys
// press the button of their row (found by its name, through the tap router, so a key does nothing
// while that button is hidden or covered); the F1 overlay and the README's key table list them.

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace zendra::app {

struct Shortcut {
    SDL_Keycode key;
    bool ctrl;          // Ctrl (or Cmd) must be held
    bool shift;         // Shift must be held
    bool repeats;       // held keys repeat the action
    std::string name;   // what the key does, for help texts and logs
    std::string label;  // the keys as the user reads them ("Ctrl+S")
    std::string control;           // the button it presses; empty: `action` only
    std::function<void()> action;  // run instead of pressing `control` when set
};

class Shortcuts {
public:
    static std::vector<Shortcut>& Table();
    // Runs the action of a key press; true when a shortcut took the key.
    static bool HandleKey(SDL_Keycode key, Uint16 mod, bool repeat);
    // Replaces the action of the named shortcut (false when there is none of that name).
    static bool Wire(const std::string& name, std::function<void()> action);
    // Taps the shown control of that name at its centre; false when none is shown.
    static bool PressControl(const std::string& name);
    // "Name   label" lines for the overlay.
    static std::string HelpText();
    static void Reset();
};

}  // namespace zendra::app
