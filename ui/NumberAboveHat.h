#pragma once
// A character's floating number stands over its head; a tall hat (or one raised by the height
// buttons) would rise through it, so the number is lifted to stand clear above the hat's top.
// Added after the number's FollowBody, which places it first each frame.

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class UIWidget;
}

namespace zendra {

class AnimsController;

class NumberAboveHat : public engine::Component {
public:
    AnimsController* character = nullptr;  // whose hat
    engine::UIWidget* number = nullptr;    // follows its own transform
    // World units from the top of the hat's box to the number's middle: half the number's height
    // on screen at the usual distance, and room for the box's near corners, which a camera
    // looking down sees higher.
    float clearance = 0.5f;
    void LateUpdate() override;

private:
    engine::Vec3 base_{0.0f};    // where it stands without the lift, in its parent's space
    engine::Vec3 placed_{0.0f};  // where the lift put it
    bool lifted_ = false;
};

}  // namespace zendra
