#pragma once
// The capture pieces of the editor scene: the capture controller (inactive until a recording),
// the user-interface camera object it switches off while recording, the transparent-background
// camera of the shots and the number-pad grabber. The interface adds the buttons that use them.

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace zendra {

class CaptureCtrlr;
class ScreenshutByHotkey;

struct CaptureSceneObjects {
    CaptureCtrlr* capture = nullptr;
    // While inactive the widget tree is not drawn: the renderer's loop follows this object.
    engine::GameObject* uiCam = nullptr;
    // Draws the transparent-background images; inactive but during a shot.
    engine::GameObject* shutCam = nullptr;
    ScreenshutByHotkey* hotkey = nullptr;
};

// `mainCam`: the scene camera, whose view the transparent-background camera copies (it is
// parented to it).
CaptureSceneObjects BuildCaptureObjects(engine::Camera* mainCam);

}  // namespace zendra
