#pragma once
// Puts the camera's orbit centre onto the active character's spine bone and the view back to its
// start pitch above the ground, however the camera was turned or moved before.

#include "engine/Component.h"

namespace engine {
class Transform;
}

namespace zendra {

class zoomer;

class TargetCamBtn : public engine::Component {
public:
    engine::Transform* CamRotTarg = nullptr;  // the orbit centre (zoomer.RotTarg)
    engine::Transform* selectedBone = nullptr;
    zoomer* CamCtrl = nullptr;  // the camera control: its view is put back too

    void OnClick(const engine::PointerEvent& e) override;
    void Target();
};

}  // namespace zendra
