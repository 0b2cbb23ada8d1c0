#include "ui/ScrollRepositor.h"

#include "engine/UIGrid.h"
#include "engine/UIScrollView.h"
#include "ui/FilesGridCtrl.h"
#include "ui/PersGridCtrl.h"

namespace zendra {

void ScrollRepositor::Start() {
    if (!View || !Grid) return;
    // Half a cell a step: the band is a cell wide, so each step needs at most one shift.
    View->stepLimit = Grid->cellHeight * 0.5f;
    View->onStep = [this] { Shift(); };
}

void ScrollRepositor::Update() { Shift(); }

void ScrollRepositor::Shift() {
    engine::UIWidget* content = View ? View->content() : nullptr;
    if (!content || !Grid || !Files) return;
    const float h = Grid->cellHeight;
    View->restrictWithinPanel = !Files->CanMove || Files->CanMoveToStart || Files->CanMoveToEnd;
    // The two tests of a frame: shift forward when a cell past the band start, then back when at
    // or before it. Inside the band the pair undoes itself, so only the net shift is made.
    float& y = content->offset.y;
    const bool forward = y >= h && Files->CanMoveToEnd;
    if (forward && y - h > h) {
        Files->MoveToEnd();
        y -= h;
    } else if (!forward && y <= h && Files->CanMoveToStart) {
        Files->MoveToStart();
        y += h;
    }
}

void ScrollRepositorHoriz::Update() {
    engine::UIWidget* content = View ? View->content() : nullptr;
    if (!content || !Grid || !Picker) return;
    const float w = Grid->cellWidth;
    // Back when right of the band, forward when left of it; inside [-w, 0] the two tests of a
    // frame undo each other, so nothing is shifted there.
    float& x = content->offset.x;
    if (x > 0.0f) {
        Picker->MoveToStart();
        x -= w;
    } else if (x < -w) {
        Picker->MoveToEnd();
        x += w;
    }
}

}  // namespace zendra
