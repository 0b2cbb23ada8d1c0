#pragma once
// Lays out its child widgets in cells, in sibling order: Horizontal fills rows left to right
// (maxPerLine cells a row, 0 = one row), Vertical fills columns top to bottom. Children are
// anchored to the grid's top-left corner and centred in their cells. With fitContent the grid's
// size becomes the size of the occupied cells, so a scroll view knows how far it can scroll.

#include "engine/UIWidget.h"

namespace engine {

class UIGrid : public UIWidget {
public:
    enum class Arrangement { Horizontal, Vertical };

    UIGrid() { anchor = Anchor::TopLeft; }

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 100.0f;   // UI units
    float cellHeight = 100.0f;  // UI units
    int maxPerLine = 0;
    bool hideInactive = true;  // inactive children take no cell
    bool fitContent = true;
    bool repositionNow = false;  // lay out again at the end of this frame

    // Lays the children out now; returns how many were placed.
    int Reposition();

    void Start() override { Reposition(); }
    void LateUpdate() override {
        if (!repositionNow) return;
        repositionNow = false;
        Reposition();
    }
};

}  // namespace engine
