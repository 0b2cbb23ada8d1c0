#pragma once
// A clipped viewport over its first child widget (the content, often a UIGrid). Dragging moves
// the content along the allowed axes and keeps it inside the viewport's limits: content smaller
// than the viewport stays at the top-left; larger content never leaves a gap at either end.
// Widgets inside a scroll view are only drawn and tapped within its rectangle; a drag that starts
// on a button inside it scrolls instead once it moves past UIInput::dragThreshold.

#include <functional>

#include "engine/UIWidget.h"

namespace engine {

class UIScrollView : public UIWidget {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    UIScrollView() { interactive = true; }

    Movement movement = Movement::Vertical;
    bool clip = true;
    // Keeps the content within the viewport's limits while dragging; off for lists that shift a
    // window of items under their content instead (the endless item strip).
    bool restrictWithinPanel = true;
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    // A list that shifts a window of items under its content shifts at most one item per step:
    // a longer scroll (a wheel turn, a fast flick) goes in steps of at most `stepLimit` UI units,
    // each followed by `onStep`, so the window keeps up instead of the content hitting its limit.
    float stepLimit = 0.0f;
    std::function<void()> onStep;

    UIWidget* content() const;
    bool isDragging() const { return dragging_; }
    // Moves the content by a step in pixels (y up), then keeps it within limits.
    void Scroll(const Vec2& pixels);
    // Brings the content back to its start (top-left in the viewport).
    void ResetPosition();
    // Keeps the content within limits after its size changed.
    void RestrictWithinBounds();
    // Scrolls the least that shows the whole of `w` (a widget inside the content), along the
    // allowed axes.
    void ScrollIntoView(const UIWidget& w);

    // The rectangle (pixels) that clips `w`: the intersection of the rectangles of every clipping
    // scroll view above it; false when nothing clips it.
    static bool ClipRectOf(const UIWidget& w, Vec4& rect);

    void OnPress(const PointerEvent&) override { dragging_ = false; }
    void OnDrag(const PointerEvent& e) override;
    void OnRelease(const PointerEvent&) override;

private:
    bool dragging_ = false;
};

}  // namespace engine
