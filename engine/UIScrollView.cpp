#include "engine/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

UIWidget* UIScrollView::content() const {
    for (Transform* t : transform()->children())
        if (auto* w = t->gameObject()->GetComponent<UIWidget>()) return w;
    return nullptr;
}

namespace {
// Shift (pixels) that brings the content span [c0, c1] within the view span [v0, v1], where
// `startAtLow` says which end content smaller than the view sticks to.
float Restrict(float c0, float c1, float v0, float v1, bool startAtLow) {
    if (c1 - c0 <= v1 - v0) return startAtLow ? v0 - c0 : v1 - c1;
    if (c0 > v0) return v0 - c0;
    if (c1 < v1) return v1 - c1;
    return 0.0f;
}
}  // namespace

void UIScrollView::Scroll(const Vec2& pixels) {
    UIWidget* c = content();
    if (!c) return;
    Vec2 step = pixels / Scale();
    if (movement == Movement::Horizontal) step.y = 0;
    if (movement == Movement::Vertical) step.x = 0;
    int pieces = 1;
    if (stepLimit > 0.0f) {
        const float longest = std::max(std::abs(step.x), std::abs(step.y));
        pieces = static_cast<int>(std::clamp(std::ceil(longest / stepLimit), 1.0f, 1000.0f));
    }
    for (int i = 0; i < pieces; ++i) {
        c->offset += step / static_cast<float>(pieces);
        if (restrictWithinPanel) RestrictWithinBounds();
        if (onStep) onStep();
    }
}

void UIScrollView::RestrictWithinBounds() {
    UIWidget* c = content();
    if (!c) return;
    Vec4 v = ScreenRect(), r = c->ScreenRect();
    Vec2 shift(0.0f);
    if (movement != Movement::Vertical) shift.x = Restrict(r.x, r.x + r.z, v.x, v.x + v.z, true);
    // Pixels are y up: the content's start is its top edge.
    if (movement != Movement::Horizontal) shift.y = Restrict(r.y, r.y + r.w, v.y, v.y + v.w, false);
    c->offset += shift / Scale();
}

void UIScrollView::ScrollIntoView(const UIWidget& w) {
    const Vec4 v = ScreenRect(), r = w.ScreenRect();
    // Past an end: the start of the widget (its left, its top) wins when it is larger than the view.
    auto shift = [](float w0, float w1, float v0, float v1, bool startAtLow) {
        if (w1 - w0 >= v1 - v0) return startAtLow ? v0 - w0 : v1 - w1;
        if (w0 < v0) return v0 - w0;
        if (w1 > v1) return v1 - w1;
        return 0.0f;
    };
    Scroll(Vec2(shift(r.x, r.x + r.z, v.x, v.x + v.z, true), shift(r.y, r.y + r.w, v.y, v.y + v.w, false)));
}

void UIScrollView::ResetPosition() {
    UIWidget* c = content();
    if (!c) return;
    // Push far towards the end, then let the limits bring the start into view.
    if (movement != Movement::Vertical) c->offset.x += 1e6f;
    if (movement != Movement::Horizontal) c->offset.y -= 1e6f;
    RestrictWithinBounds();
}

void UIScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_) {
        dragging_ = true;
        if (onDragStarted) onDragStarted();
    }
    Scroll(e.delta);
}

void UIScrollView::OnRelease(const PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    if (onDragFinished) onDragFinished();
}

bool UIScrollView::ClipRectOf(const UIWidget& w, Vec4& rect) {
    bool clipped = false;
    for (GameObject* p = w.gameObject()->parent(); p; p = p->parent()) {
        auto* sv = p->GetComponent<UIScrollView>();
        if (!sv || !sv->clip) continue;
        Vec4 r = sv->ScreenRect();
        if (!clipped) {
            rect = r;
            clipped = true;
            continue;
        }
        float x0 = std::max(rect.x, r.x), y0 = std::max(rect.y, r.y);
        float x1 = std::min(rect.x + rect.z, r.x + r.z), y1 = std::min(rect.y + rect.w, r.y + r.w);
        rect = Vec4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    return clipped;
}

}  // namespace engine
