#include "ui/TrModeOfCamBtn.h"

#include "engine/UIButton.h"

#include "engine/GameObject.h"
#include "ui/Zoomer.h"

namespace zendra {

void ToggleCamRotTrMode::ToggleTrnType(TransformationType trnType) {
    zoomer::TypeOfCamTransformation = trnType;
    if (trnType == TransformationType::squash) return;
    const bool tr = trnType == TransformationType::translation;
    if (Rt) Rt->transform().localScale = tr ? HalfSize : NormalSize;
    if (Tr) Tr->transform().localScale = tr ? NormalSize : HalfSize;
    // Screen controls ignore their object's scale: the mode not chosen is drawn dimmed instead.
    for (auto [go, chosen] : {std::pair{Rt, !tr}, std::pair{Tr, tr}})
        if (auto* b = go ? go->GetComponent<engine::UIButton>() : nullptr) b->color.a = chosen ? 1.0f : 0.4f;
}

void TrModeOfCamBtn::Awake() {
    for (engine::GameObject* p = gameObject()->parent(); p && !togTrnType; p = p->parent())
        togTrnType = p->GetComponent<ToggleCamRotTrMode>();
}

void TrModeOfCamBtn::OnClick(const engine::PointerEvent&) {
    // A button added before its panel has one looks again now.
    if (!togTrnType) Awake();
    if (togTrnType) togTrnType->ToggleTrnType(TrnType);
}

}  // namespace zendra
