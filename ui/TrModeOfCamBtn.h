#pragma once
// The camera-mode buttons: each TrModeOfCamBtn records its transformation type as the camera
// mode through the ToggleCamRotTrMode above it, which shrinks the button not chosen.

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
}

namespace zendra {

class ToggleCamRotTrMode : public engine::Component {
public:
    engine::GameObject* Rt = nullptr;  // the rotation and translation buttons
    engine::GameObject* Tr = nullptr;
    engine::Vec3 NormalSize{1.0f};
    engine::Vec3 HalfSize{0.5f};

    void ToggleTrnType(TransformationType trnType);
};

class TrModeOfCamBtn : public engine::Component {
public:
    TransformationType TrnType = TransformationType::rotation;
    ToggleCamRotTrMode* togTrnType = nullptr;  // found among the parents at creation

    void Awake() override;
    void OnClick(const engine::PointerEvent& e) override;
};

}  // namespace zendra
