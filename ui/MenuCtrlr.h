#pragma once
// The main menu (registered as SM.MenuCtrlrScript).

#include "core/IMenuCtrlr.h"

namespace zendra {

class MenuCtrlr : public IMenuCtrlr {
public:
    void DeActivatePosesBtns(bool show) override { (void)show; }
    void ShowPropScaleBtns() override {}
    void ShowPropUVBtns() override {}

    // ---- Playback (ui/MenuCtrlr.cpp) ----
    // Switches the characters' colliders, handles, ghosts, path handles and number labels to suit.
    void Play(bool play) override;
    // Switches the ghosts the user wants (GhostPrevOn, GhostNextOn) on, in AnimationEdit only;
    // DeactivateGhosts switches both off.
    void ActivateGhosts() override;
    void DeactivateGhosts() override;

    // ---- Movie capture (ui/MenuCtrlr.cpp) ----
    void PlayOnce() override;
    void RecordVideo() override;
    void StopRecording() override;
};

}  // namespace zendra
