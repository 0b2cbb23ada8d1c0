#pragma once
// Base of the 2D user-interface controls. A widget is a component on a scene object, so showing
// and hiding it is SetActive on the object. Its place is an anchor on the screen (or on the parent
// widget) plus an offset, in UI units: 1 unit = 1 pixel at dpiScale 1; the renderer scales.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {

class Transform;

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIWidget : public Component {
public:
    UIWidget();
    ~UIWidget() override;

    Anchor anchor = Anchor::Center;
    Vec2 offset{0.0f};  // from the anchor point, UI units, y up
    Vec2 size{100.0f, 40.0f};
    int depth = 0;      // higher draws on top and gets taps first
    bool interactive = false;
    // A drag that starts on it stays its own and never scrolls a scroll view it lies in (a
    // handle inside a scrolled strip).
    bool ownsDrag = false;
    // Fills the parent widget's rectangle (or the screen) instead of using size and offset: a
    // screen anchor that children can place themselves against.
    bool fillParent = false;
    // Places the widget's centre over a point of the 3D scene as the main camera sees it
    // (followWorld's position + followOffset, world space); off screen when behind the camera.
    Transform* followWorld = nullptr;
    Vec3 followOffset{0.0f};

    // Rectangle on the screen in pixels (origin bottom left): x, y, w, h.
    Vec4 ScreenRect() const;
    bool Contains(const Vec2& screenPoint) const;
    // UI units to pixels for the current screen.
    static float Scale();

    // Creation order: among widgets of equal depth the later one is drawn on top and hit first.
    uint64_t serial() const { return serial_; }
    // Every live widget, in creation order (active or not).
    static const std::vector<UIWidget*>& All();
    static bool IsAlive(const UIWidget* w);

private:
    uint64_t serial_;
};

}  // namespace engine
