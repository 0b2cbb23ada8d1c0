#pragma once
// What the roster asks of the characters control (registered as Panels.CharsGridScript): the add and
// remove character buttons and the characters' floating number labels. The control is in ui/.

#include "engine/Component.h"

namespace engine {
class UILabel;
}

namespace zendra {

class ICharsGridCtrlr : public engine::Component {
public:
    // Spelled so: appends a character's number label, then ShowOrHideCtrlBtns.
    virtual void AddGharSelBtn(engine::UILabel* tMesh) = 0;
    // Remove button and number labels only with two or more characters; add button below five.
    virtual void ShowOrHideCtrlBtns() = 0;
    // Label charInd red, every other white.
    virtual void MarkSelCharBtn(int charInd) = 0;
    virtual void ShowBtns(bool show) = 0;
};

}  // namespace zendra
