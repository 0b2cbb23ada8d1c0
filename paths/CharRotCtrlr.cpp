/*
 * Turns the position handle by dragging this one around it. The press detaches this handle from
 * its parent, each drag step moves it and aims the position handle at it, and the release attaches
 * it again and reports the new yaw. Awake must have stored localPos before the first release,
 * which puts the handle back there.
 */
#include "paths/CharRotCtrlr.h"

#include "core/CameraPan.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Transform.h"
#include "paths/CharPosCtrlr.h"

namespace zendra {

void CharRotCtrlr::Awake() {
    Body = transform();
    localPos = transform()->localPosition;
}

void CharRotCtrlr::OnPress(const engine::PointerEvent& e) {
    CameraPan::TypeOfPan = PanType::Transformation;
    // Loose from the position handle, so that turning it does not carry this handle along.
    transform()->SetParent(nullptr, true);
    held_ = true;
    drag_.Begin(transform()->position(), e.position);
    screenPoint = drag_.screenPoint;
    offset = drag_.offset;
}

void CharRotCtrlr::OnDrag(const engine::PointerEvent& e) {
    if (!held_ || !engine::Gestures::oneFinger()) return;
    // No snap and fixed height: the step casts no ray, so the layer mask of 0 goes unused.
    transform()->SetPosition(drag_.Step(transform()->position(), e.position, false, true, 0));
    offset = drag_.offset;
    if (CharPosScript) {
        engine::Transform* pos = CharPosScript->transform();
        engine::Vec3 at = transform()->position();
        at.y = pos->position().y;  // a turn about the vertical only
        pos->LookAt(at);
    }
}

void CharRotCtrlr::OnRelease(const engine::PointerEvent&) {
    if (held_ && CharPosScript) {
        // The stored local place means something only under the position handle, so the parent is
        // set before position and rotation are restored.
        transform()->SetParent(CharPosScript->transform(), false);
        transform()->localPosition = localPos;
        transform()->localRotation = engine::Identity();
        CharPosScript->RotationChanged();
    }
    held_ = false;
    CameraPan::TypeOfPan = PanType::Pan;
}

}  // namespace zendra
