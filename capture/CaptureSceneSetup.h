#pragma once
// The capture pieces of the editor scene: the capture controller (inactive until a recording),
// the user-interface camera object it switches off while recording, the screenshot button with
// its transparent-background camera, the colour button and the number-pad grabber.

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace zendra {

class CaptureCtrlr;
class ScreenShutBtn;
class RenderScreenColorBtn;
class ScreenshutByHotkey;
class ExportGltfBtn;

struct CaptureSceneObjects {
    CaptureCtrlr* capture = nullptr;
    // While inactive the widget tree is not drawn: the renderer's loop follows this object.
    engine::GameObject* uiCam = nullptr;
    ScreenShutBtn* screenshot = nullptr;
    RenderScreenColorBtn* colorBtn = nullptr;
    ScreenshutByHotkey* hotkey = nullptr;
    ExportGltfBtn* exportGltf = nullptr;  // writes the scene as glTF
};

// `uiRoot`: parent of the buttons; `mainCam`: the scene camera, whose view the transparent-
// background camera copies (it is parented to it).
CaptureSceneObjects BuildCaptureObjects(engine::GameObject* uiRoot, engine::Camera* mainCam);

}  // namespace zendra
