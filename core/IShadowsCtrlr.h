#pragma once
// What the characters' controllers ask of a character's blob shadows (in appearance/).

#include "engine/Component.h"

namespace zendra {

class IShadowsCtrlr : public engine::Component {
public:
    // Puts the patches on the ground under the body and the feet, faded by the feet's height.
    virtual void UpdatePos() = 0;
};

}  // namespace zendra
