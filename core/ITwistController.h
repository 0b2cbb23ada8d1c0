#pragma once
// What the scene manager asks of the twist control (registered as SM.TwistCtrlr), which turns a
// picked bone about its own vertical axis.

#include "engine/Component.h"

namespace zendra {

class ITwistController : public engine::Component {
public:
    // Hides the control and makes it unpressable (on scene changes and character deletion).
    virtual void DisableBtn() = 0;
};

}  // namespace zendra
