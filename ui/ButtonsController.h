#pragma once
// The button panel (registered as SM.BtnsCtrlr): the registry of the editor's main buttons.

#include "core/IButtonsController.h"

namespace zendra {

class ButtonsController : public IButtonsController {
public:
    void ActivateFramesMontBtns() override {}
    void ActivateAddDelBtns() override {}
};

}  // namespace zendra
