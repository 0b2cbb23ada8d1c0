#pragma once
// The editor's scene, built in code: the camera rig with its control, the light, the sky and the
// camera's on-screen controls, around the scene manager's set-up (land, message line, characters,
// scenes browser). `pieces` can replace that set-up and add panels, one line each.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

#include "capture/CaptureSceneSetup.h"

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
    CaptureSceneObjects capture;  // the record controller, UI camera, screenshot buttons

    // Builders run after the camera, light, sky, message line and land exist.
    struct Pieces {
        std::function<void(EditorScene&)> characters;  // replaces BuildEditorScene when set
        std::function<void(EditorScene&)> panels;      // menu, browsers, frames strip, button panel
    };
    static Pieces& pieces();

    static EditorScene Build();
};

}  // namespace zendra::app
