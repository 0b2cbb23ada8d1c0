/*
 * Drags a path node with FloorDrag, from a one-finger press to the release. Whether a drag is
 * running is kept in SM::wasTransform, which is shared and not a member of the node, so OnDrag and
 * OnRelease depend on OnPress having set it.
 */
#include "paths/GrabPathNode.h"

#include "core/CameraPan.h"
#include "core/SM.h"
#include "engine/Gestures.h"
#include "engine/Transform.h"

namespace zendra {

void GrabPathNode::OnPress(const engine::PointerEvent& e) {
    if (!engine::Gestures::oneFinger()) return;
    SM::wasTransform = true;
    CameraPan::TypeOfPan = PanType::Transformation;
    drag_.Begin(transform()->position(), e.position);
    screenPoint = drag_.screenPoint;
    offset = drag_.offset;
}

void GrabPathNode::OnDrag(const engine::PointerEvent& e) {
    if (!SM::wasTransform) return;
    transform()->SetPosition(drag_.Step(transform()->position(), e.position, SM::SnapToFloor, false, layerMask));
    offset = drag_.offset;
    topPos = drag_.topPos;
}

void GrabPathNode::OnRelease(const engine::PointerEvent&) {
    // A press refused for having more than one finger never changed the pan mode, so it is
    // restored only when the flag is set.
    if (SM::wasTransform) CameraPan::TypeOfPan = PanType::Pan;
    SM::wasTransform = false;
}

}  // namespace zendra
