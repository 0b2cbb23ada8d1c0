#include "ui/TwistController.h"

#include "animation/AnimsController.h"
#include "core/CameraPan.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIWidget.h"
#include "rig/HandleLook.h"
#include "ui/Panels.h"

namespace zendra {

using GEM = GameEventManager;

engine::UIWidget* TwistController::Widget() const { return gameObject()->GetComponent<engine::UIWidget>(); }

void TwistController::ShowWidget(bool show) {
    if (engine::UIWidget* w = Widget()) w->SetEnabled(show);
}

void TwistController::Awake() {
    Panels::TwistCtrlr = this;
    token_ = GEM::DisableZoomer += [this](engine::GameObject* sender) { PickBone(sender); };
    subscribed_ = true;
}

void TwistController::Start() {
    if (engine::UIWidget* w = Widget()) wigetInitPos = engine::Vec3(w->offset, 0.0f);
    DisableBtn();
}

void TwistController::OnDestroy() {
    if (subscribed_) GEM::DisableZoomer.Unsubscribe(token_);
    subscribed_ = false;
    if (Panels::TwistCtrlr == this) Panels::TwistCtrlr = nullptr;
}

void TwistController::PickBone(engine::GameObject* sender) {
    boneToRotate = sender;
    ShowWidget(true);
    if (indicator && sender) {
        PlaceIndicator();
        // Showing it again restarts its swing and its two seconds.
        indicator->SetActive(false);
        indicator->SetActive(true);
    }
}

void TwistController::LateUpdate() {
    if (indicator && indicator->activeSelf()) PlaceIndicator();
    // Hidden with its group (other modes) this does not run; the handles are not drawn there.
    engine::GameObject* held = HeldBone();
    if (held == shownHeld_) return;
    if (shownHeld_) ShowHeld(shownHeld_, false);
    shownHeld_ = held;
    if (held) ShowHeld(held, true);
}

engine::GameObject* TwistController::HeldBone() const {
    engine::UIWidget* w = Widget();
    if (!boneToRotate || !w || !w->isActiveAndEnabled()) return nullptr;
    auto* c = boneToRotate->GetComponent<engine::Collider>();
    return c && c->isActiveAndEnabled() ? boneToRotate : nullptr;
}

void TwistController::ShowHeld(engine::GameObject* bone, bool held) {
    if (auto* look = bone->GetComponent<HandleLook>()) {
        look->held = held;
        look->Refresh();
    }
}

void TwistController::PlaceIndicator() {
    // Kept beside the rig, not in it, so nothing that walks a character's bones meets it.
    if (!boneToRotate || !indicator->transform().parent()) return;
    engine::Transform& holder = *indicator->transform().parent();
    holder.SetPosition(boneToRotate->transform().position());
    holder.SetRotation(boneToRotate->transform().rotation());
}

void TwistController::OnPress(const engine::PointerEvent&) {
    CameraPan::TypeOfPan = PanType::Transformation;
    AnimsController* active = SM::CurrAnimController();
    if (!boneToRotate && active && active->ChestBone()) boneToRotate = active->ChestBone()->gameObject();
    GEM::TriggerTransformationStarted(SM::ActiveAnimController, boneToRotate);
}

void TwistController::OnDrag(const engine::PointerEvent& e) {
    const float scale = engine::UIWidget::Scale();
    DragBy(e.delta / (scale > 0.0f ? scale : 1.0f));
}

void TwistController::DragBy(const engine::Vec2& delta) {
    RotateObj(delta.y);
    if (engine::UIWidget* w = Widget()) w->offset.y += delta.y;
}

void TwistController::RotateObj(float deltaRotation) {
    if (!boneToRotate) return;
    engine::Transform& t = boneToRotate->transform();
    t.localRotation = glm::normalize(t.localRotation * engine::AngleAxis(BoneRotSpeed * deltaRotation, engine::Vec3(0, 1, 0)));
    GEM::TriggerTransformationEnded(SM::ActiveAnimController, boneToRotate);
}

void TwistController::OnRelease(const engine::PointerEvent&) {
    CameraPan::TypeOfPan = PanType::Pan;
    if (engine::UIWidget* w = Widget()) w->offset = engine::Vec2(wigetInitPos);
    GEM::TriggerShowUndoBtn(1);
}

void TwistController::DisableBtn() {
    ShowWidget(false);
    if (indicator) indicator->SetActive(false);
}

}  // namespace zendra
