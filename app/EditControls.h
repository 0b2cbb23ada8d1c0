#pragma once
// The editor's tool bar along the bottom of the screen: key frames (previous, number, next, add,
// delete), undo, the two ghosts, play and record, and the edit-mode switch through posing, the
// whole scene's paths and the land. Each button raises the same bus event or calls the same
// operation as its keyboard shortcut.

namespace zendra::app {

struct EditorScene;

void BuildEditControls(EditorScene& scene);

}  // namespace zendra::app
