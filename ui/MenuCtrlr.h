#pragma once
// The main menu (registered as SM.MenuCtrlrScript). Declared here is what the pose operations and
// the position handles use; the menu fills in the rest.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zendra {

class MenuCtrlr : public engine::Component {
public:
    engine::GameObject* BG = nullptr;  // the menu's background; shown while the menu is open
    engine::GameObject* NavigatPanel = nullptr;   // the camera navigation controls
    engine::GameObject* PathsModeBtns = nullptr;  // the paths-mode button group; holds the record button

    // Shows or hides the poses panel.
    virtual void DeActivatePosesBtns(bool show) { (void)show; }

    // ---- Playback (ui/MenuCtrlr.cpp) ----
    // The play button: starts (true) or stops playback of every character, switching the
    // characters' colliders, handles, ghosts, path handles and number labels to suit.
    void Play(bool play);
    void StopPlay() { Play(false); }
    // Switches the ghosts the user wants (GhostPrevOn, GhostNextOn) on, in AnimationEdit only;
    // DeactivateGhosts switches both off.
    void ActivateGhosts();
    void DeactivateGhosts();

    // ---- Movie capture (ui/MenuCtrlr.cpp) ----
    // The record button: starts a recording from every character's first queue entry, or stops
    // the recording that runs.
    void PlayOnce();
    // Sets the record flags and activates the capture controller's object.
    void RecordVideo();
    // Clears the record flag and lets the capture controller write the movie.
    void StopRecording();
};

}  // namespace zendra
