#include "ui/TransformationModeBtn.h"

#include "core/CameraPan.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UIWidget.h"
#include "rig/ITarget.h"
#include "ui/Panels.h"

namespace zendra {

using GEM = GameEventManager;

ITarget* TransformationModeBtn::TargetOf(engine::GameObject* go) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* t = dynamic_cast<ITarget*>(c.get())) return t;
    return nullptr;
}

engine::UIWidget* TransformationModeBtn::Widget() const { return gameObject()->GetComponent<engine::UIWidget>(); }

void TransformationModeBtn::ShowWidget(bool show) {
    if (engine::UIWidget* w = Widget()) w->SetEnabled(show);
}

void TransformationModeBtn::Awake() {
    // Registered at once: characters made before the first frame give it their first handle.
    Panels::TrsBtnScript = this;
    token_ = GEM::TargetSelected += [this](engine::GameObject* t) { TargetSelected(t); };
    subscribed_ = true;
}

void TransformationModeBtn::Start() {
    if (engine::UIWidget* w = Widget()) wigetInitPos = engine::Vec3(w->offset, 0.0f);
    targScript = TargetOf(target);
    DisableBtn();
}

void TransformationModeBtn::OnDestroy() {
    if (subscribed_) GEM::TargetSelected.Unsubscribe(token_);
    subscribed_ = false;
    if (Panels::TrsBtnScript == this) Panels::TrsBtnScript = nullptr;
}

void TransformationModeBtn::TargetSelected(engine::GameObject* targetParam) {
    if (ITarget* t = TargetOf(targetParam)) {
        targScript = t;
        ShowWidget(true);
    }
}

void TransformationModeBtn::OnPress(const engine::PointerEvent& e) {
    driving_ = false;
    if (!targScript) {
        DebugDisplay::DisplayError("select joint at first", 2);
        return;
    }
    driving_ = true;
    targScript->Press(e.position);
    CameraPan::TypeOfPan = PanType::Transformation;
}

void TransformationModeBtn::OnDrag(const engine::PointerEvent& e) {
    if (!driving_ || !targScript) return;
    targScript->Drag(e.position);
    const float scale = engine::UIWidget::Scale();
    if (engine::UIWidget* w = Widget()) w->offset += e.delta / (scale > 0.0f ? scale : 1.0f);
}

void TransformationModeBtn::OnRelease(const engine::PointerEvent&) {
    if (!driving_ || !targScript) return;
    driving_ = false;
    targScript->Release();
    CameraPan::TypeOfPan = PanType::Pan;
    if (engine::UIWidget* w = Widget()) w->offset = engine::Vec2(wigetInitPos);
}

void TransformationModeBtn::DisableBtn() { ShowWidget(false); }

}  // namespace zendra
