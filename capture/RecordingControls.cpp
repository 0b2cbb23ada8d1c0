/*
 * Switches a fixed set of editor controls on or off through the pointers in SM, testing each
 * pointer first so that scenes lacking some of them still work.
 */
#include "capture/RecordingControls.h"

#include "core/SM.h"
#include "engine/GameObject.h"
#include "core/IAnimsGridCtrlr.h"
#include "core/IButtonsController.h"
#include "core/IMenuCtrlr.h"

namespace zendra {

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void RecordingControls::Show(bool show) {
    if (SM::AnimBtnsCtrlr) SM::AnimBtnsCtrlr->ShowAnimGridByBtn(show);
    IMenuCtrlr* menu = SM::MenuCtrlrScript;
    if (menu) {
        SetActive(menu->NavigatPanel, show);
        SetActive(menu->PathsModeBtns, show);
    }
    if (IButtonsController* b = SM::BtnsCtrlr) {
        // Entries may be null; SetActive skips those, so one missing button does not stop the
        // rest.
        for (engine::GameObject* go : {b->ShowAnimsBtn, b->CharTargetBtn, b->PlayBtn, b->CallMenuBtn,
                                       b->EditModeFwdBtnSprite, b->EditModeBackwdBtnSprite})
            SetActive(go, show);
    }
}

}  // namespace zendra
