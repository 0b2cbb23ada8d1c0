#pragma once
// What the block-map functions ask of the picture-pick button that serves the block map
// (registered as Panels.GetChMapBtn).

#include "engine/Component.h"

namespace zendra {

class IPickImageBtn : public engine::Component {
public:
    // The button offers to pick a map ("openA"), or to remove the user map in use ("DelBtn").
    virtual void SetSpriteOpen() = 0;
    virtual void SetSpriteDel() = 0;
};

}  // namespace zendra
