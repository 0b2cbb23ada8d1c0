#pragma once
// The undo steps of the scene's own data (queues, characters, outfit, props, paths, free prop):
// the scene as its file would hold it before and after the change, and a rebuild from either.
// Key frames and the land keep steps of their own (only what changed).

namespace zendra {

// Makes these the document's steps (once the scene is built).
void InstallSceneSteps();

}  // namespace zendra
