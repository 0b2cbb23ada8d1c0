#include "core/GameEventManager.h"

namespace zendra {

void GameEventManager::Reset() {
    TransformationStarted.Clear();
    TransformationEnded.Clear();
    DisableZoomer.Clear();
    TargetSelected.Clear();
    ChangeFrame.Clear();
    FrameChanged.Clear();
    ShowPaths.Clear();
    PlusFrame.Clear();
    DeleteFrame.Clear();
    FramesCountChanged.Clear();
    GoToFrame.Clear();
    MirrorBones.Clear();
    CopyPastePose.Clear();
    SetPoseToZero.Clear();
    UnDo.Clear();
    ShowUndoBtn.Clear();
}

}  // namespace zendra
