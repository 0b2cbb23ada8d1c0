#pragma once
// The button panel (registered as SM.BtnsCtrlr): the registry of the editor's main buttons.
// Declared here are the buttons and calls the animation code uses; the panel fills in the rest.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zendra {

class ButtonsController : public engine::Component {
public:
    engine::GameObject* AddFrameBtn = nullptr;
    engine::GameObject* DelFrameBtn = nullptr;
    engine::GameObject* SaveSceneBtn = nullptr;

    // Add and delete frame buttons after the frame count changed.
    virtual void ActivateFramesMontBtns() {}
};

}  // namespace zendra
