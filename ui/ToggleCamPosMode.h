#pragma once
// Flips the joysticks between moving the camera rig horizontally and vertically
// (Settings.camPosYMode); the sprite shows the mode now in force.

#include <string>

#include "engine/Component.h"

namespace engine {
class UISprite;
}

namespace zendra {

class ToggleCamPosMode : public engine::Component {
public:
    std::string CapPosYSpr;  // sprite names
    std::string CamPosZSpr;
    engine::UISprite* sprite = nullptr;

    void OnClick(const engine::PointerEvent& e) override;
    void Toggle();
};

}  // namespace zendra
