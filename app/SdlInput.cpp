/*
 * Handle is the single entry: it turns each event's position into drawable pixels with the stored
 * window geometry, then passes it to the pointer, orbit, two-finger, wheel, drop, text or shortcut
 * code. The geometry must be set before positions mean anything, and a resize event refreshes it.
 * What a press started is kept in static state (which button is held, whether it orbits, which
 * pointer id a finger has), so that later moves and the release reach the same gesture. Events
 * that SDL synthesises from the other device are dropped, so that one touch or click is not
 * counted twice.
 */
#include "app/SdlInput.h"

#include <string>

#include "app/FileDrops.h"
#include "app/Shortcuts.h"
#include "engine/Input.h"
#include "engine/StateResets.h"
#include "engine/UIInput.h"
#include "engine/UITextInput.h"

namespace zendra::app {

using engine::Input;
using engine::Vec2;

namespace {
constexpr int kMousePointer = 0;  // the left button is the first finger
}

void SdlInput::SetGeometry(int windowW, int windowH, int drawableW, int drawableH) {
    // Sizes of zero or less are replaced, because ToScreen divides by the window size and ToWindow
    // by the drawable size. A missing drawable size falls back to the window's, which gives a
    // scale of 1.
    windowW_ = windowW > 0 ? windowW : 1;
    windowH_ = windowH > 0 ? windowH : 1;
    drawableW_ = drawableW > 0 ? drawableW : windowW_;
    drawableH_ = drawableH > 0 ? drawableH : windowH_;
}

void SdlInput::UpdateGeometry(SDL_Window* window) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    SetGeometry(ww, wh, dw, dh);
}

// The scale is applied before the flip, as the height subtracted from is in pixels. With an 800 x
// 600 window and a 1600 x 1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vec2 SdlInput::ToScreen(float x, float y) {
    const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
    const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
    return Vec2(x * sx, static_cast<float>(drawableH_) - y * sy);
}

// Fractions need only the drawable size: on 1600 x 1200, (0.25, 0.25) becomes (400, 900).
Vec2 SdlInput::TouchToScreen(float x, float y) {
    return Vec2(x * static_cast<float>(drawableW_), (1.0f - y) * static_cast<float>(drawableH_));
}

// The inverse of ToScreen, so here the flip comes first: in the same 800 x 600 window, (200, 1100)
// goes back to (100, (1200 - 1100) * 0.5) = (100, 50).
Vec2 SdlInput::ToWindow(const Vec2& screen) {
    const float sx = static_cast<float>(windowW_) / static_cast<float>(drawableW_);
    const float sy = static_cast<float>(windowH_) / static_cast<float>(drawableH_);
    return Vec2(screen.x * sx, (static_cast<float>(drawableH_) - screen.y) * sy);
}

