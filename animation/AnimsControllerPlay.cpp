// Playback of one character, once per fixed step while TimelineClass::Play is set. A segment runs
// from key frame currFrameInd of entry prevAmin's clip to key frame nextFrameInd of entry
// currAnim's clip in InbetwCount + 1 steps. Nothing here allocates: key frames are read in place
// from the shared clips.

#include <algorithm>

#include "animation/AnimsController.h"
#include "animation/Anims.h"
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
    } else if (wasPlay) {
        SetPoseToIntFrame(currFrameInd);
        UpdateShadow();
        wasPlay = false;
    }
}

void AnimsController::Play() {
    if (!CurrClip() || CurrAnimFramesCount() == 0) return;
    CalculateInbetween();
    if (TimelineClass::SteppedMode)
        PlayStepped();
    else
        PlaySmooth();
}

void AnimsController::CalculateInbetween() {
    int n = AnimStructs[static_cast<size_t>(currAnim)].InbetwCount;
    if (inbetwNum < static_cast<float>(n)) {
        inbetwNum += 1.0f;
    } else {
        inbetwNum = 0.0f;
        CalculateAnimsQueue();
        CalculateNextFrameInd(true);
    }
}

void AnimsController::CalculateAnimsQueue() {
    int n = CurrAnimFramesCount();
    if (currFrameInd < n - 1) {
        prevAmin = currAnim;
        ++currFrameInd;
        return;
    }
    int before = cyclesLeft--;
    if (before <= 1) {
        int last = static_cast<int>(AnimStructs.size()) - 1;
        if (currAnim >= last) {
            prevAmin = currAnim;
            if (!TimelineClass::SingleAnimation) SetCurrentAnim(0);
        } else if (!TimelineClass::SingleAnimation) {
            prevAmin = currAnim;
            SetCurrentAnim(currAnim + 1);
        }
    }
    currFrameInd = 0;
    nextFrameInd = 0;
}

void AnimsController::CalculateNextFrameInd(bool currFrameToo) {
    int n = CurrAnimFramesCount();
    if (nextFrameInd < n - 1) {
        ++nextFrameInd;
    } else {
        if (currFrameToo) currFrameInd = n - 1;
        nextFrameInd = 0;
    }
}

void AnimsController::PlayStepped() {
    int half = AnimStructs[static_cast<size_t>(currAnim)].InbetwCount / 2;
    SetPoseToIntFrame(inbetwNum < static_cast<float>(half) ? currFrameInd : nextFrameInd);
}

void AnimsController::PlaySmooth() {
    const AnimStruct& entry = AnimStructs[static_cast<size_t>(currAnim)];
    AnimClass* to = CurrClip();
    AnimClass* from = prevAmin >= 0 && prevAmin < static_cast<int>(AnimStructs.size())
                          ? Anims::At(AnimStructs[static_cast<size_t>(prevAmin)].AnimId)
                          : to;
    if (!from || from->FramesCount() == 0) from = to;
    // An index may fall outside a clip when two entries of different lengths meet; stay inside.
    int a = std::clamp(currFrameInd, 0, from->FramesCount() - 1);
    int b = std::clamp(nextFrameInd, 0, to->FramesCount() - 1);

    // A count of 0 (possible in a scene file) would make the factor 0 * inf; such a segment
    // lasts one step, which shows its start.
    lerpFact = entry.InbetwCount > 0 ? inbetwNum * (1.0f / static_cast<float>(entry.InbetwCount)) : 0.0f;
    const BoneRots& ra = from->RotsFramesList[static_cast<size_t>(a)];
    const BoneRots& rb = to->RotsFramesList[static_cast<size_t>(b)];
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]) bones[i]->localRotation = engine::Nlerp(ra[i], rb[i], lerpFact);
    const engine::Vec3& pa = from->PosFramesList[static_cast<size_t>(a)];
    const engine::Vec3& pb = to->PosFramesList[static_cast<size_t>(b)];
    if (bones[0]) bones[0]->localPosition = pa + (pb - pa) * engine::Clamp01(lerpFact);

    if (entry.OnPath && PathCtrlr) {
        PathCtrlr->MoveObjOnSpline(smoothSplineResolution, gameObject(), smoothCurrPoint);
        ++smoothCurrPoint;
    }
}

void AnimsController::SetCurrentAnim(int value) {
    currAnim = value;
    bool haveEntry = value >= 0 && value < static_cast<int>(AnimStructs.size());
    if (haveEntry) cyclesLeft = AnimStructs[static_cast<size_t>(value)].CyclesCount;
    if (IsActiveCharacter()) {
        SM::DisplayCurrAnimation();
        GameEventManager::TriggerFramesCountChanged(CurrAnimFramesCount());
    }
    if (wasPlay && haveEntry) {
        if (SM::GetAnimMovMode(AnimCtrlrID, currAnim)) {
            SM::SetNodesPoses(AnimCtrlrID, SM::GetSplineStartPosInd(AnimCtrlrID, currAnim));
            SetSplineResolution();
            if (PathCtrlr) PathCtrlr->MoveObjOnSpline(smoothSplineResolution, gameObject(), 1);
        } else {
            SM::SetPosCtrlrPosRot(AnimCtrlrID);
        }
    }
    if (!TimelineClass::Play && !AnimStructs.empty()) SetPoseToIntFrame(0);
}

void AnimsController::SetSplineResolution() {
    smoothCurrPoint = 0;
    const AnimStruct& entry = AnimStructs[static_cast<size_t>(currAnim)];
    float n = static_cast<float>(CurrAnimFramesCount());
    smoothSplineResolution = n + static_cast<float>(entry.CyclesCount * entry.InbetwCount) * n;
}

int AnimsController::TotalFrames() const {
    int total = 0;
    for (const AnimStruct& e : AnimStructs) {
        AnimClass* clip = Anims::At(e.AnimId);
        total += (clip ? clip->FramesCount() : 0) * e.CyclesCount * e.InbetwCount;
    }
    return total;
}

}  // namespace zendra
