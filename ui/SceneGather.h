#pragma once
// The scene as it is now, gathered into the record the scene file is written from (the same
// gathering as a save), for copies of unsaved work.

#include "core/SceneData.h"

namespace zendra {

SceneData GatherCurrentScene();

}  // namespace zendra
