// Whole-pose operations on the active character: copy and paste, mirror, rest pose. Each ends like
// a handle drag ends (TransformationEnded stores the pose into the current key frame) but takes no
// undo snapshot.

#include <cstdio>

#include "animation/AnimsController.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

// The reflection of a local rotation across the character's left-right plane.
engine::Quat Mirrored(const engine::Quat& q) { return engine::Quat(q.w, q.x, -q.y, -q.z); }

void EndPoseOperation(AnimsController* c, int senderBone) {
    engine::Transform* b = c->bones[static_cast<size_t>(senderBone)];
    GameEventManager::TriggerTransformationEnded(SM::ActiveAnimController, b ? b->gameObject() : nullptr);
    GameEventManager::TriggerPoseApplied();
}

void ApplyEulerPose(AnimsController* c, const std::vector<engine::Vec3>& euler, const engine::Vec3& pos) {
    for (size_t i = 0; i < c->bones.size() && i < euler.size(); ++i)
        if (c->bones[i]) c->bones[i]->SetLocalEulerAngles(euler[i]);
    if (c->bones[0]) c->bones[0]->localPosition = pos;
}

}  // namespace

void SM::SubscribePoseEvents() {
    GameEventManager::CopyPastePose += [](int v) { CopyPastePose(v); };
    GameEventManager::MirrorBones += [](int v) { MirrorBones(v); };
    GameEventManager::SetPoseToZero += [](int v) { SetPoseToZero(v); };
}

void SM::CopyPastePose(int isPaste) {
    AnimsController* c = CurrAnimController();
    if (!c) return;
    if (isPaste != 1) {
        EulerRotsCopied.assign(c->bones.size(), engine::Vec3(0.0f));
        for (size_t i = 0; i < c->bones.size(); ++i)
            if (c->bones[i]) EulerRotsCopied[i] = c->bones[i]->localEulerAngles();
        if (c->bones[0]) PosCopied = c->bones[0]->localPosition;
        return;
    }
    // Nothing was copied and no first character filled the buffer: there is no pose to paste.
    if (EulerRotsCopied.size() < c->bones.size()) return;
    ApplyEulerPose(c, EulerRotsCopied, PosCopied);
    EndPoseOperation(c, 1);
}

void SM::SetPoseToZero(int /*integer*/) {
    AnimsController* c = CurrAnimController();
    if (!c || InitEulerRots.size() < c->bones.size()) return;
    ApplyEulerPose(c, InitEulerRots, InitPos);
    EndPoseOperation(c, 0);
}

void SM::MirrorBones(int /*integer*/) {
    AnimsController* c = CurrAnimController();
    if (!c) return;
    auto& b = c->bones;
    for (engine::Transform* t : b)
        if (!t) return;
    constexpr int kLeft[4] = {5, 7, 9, 11};
    constexpr int kRight[4] = {6, 8, 10, 12};
    engine::Quat savedLeft[4];
    for (int k = 0; k < 4; ++k) savedLeft[k] = b[kLeft[k]]->localRotation;
    for (int i = 0; i <= 4; ++i) b[static_cast<size_t>(i)]->localRotation = Mirrored(b[static_cast<size_t>(i)]->localRotation);
    for (int k = 0; k < 4; ++k) b[kLeft[k]]->localRotation = Mirrored(b[kRight[k]]->localRotation);
    for (int k = 0; k < 4; ++k) b[kRight[k]]->localRotation = Mirrored(savedLeft[k]);
    engine::Vec3& p = b[0]->localPosition;
    p.x = -p.x;
    EndPoseOperation(c, 1);
}

void SM::CreateBonesForNextFrame() {
    for (int i = 0; i < Constansts::BonesCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d_bfnf", i);
        engine::GameObject* go = engine::GameObject::Create(name, TempTrsParent);
        BonesForNextFrameList.push_back(&go->transform());
    }
}

}  // namespace zendra