// Gives the lowest id in use by neither the held left button nor a finger, so ids are reused once
// a finger lifts. With the left button down and one finger on id 1, the next finger gets 2.
int SdlInput::FreePointerId() {
    for (int id = 0;; ++id) {
        if (id == kMousePointer && leftDown_) continue;
        bool used = false;
        for (auto& [finger, pid] : fingers_) used = used || pid == id;
        if (!used) return id;
    }
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            // SDL gives no window for an id it no longer knows; the old geometry then stays.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) UpdateGeometry(w);
            return true;
        case SDL_MOUSEBUTTONDOWN: {
            // Touch screens also send mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // A second left press while one is held, say from another mouse, is ignored.
            if (e.button.button == SDL_BUTTON_LEFT && !leftDown_) {
                leftDown_ = true;
                // The choice is fixed at the press: letting go of Alt during the drag must not
                // send the moves and the release to a gesture that never began.
                leftOrbits_ = altDown_ || (SDL_GetModState() & KMOD_ALT) != 0;
                if (leftOrbits_)
                    Input::OrbitDown(p);
                else
                    Input::PointerDown(kMousePointer, p);
            } else if ((e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) &&
                       twoFingerButton_ == 0 && Input::TwoFingerDown(p)) {
                // Remembered only when the engine accepted the gesture. After a refusal the value
                // stays 0, so the moves and the release of that button are not forwarded.
                twoFingerButton_ = e.button.button;
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            const Vec2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (leftDown_ && leftOrbits_) Input::OrbitMove(p);
            if (leftDown_ && !leftOrbits_) Input::PointerMove(kMousePointer, p);
            // Independent of the left button: with both held, one motion event feeds both
            // gestures. Hover is sent only when neither is held.
            if (twoFingerButton_ != 0) Input::TwoFingerMove(p);
            if (!leftDown_ && twoFingerButton_ == 0) Input::Hover(p);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // A release whose press was not recorded, for instance after Reset, is dropped.
            if (e.button.button == SDL_BUTTON_LEFT && leftDown_) {
                leftDown_ = false;
                if (leftOrbits_)
                    Input::OrbitUp(p);
                else
                    Input::PointerUp(kMousePointer, p);
                // Cleared only after the release was sent, because it selects which release to
                // send.
                leftOrbits_ = false;
            } else if (e.button.button == twoFingerButton_) {
                twoFingerButton_ = 0;
                Input::TwoFingerUp(p);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // The event carries the pointer's place at the turn (the mouse state may be later).
            float notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            // A flipped wheel reports the opposite sign; undoing it gives the same sign for the
            // same turn under either setting. The precise value keeps parts of a notch, with the
            // whole count used when it is 0.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Input::Wheel(ToScreen(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)), notches);
            return true;
        }
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // A repeated press of a known finger keeps its id; a new one would leave the first
            // pointer without a release.
            if (fingers_.count(e.tfinger.fingerId)) return true;
            const int id = FreePointerId();
            fingers_[e.tfinger.fingerId] = id;
            Input::PointerDown(id, TouchToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            // Fingers whose press was not taken are not in the map, so their motion and release go
            // nowhere.
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it != fingers_.end()) Input::PointerMove(it->second, TouchToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) return true;
            // Copied before the erase, which invalidates the iterator.
            const int id = it->second;
            fingers_.erase(it);
            Input::PointerUp(id, TouchToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_DROPFILE: {
            if (!e.drop.file) return true;
            // Copied first, since the path is still needed after SDL's buffer is freed.
            const std::string path = e.drop.file;
            SDL_free(e.drop.file);  // the receiver owns it
            FileDrops::Dispatch(path);
            return true;
        }
        case SDL_TEXTINPUT:
            // Typed characters arrive here, separately from the key presses, which is why the key
            // branch below handles only editing keys for a focused field.
            engine::UIInput::TextEntered(e.text.text);
            return true;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_LALT || e.key.keysym.sym == SDLK_RALT) altDown_ = false;
            return true;
        case SDL_KEYDOWN: {
            if (e.key.keysym.sym == SDLK_LALT || e.key.keysym.sym == SDLK_RALT) {
                altDown_ = true;
                return true;
            }
            // Typing into a text field goes to the field, not to the shortcuts; a field hidden with
            // its panel (the scenes browser after a scene was made) no longer takes the keys.
            if (engine::UITextInput* field = engine::UIInput::focused(); field && field->isActiveAndEnabled()) {
                const SDL_Keycode k = e.key.keysym.sym;
                const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
                if (k == SDLK_BACKSPACE) engine::UIInput::Backspace();
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) engine::UIInput::Submit();
                if (k == SDLK_ESCAPE) field->Cancel();
                if (k == SDLK_HOME) field->Home();
                if (k == SDLK_END) field->End();
                if (ctrl && k == SDLK_a) field->SelectAll();
                // Returns for every key, handled or not, so that Ctrl+S, for example, runs no
                // shortcut while a field has the focus.
                return true;
            }
            Shortcuts::HandleKey(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0);
            return true;
        }
        default: return true;
    }
}

// Sends no releases for what is held; the real ones that follow find no record and are dropped.
// The geometry is kept, as it describes the window and not the input.
void SdlInput::Reset() {
    leftDown_ = false;
    leftOrbits_ = false;
    altDown_ = false;
    twoFingerButton_ = 0;
    fingers_.clear();
}

const engine::StateResets::Entry kSdlInputReset(&SdlInput::Reset);

}  // namespace zendra::app
