#pragma once
// A line drawn through points over the widget's rectangle: x from 0 (left) to 1 (right), y from
// yMin (bottom) to yMax (top). Optional handles are dots, each joined by a thin line to an anchor
// point (the curve's ends for a Bézier's handles). Draws only; taps pass to widgets beneath.

#include <vector>

#include "engine/UIWidget.h"

namespace engine {

class UICurve : public UIWidget {
public:
    std::vector<Vec2> points;
    float yMin = 0.0f, yMax = 1.0f;
    Vec4 color{1.0f};
    float thickness = 2.0f;  // UI units
    Vec4 background{0.0f};   // behind the curve; alpha 0 draws none
    struct Handle {
        Vec2 at, anchor;  // curve coordinates as the points
    };
    std::vector<Handle> handles;
    Vec4 handleColor{1.0f, 0.8f, 0.3f, 1.0f};

    // Pixels on the screen (origin bottom left) of a curve coordinate, and back.
    Vec2 ToScreen(const Vec2& p) const {
        Vec4 r = ScreenRect();
        float h = yMax - yMin;
        return Vec2(r.x + p.x * r.z, r.y + (h != 0.0f ? (p.y - yMin) / h : 0.0f) * r.w);
    }
    Vec2 FromScreen(const Vec2& s) const {
        Vec4 r = ScreenRect();
        return Vec2(r.z > 0.0f ? (s.x - r.x) / r.z : 0.0f, yMin + (r.w > 0.0f ? (s.y - r.y) / r.w : 0.0f) * (yMax - yMin));
    }
};

}  // namespace engine
