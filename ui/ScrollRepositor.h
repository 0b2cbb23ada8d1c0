#pragma once
// The two scroll repositioners: once per rendered frame they shift a list's window of names by
// one item when its content has been dragged a cell past its resting band, and move the content
// back by that cell, so a fixed set of buttons scrolls through a longer list.
//
// Positions are the content's offset in its scroll view, UI units. Vertical (the clip files
// browser): y grows as the list is dragged up; the content starts at 0 and the band where nothing
// shifts is (h, 2h), h the grid's cell height. Horizontal (an item picker): x grows to the right;
// the content rests at -w/2 and the band is (-w, 0), w the cell width.

#include "engine/Component.h"

namespace engine {
class UIGrid;
class UIScrollView;
}  // namespace engine

namespace zendra {

class FilesGridCtrl;
class PersGridCtrl;

class ScrollRepositor : public engine::Component {
public:
    engine::UIScrollView* View = nullptr;
    engine::UIGrid* Grid = nullptr;
    FilesGridCtrl* Files = nullptr;

    void Start() override;
    void Update() override;
    // One shift of the window, if the content is past its band; the view also calls it between
    // the steps of a long scroll.
    void Shift();
};

class ScrollRepositorHoriz : public engine::Component {
public:
    engine::UIScrollView* View = nullptr;
    engine::UIGrid* Grid = nullptr;
    PersGridCtrl* Picker = nullptr;

    void Update() override;
};

}  // namespace zendra
