/*
 * Turns a one-finger press, drag and release into selection, movement and edit events. Press
 * raises SM::wasTransform, Drag and Release do their work only while it is set, and Release clears
 * it.
 */
#include "rig/GrabBody.h"

#include "core/CameraPan.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/World.h"
#include "rig/TargForIK.h"

namespace zendra {

using GEM = GameEventManager;

engine::GameObject* GrabBody::BodyObject() const { return Body ? Body : gameObject(); }

void GrabBody::Press(const engine::Vec2& finger) {
    if (!engine::Gestures::oneFinger()) return;
    SM::wasTransform = true;
    CameraPan::TypeOfPan = PanType::Transformation;
    SM::SelectCharacter(CharInd);
    engine::GameObject* body = BodyObject();
    GEM::TriggerTargetSelected(body);
    plane_.Begin(transform()->position(), finger);
    screenPoint = plane_.screenPoint;
    offset = plane_.offset;
    // The finger may have lifted during the wait, so the flag is checked again when the time is
    // up.
    engine::World::WaitSeconds(this, TargForIK::kHandOverSeconds, [this] {
        if (SM::wasTransform) GEM::TriggerDisableZoomer(BodyObject());
    });
}

void GrabBody::Drag(const engine::Vec2& finger) {
    if (!SM::wasTransform) return;
    // Comes before the mode check, so the start event is sent in every mode.
    if (plane_.FirstMove(finger)) GEM::TriggerTransformationStarted(CharInd, BodyObject());
    if (SM::EditMode != EditModes::AnimationEdit) return;
    engine::Transform& body = BodyObject()->transform();
    body.SetPosition(plane_.Step(body.position(), finger));
    offset = plane_.offset;
}

void GrabBody::Release() {
    if (SM::wasTransform) {
        CameraPan::TypeOfPan = PanType::Pan;
        // Matches the start event: a tap that never moved sends no end event and shows no undo
        // button.
        if (plane_.moved) {
            GEM::TriggerTransformationEnded(CharInd, BodyObject());
            GEM::TriggerShowUndoBtn(1);
        }
    }
    SM::wasTransform = false;
}

}  // namespace zendra
