#pragma once
// The editor's land mode: a crosshair at the screen centre that aims the land editor, add and
// delete brick buttons, and the palette of the block atlas whose tap picks the brick to add.

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace zendra {

// The group's object under `uiRoot`, hidden until the land mode is entered; `aim` is the camera
// the crosshair aims from.
engine::GameObject* BuildLandBuildPanel(engine::GameObject* uiRoot, engine::Camera* aim);

}  // namespace zendra
