#pragma once
// The scene as it is now, gathered into the record the scene file is written from (the same
// gathering as a save), for copies of unsaved work and the undo steps of the scene's own data;
// and the open scene rebuilt from such a record.

#include "core/SceneData.h"

namespace zendra {

SceneData GatherCurrentScene();

// Rebuilds the characters and the free prop of the open scene from `s`, keeping the land (and its
// unsaved bricks) when `s` names the land that is open. False when a path had to be mended.
bool RebuildCurrentScene(const SceneData& s);

}  // namespace zendra
