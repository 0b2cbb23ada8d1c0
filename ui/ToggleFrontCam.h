#pragma once
// Shows or hides the front camera; the button's sprite offers the opposite action.

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UISprite;
}  // namespace engine

namespace zendra {

class ToggleFrontCam : public engine::Component {
public:
    std::string CamOff;  // sprite names
    std::string CamOn;
    engine::GameObject* FrontCam = nullptr;
    engine::UISprite* sprite = nullptr;
    bool toggle = true;

    void OnClick(const engine::PointerEvent& e) override;
    void Toggle();
};

}  // namespace zendra
