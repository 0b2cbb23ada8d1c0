#pragma once
// Base of the 2D user-interface controls. A widget is a component on a scene object, so showing
// and hiding it is SetActive on the object. Its place is an anchor on the screen (or on the parent
// widget) plus an offset, in UI units: 1 unit = 1 pixel at dpiScale 1; the renderer scales.

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIWidget : public Component {
public:
    Anchor anchor = Anchor::Center;
    Vec2 offset{0.0f};  // from the anchor point, UI units, y up
    Vec2 size{100.0f, 40.0f};
    int depth = 0;      // higher draws on top and gets taps first
    bool interactive = false;

    // Rectangle on the screen in pixels (origin bottom left): x, y, w, h.
    Vec4 ScreenRect() const;
    bool Contains(const Vec2& screenPoint) const;
    // UI units to pixels for the current screen.
    static float Scale();
};

}  // namespace engine
