#pragma once
// The editor's interface, built in code: the button panel and its registry, the main menu with
// its nine panels, the edit modes' control groups (posing: frames strip, timeline and pose tools;
// paths: queue panel and record button; land: the land panel) and the small controls. Every
// control's object is named after the field that holds it, which is also its script name.

namespace engine {
class Camera;
class GameObject;
class Light;
class Transform;
}  // namespace engine

namespace zendra {

class MenuCtrlr;
class ButtonsController;
class AnimsGridCtrlr;

struct EditorInterfaceInputs {
    engine::GameObject* uiRoot = nullptr;  // full-screen widget the controls are placed on
    engine::Camera* camera = nullptr;      // the main camera (the land crosshair aims from it)
    engine::Light* light = nullptr;        // the scene's light (the light switch)
    engine::GameObject* colorBtn = nullptr;  // the capture's colour button, put on the objects panel
};

struct EditorInterface {
    MenuCtrlr* menu = nullptr;
    ButtonsController* buttons = nullptr;
    AnimsGridCtrlr* queue = nullptr;
    engine::GameObject* navigation = nullptr;  // MenuCtrlr.NavigatPanel: the joysticks go here
};

// Run after the scene manager's set-up (BuildEditorScene) and before the first frame.
EditorInterface BuildEditorInterface(const EditorInterfaceInputs& in);

}  // namespace zendra
