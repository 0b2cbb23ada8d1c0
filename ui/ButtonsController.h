#pragma once
// The button panel (registered as Panels.BtnsCtrlr): the editor's main buttons. It follows the
// frame count, the undo state and the queue by running the view pass (View.h), which derives
// their visibility; a field left empty is a scene without that button.

#include <array>

#include "ui/IButtonsController.h"

namespace engine {
class GameObject;
}

namespace zendra {

class ButtonsController : public IButtonsController {
public:
    engine::GameObject* UndoBtn = nullptr;
    engine::GameObject* GhostNextBtn = nullptr;
    engine::GameObject* GhostPrevBtn = nullptr;
    engine::GameObject* CallAnimFilesBtn = nullptr;
    engine::GameObject* DelLastAnimBtn = nullptr;
    engine::GameObject* NewAnimBtn = nullptr;
    engine::GameObject* ReplaceAnimBtn = nullptr;
    engine::GameObject* AddAnimToListBtn = nullptr;
    engine::GameObject* SceneFwdBtn = nullptr;
    engine::GameObject* SceneBackwdBtn = nullptr;
    engine::GameObject* ProcessSceneBtn = nullptr;
    engine::GameObject* ShowPosesMenuBtn = nullptr;
    engine::GameObject* LandFwdBtn = nullptr;
    engine::GameObject* LandBackwdBtn = nullptr;
    engine::GameObject* AnimNameInput = nullptr;
    engine::GameObject* JointsDisplBtn = nullptr;
    engine::GameObject* SelColorBtn = nullptr;
    engine::GameObject* GetImageBtn = nullptr;
    engine::GameObject* TweakHatBtns = nullptr;
    engine::GameObject* NonePropBtn = nullptr;
    engine::GameObject* PropHandBtn = nullptr;
    engine::GameObject* PropUvOffsetBtns = nullptr;
    engine::GameObject* AddUsetSkinBtn = nullptr;
    engine::GameObject* DelUserSkinBtn = nullptr;
    bool undoAvailable = false;  // the last pose change can be undone
    int undoChar = -1, undoFrame = 0;  // the character and frame number it belongs to
    // (PlayBtn, CallMenuBtn, AddFrameBtn, DelFrameBtn, SaveSceneBtn, CharTargetBtn, ShowAnimsBtn,
    // ShareBtn and the edit-mode arrows EditModeFwdBtnSprite and EditModeBackwdBtnSprite are in
    // IButtonsController.)

    // After a key frame was added or deleted: add below 64 frames, delete above 1, the ghost
    // switches from 3 (next) and 2 (previous) frames, re-lighting the ghosts the user wants.
    void ActivateFramesMontBtns() override;
    // Event handlers: the undo button follows ShowUndoBtn (shown for v > 0) and hides on every
    // change of the shown frame.
    void ShowUndoBtn(int intBool);
    void OnGoToFrame(int intParam);
    // The queue buttons, from the active character's column and the edit mode.
    void ActivateAddDelBtns() override;

    static ButtonsController* Current();

    void Awake() override;
    // The save button shows while the document holds unsaved work (a row of the view).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FollowFramesCount();
    std::array<int, 3> tokens_{};
    bool subscribed_ = false;
    bool unsavedShown_ = false;
};

}  // namespace zendra
