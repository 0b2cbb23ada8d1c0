#pragma once
// The desktop keyboard shortcuts. Each key calls the same operation as its button; the table is
// the one place to wire a key, so an operation that arrives later is one line here.

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace zendra::app {

struct Shortcut {
    SDL_Keycode key;
    bool ctrl;          // Ctrl (or Cmd) must be held
    bool repeats;       // held keys repeat the action
    std::string name;   // what the key does, for help texts and logs
    std::function<void()> action;  // empty: not wired yet
    bool shift = false;  // Shift must be held too (without it the key matches with or without Shift)
};

class Shortcuts {
public:
    // Space play/pause, Left/Right previous/next key frame, Ctrl+S save the scene, Ctrl+Z undo the
    // last pose change (again and again), Ctrl+Shift+Z and Ctrl+Y redo.
    static std::vector<Shortcut>& Table();
    // Runs the action of a key press; true when a shortcut took the key.
    static bool HandleKey(SDL_Keycode key, Uint16 mod, bool repeat);
    // Replaces the action of the named shortcut (false when there is none of that name).
    static bool Wire(const std::string& name, std::function<void()> action);
    static void Reset();
};

}  // namespace zendra::app
