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
    // The controls a recording hides while its movie is saved, and the share button that a
    // screenshot shows. Any of them may be missing from a scene.
    engine::GameObject* PlayBtn = nullptr;
    engine::GameObject* CallMenuBtn = nullptr;
    engine::GameObject* CharTargetBtn = nullptr;
    engine::GameObject* ShowAnimsBtn = nullptr;
    engine::GameObject* EditModeFwdBtnSprite = nullptr;
    engine::GameObject* EditModeBackwdBtnSprite = nullptr;
    engine::GameObject* ShareBtn = nullptr;

    // Add and delete frame buttons after the frame count changed.
    virtual void ActivateFramesMontBtns() {}
    // Add and remove queue-entry buttons after the queue changed.
    virtual void ActivateAddDelBtns() {}
};

}  // namespace zendra
