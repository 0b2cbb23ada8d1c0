#pragma once
// Puts the camera's orbit centre onto the active character's spine bone.

#include "engine/Component.h"

namespace engine {
class Transform;
}

namespace zendra {

class TargetCamBtn : public engine::Component {
public:
    engine::Transform* CamRotTarg = nullptr;  // the orbit centre (zoomer.RotTarg)
    engine::Transform* selectedBone = nullptr;

    void OnClick(const engine::PointerEvent& e) override;
    void Target();
};

}  // namespace zendra
