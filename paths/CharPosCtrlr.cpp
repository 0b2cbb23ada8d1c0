#include "paths/CharPosCtrlr.h"

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "core/Constansts.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "paths/CharRotCtrlr.h"
#include "paths/HandleIndex.h"
#include "core/IMenuCtrlr.h"

namespace zendra {

namespace {

constexpr int kFloorMask = 4096;  // layer 12: the surfaces things stand on

void ReselectEntry(int charInd) {
    if (charInd < 0 || charInd >= SM::CharactersCount()) return;
    AnimsController* c = SM::AnimsControllers[static_cast<size_t>(charInd)];
    c->SelectAnimation(c->currentAnim());
}

}  // namespace

void CharRotCtrlr::Awake() {
    Body = transform();
    localPos = transform()->localPosition;
}

void CharPosCtrlr::Awake() {
    token_ = GameEventManager::ShowPaths += [this](int v) { ShowPaths(v); };
    subscribed_ = true;
    Body = transform();
    layerMask = kFloorMask;
    ShowControllers(false);
}

void CharPosCtrlr::OnDestroy() {
    if (subscribed_) GameEventManager::ShowPaths.Unsubscribe(token_);
    subscribed_ = false;
}

int CharPosCtrlr::CharacterIndex() const { return IndexAfterPrefix(gameObject()->name, Constansts::PosCtrlrName); }

void CharPosCtrlr::ShowPaths(int /*intShow*/) {
    bool menuOpen = SM::MenuCtrlrScript && SM::MenuCtrlrScript->BG && SM::MenuCtrlrScript->BG->activeInHierarchy();
    ShowControllers(!menuOpen && IsActive && !TimelineClass::Play && SM::EditMode == EditModes::PathsEdit);
}

void CharPosCtrlr::ShowControllers(bool show) {
    if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(show);
    for (engine::Transform* child : transform()->children()) {
        if (auto* r = child->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(show);
        if (auto* r = child->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) r->SetEnabled(show);
    }
    if (CharRotScript)
        if (auto* c = CharRotScript->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(show);
}

void CharPosCtrlr::PositionChanged() {
    int i = CharacterIndex();
    if (i < 0) return;
    SM::FillPosNode(i, Body->position());
    ReselectEntry(i);
    AnimsController::ShowSaveSceneBtn();
}

void CharPosCtrlr::RotationChanged() {
    int i = CharacterIndex();
    if (i < 0) return;
    SM::FillPathRorY(i, Body->eulerAngles().y);
    ReselectEntry(i);
    AnimsController::ShowSaveSceneBtn();
}

}  // namespace zendra
