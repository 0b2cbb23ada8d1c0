/*
 * Turns a press, drag and release on a handle into a pose change made by the solver. Press raises
 * SM::wasTransform, and Drag moves the handle only while that flag is up, so a press refused for
 * its finger count moves nothing. Press also gives the solver its target and joints, which Drag
 * relies on when it calls Solve.
 */
#include "rig/TargForIK.h"

#include "core/CameraPan.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "rig/IKSolverTwo.h"

namespace zendra {

using GEM = GameEventManager;

void TargForIK::Start() {
    if (!initParent) initParent = transform()->parent();
}

void TargForIK::Press(const engine::Vec2& finger) {
    if (!engine::Gestures::oneFinger()) return;
    if (!initParent) initParent = transform()->parent();
    SM::wasTransform = true;
    SM::SelectCharacter(CharInd);
    CameraPan::TypeOfPan = PanType::Transformation;
    GEM::TriggerTargetSelected(gameObject());

    if (ParentOfJoints) transform()->SetParent(ParentOfJoints, true);
    if (Solver) {
        Solver->target = gameObject();
        Solver->joints = jointsOfIt;
    }
    plane_.Begin(transform()->position(), finger);
    screenPoint = plane_.screenPoint;
    offset = plane_.offset;
    // The flag is checked again because the handle may have been released during the wait. The
    // joint passed on is the one before the end point: with three joints, index 1.
    engine::World::WaitSeconds(this, kHandOverSeconds, [this] {
        if (SM::wasTransform && jointsOfIt.size() >= 2)
            GEM::TriggerDisableZoomer(jointsOfIt[jointsOfIt.size() - 2]->gameObject());
    });
}

void TargForIK::Drag(const engine::Vec2& finger) {
    if (!SM::wasTransform) return;
    if (plane_.FirstMove(finger)) GEM::TriggerTransformationStarted(CharInd, gameObject());
    transform()->SetPosition(plane_.Step(transform()->position(), finger));
    offset = plane_.offset;
    if (Solver) Solver->Solve();
}

void TargForIK::Release() {
    if (SM::wasTransform) {
        if (initParent) transform()->SetParent(initParent, true);
        // The parent is restored first because this local position is relative to it.
        if (!jointsOfIt.empty()) transform()->localPosition = jointsOfIt.back()->localPosition;
        CameraPan::TypeOfPan = PanType::Pan;
        if (plane_.moved) {
            GEM::TriggerTransformationEnded(CharInd, gameObject());
            GEM::TriggerShowUndoBtn(1);
        }
    }
    SM::wasTransform = false;
}

}  // namespace zendra
