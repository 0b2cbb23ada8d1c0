#pragma once
// What the interface asks of the main menu (registered as Panels.MenuCtrlrScript).

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zendra {

class IMenuCtrlr : public engine::Component {
public:
    engine::GameObject* BG = nullptr;             // the menu's background; shown while the menu is open
    engine::GameObject* NavigatPanel = nullptr;   // the camera navigation controls
    engine::GameObject* PathsModeBtns = nullptr;  // the paths-mode button group; holds the record button

    // Show the size buttons and the texture-offset buttons of the hand prop.
    virtual void ShowPropScaleBtns() = 0;
    virtual void ShowPropUVBtns() = 0;

    // Shows or hides the poses panel.
    virtual void DeActivatePosesBtns(bool show) = 0;

    // The play button: starts (true) or stops playback of every character.
    virtual void Play(bool play) = 0;
    void StopPlay() { Play(false); }
    // Switches the ghosts the user wants on (in AnimationEdit only), or both off.
    virtual void ActivateGhosts() = 0;
    virtual void DeactivateGhosts() = 0;

    // The record button: starts a recording from every character's first queue entry, or stops
    // the recording that runs.
    virtual void PlayOnce() = 0;
    // Sets the record flags and activates the capture controller's object.
    virtual void RecordVideo() = 0;
    // Clears the record flag and lets the capture controller write the movie.
    virtual void StopRecording() = 0;
};

}  // namespace zendra
