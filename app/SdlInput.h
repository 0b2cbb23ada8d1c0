#pragma once
// Turns SDL's events into the engine's input: mouse buttons, fingers, the wheel and keys. The
// mouse follows the desktop touch simulation: the left button is one finger, a right- or
// middle-button drag a two-finger pan, the wheel a pinch, and Alt with the left button turns the
// view wherever the drag starts. Positions become drawable pixels with
// the origin at the bottom left (SDL's are window points from the top left).

#include <SDL.h>

#include <map>

#include "engine/MathUtil.h"

namespace zendra::app {

class SdlInput {
public:
    // Window size in SDL points and drawable size in pixels (they differ on high-DPI screens).
    static void SetGeometry(int windowW, int windowH, int drawableW, int drawableH);
    static void UpdateGeometry(SDL_Window* window);

    // One event; false when it asks the app to quit.
    static bool Handle(const SDL_Event& e);

    // Window point (top left origin) to drawable pixel (bottom left origin).
    static engine::Vec2 ToScreen(float windowX, float windowY);
    // Normalised touch point (0 to 1, top left origin) to drawable pixel.
    static engine::Vec2 TouchToScreen(float x, float y);
    // Drawable pixel (bottom left origin) to window point (top left origin).
    static engine::Vec2 ToWindow(const engine::Vec2& screen);

    static void Reset();

private:
    static int FreePointerId();

    static inline int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    static inline bool leftDown_ = false;
    static inline bool leftOrbits_ = false;  // the held left button was pressed with Alt
    static inline bool altDown_ = false;     // from the Alt keys' own events
    static inline int twoFingerButton_ = 0;  // SDL button that runs the simulated two-finger pan
    static inline std::map<SDL_FingerID, int> fingers_;  // SDL finger -> pointer id
};

}  // namespace zendra::app
