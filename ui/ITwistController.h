#pragma once
// What the scene manager asks of the twist control (rig/TwistController) and of the
// transformation pad (rig/TransformationModeBtn): to hide and switch off their widgets when a
// scene is read or made new and when a character is deleted.

namespace zendra {

class ITwistController {
public:
    virtual ~ITwistController() = default;
    virtual void DisableBtn() = 0;
};

class ITransformationModeBtn {
public:
    virtual ~ITransformationModeBtn() = default;
    virtual void DisableBtn() = 0;
};

}  // namespace zendra
