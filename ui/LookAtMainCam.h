#pragma once
// Keeps a label readable: after all updates of a frame its forward axis points from the main
// camera to the object.

#include "engine/Component.h"

namespace engine {
class Transform;
}

namespace zendra {

class LookAtMainCam : public engine::Component {
public:
    engine::Transform* target = nullptr;  // the main camera, found at creation

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace zendra
