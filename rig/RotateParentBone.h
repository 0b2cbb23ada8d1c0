#pragma once
// Bone picking: pressing a bone's handle makes that bone the twist control's bone (after the same
// short hand-over as the other handles, and only for a one-finger press). The hand-over stops the
// camera's one-finger turning; letting go gives it back, or the camera would stay locked.

#include "engine/Component.h"

namespace zendra {

class RotateParentBone : public engine::Component {
public:
    void OnPress(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;
};

}  // namespace zendra
