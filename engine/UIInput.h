#pragma once
// The widget half of the pointer path (Input is the whole of it) and the typing. The hit test
// finds the top-most interactive widget under the point (higher depth first, then the
// later-created one), among widgets that are active, enabled and not clipped away by a scroll
// view; Input presses the one it found. Drags and the release go to the pressed widget (or to
// the scroll view above it once the drag passes the threshold); a release still over it is a
// click. The hooks reach every enabled component on the widget's object.
// Points are screen pixels, origin bottom left.

#include <string>

#include "engine/MathUtil.h"

namespace engine {

class UIWidget;
class UITextInput;

class UIInput {
public:
    // Movement (UI units) after which a press inside a scroll view becomes a scroll.
    static inline float dragThreshold = 8.0f;

    static UIWidget* HitTest(const Vec2& screen);
    static bool IsOverUI(const Vec2& screen) { return HitTest(screen) != nullptr; }

    // Input's press of the widget its hit test found.
    static void Press(int pointerId, UIWidget* widget, const Vec2& screen);
    static bool PointerMove(int pointerId, const Vec2& screen);
    static bool PointerUp(int pointerId, const Vec2& screen);
    // Mouse wheel: scrolls the scroll view under the point by `pixels` (y up).
    static bool Wheel(const Vec2& screen, float pixels);
    // Whether the UI owns this pointer (pressed on a widget and not yet released).
    static bool Owns(int pointerId);

    // Keyboard focus for text inputs; typing without focus goes nowhere.
    static void Focus(UITextInput* input);
    static UITextInput* focused();
    static bool TextEntered(const std::string& utf8);
    static bool Backspace();
    static bool Submit();

    // A widget is going away: drop every reference to it.
    static void Forget(const UIWidget* w);
    static void Reset();
};

}  // namespace engine
