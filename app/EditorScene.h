#pragma once
// The editor's scene, built in code: the camera rig with its control, the light, the sky and the
// camera's on-screen controls, around the scene assembly (land, message line, characters, panels).

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

#include "capture/CaptureSceneSetup.h"
#include "ui/CaptureButtons.h"

namespace zendra {
class zoomer;
}

namespace zendra::app {

struct EditorScene {
    engine::Transform* camRig = nullptr;  // orbit centre, flown by the joysticks (zoomer.RotTarg)
    engine::Transform* camPitch = nullptr;
    engine::Camera* camera = nullptr;
    zoomer* cameraControl = nullptr;
    engine::GameObject* light = nullptr;
    engine::GameObject* sky = nullptr;
    engine::GameObject* messageLine = nullptr;
    engine::GameObject* land = nullptr;  // nullptr when no land is built
    engine::GameObject* uiRoot = nullptr;
    CaptureSceneObjects capture;  // the record controller, UI camera, screenshot camera
    CaptureButtons captureButtons;  // screenshot, colour and glTF buttons

    // The scene; recordings read the frame just drawn from the screen.
    static EditorScene Build();
    // What the editor's window and the render command start with: the desktop host, then Build.
    static EditorScene Open();
};

}  // namespace zendra::app
