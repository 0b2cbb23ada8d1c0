#pragma once
// Keeps its object upright: once per rendered frame its world rotation is set to none.

#include "engine/Component.h"

namespace zendra {

class FreezeRotation : public engine::Component {
public:
    void Update() override;
};

}  // namespace zendra
