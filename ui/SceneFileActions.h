#pragma once
// The scene-wide file actions of the menu's scenes panel: the glTF export and the scene's sound
// (its file's name, a button to choose another and one to remove it). They show while the menu is
// open on that panel; the scenes browser that starts the editor stays as it is.

namespace engine {
class GameObject;
}

namespace zendra {

class SceneSoundCtrl;

// `scenesPanel`: the scenes browser's object (menu panel 0); `exportBtn`: the export button's
// object, moved into the group (may be null). Returns the sound control.
SceneSoundCtrl* BuildSceneFileActions(engine::GameObject* scenesPanel, engine::GameObject* exportBtn);

}  // namespace zendra
