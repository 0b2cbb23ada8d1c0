/*
 * Places the grid's direct child widgets by giving each a top-left anchor and an offset that
 * centres it in its cell. Cells are numbered by a running count of placed children, so skipped
 * ones leave no gap. The same pass finds how many columns and rows are in use, which sets the
 * grid's own size.
 */
#include "engine/UIGrid.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

int UIGrid::Reposition() {
    int placed = 0, maxCol = 0, maxRow = 0;
    for (Transform* t : transform()->children()) {
        GameObject* child = t->gameObject();
        if (hideInactive && !child->activeSelf()) continue;
        auto* w = child->GetComponent<UIWidget>();
        if (!w) continue;
        int col = 0, row = 0;
        if (arrangement == Arrangement::Horizontal) {
            // With maxPerLine 3, the child that finds placed at 4 gets column 1, row 1.
            col = maxPerLine > 0 ? placed % maxPerLine : placed;
            row = maxPerLine > 0 ? placed / maxPerLine : 0;
        } else {
            row = maxPerLine > 0 ? placed % maxPerLine : placed;
            col = maxPerLine > 0 ? placed / maxPerLine : 0;
        }
        w->anchor = Anchor::TopLeft;
        // UI units from the grid's top-left corner, y up: cells go down the screen.
        w->offset = Vec2(col * cellWidth + (cellWidth - w->size.x) * 0.5f,
                         -(row * cellHeight + (cellHeight - w->size.y) * 0.5f));
        maxCol = std::max(maxCol, col + 1);
        maxRow = std::max(maxRow, row + 1);
        ++placed;
    }
    // With nothing placed both maxima are still 0, so the size becomes zero.
    if (fitContent) size = Vec2(maxCol * cellWidth, maxRow * cellHeight);
    return placed;
}

}  // namespace engine
