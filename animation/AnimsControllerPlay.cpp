// Playback of one character, once per fixed step while TimelineClass::Play is set. The stepping
// and the poses come from the playback core (PlaybackCore.h); this file puts the result on the
// bones, raises the frame events and moves the character on its path. Nothing here allocates.

#include "animation/AnimsController.h"
#include "animation/Anims.h"
#include "animation/PlaybackCore.h"
#include "animation/TimelineClass.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "core/IPathController.h"

namespace zendra {

void AnimsController::FixedUpdate() {
    if (TimelineClass::Play) {
        Play();
        wasPlay = true;
        UpdateShadow();
    } else if (wasPlay && !TimelineClass::RecordVideo) {
        // A recording steps the characters itself; snapping back here would show a key frame in
        // its first picture and stop later entries from being placed on their paths. Repeating one
        // clip, the stop rests on the key frame it shows; a walk on a path keeps its segment, whose
        // path samples run on with it.
        if (TimelineClass::SingleAnimation) RestAtKeyFrame(currFrameInd);
        SetPoseToIntFrame(currFrameInd);
        UpdateShadow();
        wasPlay = false;
    }
}

void AnimsController::Play() {
    PlaybackQueue queue = Queue();
    PlaybackMode mode{TimelineClass::SingleAnimation, TimelineClass::SteppedMode};
    PlaybackCursor cursor = Cursor();
    // Entering an entry places the character only once it plays (wasPlay), as the setter does.
    PlaybackStep step = StepPlayback(queue, mode, wasPlay, cursor);
    if (!step.played) return;
    SetCursor(cursor);
    if (step.entryChanged) EnteredEntry();

    PlaybackPose pose;
    if (!SamplePose(queue, cursor, mode.stepped, pose)) {
        // Nothing to show; the ghosts still follow a stepped frame, and a path entry travels.
        if (mode.stepped && !TimelineClass::Play && IsActiveCharacter()) SetGhostsToIntFrame();
    } else if (pose.keyFrame) {
        ShowKeyFramePose(pose);
    } else {
        lerpFact = pose.lerpFact;
        ApplyPose(pose);
    }
    if (step.onPath && PathCtrlr) PathCtrlr->MoveObjOnSpline(smoothSplineResolution, gameObject(), step.pathPoint);
}

PlaybackQueue AnimsController::Queue() const {
    return PlaybackQueue{std::span<const AnimStruct>(AnimStructs),
                         std::span<const std::unique_ptr<AnimClass>>(Anims::AnimsList)};
}

PlaybackCursor AnimsController::Cursor() const {
    PlaybackCursor c;
    c.currAnim = currAnim;
    c.prevAmin = prevAmin;
    c.currFrameInd = currFrameInd;
    c.nextFrameInd = nextFrameInd;
    c.inbetwNum = inbetwNum;
    c.cyclesLeft = cyclesLeft;
    c.smoothCurrPoint = smoothCurrPoint;
    c.smoothSplineResolution = smoothSplineResolution;
    return c;
}

void AnimsController::SetCursor(const PlaybackCursor& c) {
    currAnim = c.currAnim;
    prevAmin = c.prevAmin;
    currFrameInd = c.currFrameInd;
    nextFrameInd = c.nextFrameInd;
    inbetwNum = c.inbetwNum;
    cyclesLeft = c.cyclesLeft;
    smoothCurrPoint = c.smoothCurrPoint;
    smoothSplineResolution = c.smoothSplineResolution;
}

void AnimsController::ApplyPose(const PlaybackPose& pose) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]) bones[i]->localRotation = pose.rots[i];
    if (bones[0]) bones[0]->localPosition = pose.spinePos;
}

void AnimsController::ShowKeyFramePose(const PlaybackPose& pose) {
    // What SetPoseToIntFrame does for a key frame, with the pose already read.
    if (!TimelineClass::Play && IsActiveCharacter()) SetGhostsToIntFrame();
    ApplyPose(pose);
    if (IsActiveCharacter()) GameEventManager::TriggerFrameChanged(pose.frame + 1);
}

void AnimsController::SetCurrentAnim(int value) {
    PlaybackCursor cursor = Cursor();
    EnterEntry(Queue(), value, wasPlay, cursor);
    SetCursor(cursor);
    EnteredEntry();
}

void AnimsController::EnteredEntry() {
    bool haveEntry = currAnim >= 0 && currAnim < static_cast<int>(AnimStructs.size());
    if (IsActiveCharacter()) {
        SM::DisplayCurrAnimation();
        GameEventManager::TriggerFramesCountChanged(CurrAnimFramesCount());
    }
    if (wasPlay && haveEntry) {
        // The cursor already restarted the path samples (EnterEntry); this moves the handles.
        if (SM::GetAnimMovMode(AnimCtrlrID, currAnim)) {
            SM::SetNodesPoses(AnimCtrlrID, SM::GetSplineStartPosInd(AnimCtrlrID, currAnim));
            if (PathCtrlr) PathCtrlr->MoveObjOnSpline(smoothSplineResolution, gameObject(), 1);
        } else {
            SM::SetPosCtrlrPosRot(AnimCtrlrID);
        }
    }
    if (!TimelineClass::Play && !AnimStructs.empty()) SetPoseToIntFrame(0);
}

void AnimsController::SetSplineResolution() {
    smoothCurrPoint = 0;
    smoothSplineResolution = zendra::SplineResolution(Queue(), currAnim);
}

int AnimsController::TotalFrames() const { return zendra::TotalFrames(Queue()); }

}  // namespace zendra
