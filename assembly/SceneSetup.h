#pragma once
// The editor's scene, built headless: the scene manager object with its three templates, the
// rig assembler, catalogues, ghosts, land, message line, characters control and scenes browser.
// The app adds its panels on top; tests step the world to reach the state after start-up.

namespace engine {
class GameObject;
}

namespace zendra {

class ScenesFileCtrlr;
class CharsGridCtrlr;

struct EditorSceneObjects {
    engine::GameObject* sceneManager = nullptr;  // carries the scene manager's behaviour
    ScenesFileCtrlr* scenesBrowser = nullptr;
    CharsGridCtrlr* charsGrid = nullptr;
};

// Creates the objects; their start-up runs on the next World::Frame (the scenes browser lists the
// scene files then and makes the first scene when there is none).
EditorSceneObjects BuildEditorScene();
// Drops the meshes and material the characters share (part of the system-wide reset).
void ResetSceneSetupState();

// The templates, also usable alone. The character template runs SM::AddAnimsController.
engine::GameObject* MakeCharacterFromTemplate(engine::GameObject* parent);
engine::GameObject* MakePathCtrlrFromTemplate(engine::GameObject* parent);
engine::GameObject* MakeCharPosFromTemplate(engine::GameObject* parent);

}  // namespace zendra
