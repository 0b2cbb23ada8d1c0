#pragma once
// The editor's land mode: a crosshair at the screen centre that aims the land editor, add and
// delete brick buttons, and the palette of the block atlas whose tap picks the brick to add.

namespace engine {
class GameObject;
}

namespace zendra::app {

struct EditorScene;

// The group's object, hidden until the land mode is entered.
engine::GameObject* BuildLandControls(EditorScene& scene);

}  // namespace zendra::app
