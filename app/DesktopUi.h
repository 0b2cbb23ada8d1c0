#pragma once
// What a desktop editor adds on top of the touch interface: tooltips after a short hover, the F1
// overlay of the keyboard shortcuts, the window title with the scene's name and an unsaved mark,
// a guarded quit, and frame pacing that draws nothing while nothing changes.

#include <SDL.h>

#include <string>

#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace zendra::app {

class DesktopUi {
public:
    static constexpr float kHoverSeconds = 0.6f;  // rest before a tooltip shows

    // Builds the tooltip label and the shortcuts overlay under `uiRoot`, and gives every
    // tooltip the key of its control.
    static void Build(engine::GameObject* uiRoot);
    // Mouse moved to a screen point (pixels, y up) at `now` seconds: a shown tooltip goes.
    static void MouseMoved(const engine::Vec2& screen, float now);
    static void MousePressed();
    // Once per frame: a tooltip over the control the mouse rests on.
    static void Update(float now);
    static void ToggleShortcuts();
    static bool ShortcutsShown();
    // "Zendra - Scene_00 *" while anything is unsaved.
    static std::string Title();
    // Ends the loop once unsaved work was saved or discarded (at once when there is none).
    static void RequestQuit(bool& running);
    // Whether the next frame must be drawn: input, playback, recording, routines, messages and
    // the second after any of them.
    static bool NeedsFrame(float now);
    static void NoteActivity(float now);
    static void Reset();

    static engine::UILabel* tooltip();
    static engine::GameObject* overlay();
};

}  // namespace zendra::app
