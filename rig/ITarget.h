#pragma once
// A draggable pose handle: press, drag and release, in this order. The finger's screen position
// (pixels, origin bottom left) comes with each call, so the transformation pad can drive a
// selected handle from elsewhere on the screen.

#include "engine/MathUtil.h"

namespace zendra {

class ITarget {
public:
    virtual ~ITarget() = default;
    virtual void Press(const engine::Vec2& finger) = 0;
    virtual void Drag(const engine::Vec2& finger) = 0;
    virtual void Release() = 0;
};

}  // namespace zendra
