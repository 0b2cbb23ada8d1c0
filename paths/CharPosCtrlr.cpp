/*
 * Turns drags of a character's position handle into floor positions and stores the result in the
 * path record. OnPress starts a FloorDrag, OnDrag steps it, and OnRelease commits through
 * PositionChanged; RotationChanged does the same for the yaw. The index parsed from the object's
 * name picks the record, while the ShowPaths event decides whether the handle can be seen and
 * pressed.
 */
#include "paths/CharPosCtrlr.h"

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "core/EditorDocument.h"
#include "core/CameraPan.h"
#include "core/Constansts.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Renderers.h"
#include "paths/CharRotCtrlr.h"
#include "paths/HandleIndex.h"

namespace zendra {

namespace {

void ReselectEntry(int charInd) {
    if (charInd < 0 || charInd >= SM::CharactersCount()) return;
    AnimsController* c = SM::AnimsControllers[static_cast<size_t>(charInd)];
    c->SelectAnimation(c->currentAnim());
}

}  // namespace

void CharPosCtrlr::Awake() {
    // The lambda holds this object's pointer, so the token is kept for OnDestroy to unsubscribe
    // with.
    token_ = GameEventManager::ShowPaths += [this](int v) { ShowPaths(v); };
    subscribed_ = true;
    Body = transform();
    layerMask = FloorDrag::kFloorMask;
    ShowControllers(false);
}

void CharPosCtrlr::OnDestroy() {
    if (subscribed_) GameEventManager::ShowPaths.Unsubscribe(token_);
    subscribed_ = false;
}

int CharPosCtrlr::CharacterIndex() const { return IndexAfterPrefix(gameObject()->name, Constansts::PosCtrlrName); }

void CharPosCtrlr::ShowPaths(int /*intShow*/) {
    // The menu is a mode of its own (IsMenu): under it the handles wait.
    ShowControllers(IsActive && !TimelineClass::Play && SM::EditMode == EditModes::PathsEdit);
}

// Renderers are switched on direct children only. The rotation handle's collider sits on its own
// object, so it needs a separate step.
void CharPosCtrlr::ShowControllers(bool show) {
    if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(show);
    for (engine::Transform* child : transform()->children()) {
        if (auto* r = child->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(show);
        if (auto* r = child->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) r->SetEnabled(show);
    }
    if (CharRotScript)
        if (auto* c = CharRotScript->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(show);
}

void CharPosCtrlr::OnPress(const engine::PointerEvent& e) {
    CameraPan::TypeOfPan = PanType::Transformation;
    held_ = true;
    drag_.Begin(Body->position(), e.position);
    screenPoint = drag_.screenPoint;
    offset = drag_.offset;
}

void CharPosCtrlr::OnDrag(const engine::PointerEvent& e) {
    // A second finger only pauses the drag: held_ stays true, and one finger can carry on.
    if (!held_ || !engine::Gestures::oneFinger()) return;
    Body->SetPosition(drag_.Step(Body->position(), e.position, SM::SnapToFloor, false, layerMask));
    offset = drag_.offset;
    topPos = drag_.topPos;
}

void CharPosCtrlr::OnRelease(const engine::PointerEvent&) {
    // Panning is restored before the held_ test, so a release without a drag also gives it back.
    CameraPan::TypeOfPan = PanType::Pan;
    if (!held_) return;
    held_ = false;
    PositionChanged();
}

void CharPosCtrlr::PositionChanged() {
    int i = CharacterIndex();
    // A name without a valid index gives -1; then no record is written and no change is reported.
    if (i < 0) return;
    SM::FillPosNode(i, Body->position());
    ReselectEntry(i);
    EditorDocument::Changed(DocChange::Path);
}

void CharPosCtrlr::RotationChanged() {
    int i = CharacterIndex();
    if (i < 0) return;
    SM::FillPathRorY(i, Body->eulerAngles().y);
    ReselectEntry(i);
    EditorDocument::Changed(DocChange::Path);
}

}  // namespace zendra
