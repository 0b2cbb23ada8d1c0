#pragma once
// The capture buttons at the screen's top left: the screenshot button, the free prop's colour
// button and the glTF export button.

namespace engine {
class GameObject;
}

namespace zendra {

class ScreenShutBtn;
class RenderScreenColorBtn;
class ExportGltfBtn;

struct CaptureButtons {
    ScreenShutBtn* screenshot = nullptr;
    RenderScreenColorBtn* colorBtn = nullptr;
    ExportGltfBtn* exportGltf = nullptr;  // writes the scene as glTF
};

// `uiRoot`: parent of the buttons; `shutCam`: the transparent-background camera of the shots
// (CaptureSceneObjects::shutCam).
CaptureButtons BuildCaptureButtons(engine::GameObject* uiRoot, engine::GameObject* shutCam);

}  // namespace zendra
