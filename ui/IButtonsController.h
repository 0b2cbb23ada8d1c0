#pragma once
// What the subsystems ask of the button panel (registered as Panels.BtnsCtrlr): the editor's main
// buttons, which the panel in ui/ makes and the assembly fills in. Any of them may be missing.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zendra {

class IButtonsController : public engine::Component {
public:
    engine::GameObject* AddFrameBtn = nullptr;
    engine::GameObject* DelFrameBtn = nullptr;
    engine::GameObject* SaveSceneBtn = nullptr;
    // The controls a recording hides while its movie is saved, and the share button that a
    // screenshot shows.
    engine::GameObject* PlayBtn = nullptr;
    engine::GameObject* CallMenuBtn = nullptr;
    engine::GameObject* CharTargetBtn = nullptr;
    engine::GameObject* ShowAnimsBtn = nullptr;
    engine::GameObject* EditModeFwdBtnSprite = nullptr;
    engine::GameObject* EditModeBackwdBtnSprite = nullptr;
    engine::GameObject* ShareBtn = nullptr;

    // Add and delete frame buttons after the frame count changed.
    virtual void ActivateFramesMontBtns() = 0;
    // Add and remove queue-entry buttons after the queue changed.
    virtual void ActivateAddDelBtns() = 0;
};

}  // namespace zendra
