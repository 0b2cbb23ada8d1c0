#include "ui/RenderScreenColorBtn.h"

#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"
#include "engine/UISprite.h"

namespace zendra {

namespace {

// The free prop's first part; its material is made its own before it is painted, so props
// that share the material with it keep their colour.
void PaintFreePropPart(const engine::Vec4& colour) {
    if (!SM::FreeProp || SM::FreeProp->transform().childCount() == 0) return;
    engine::GameObject* part = SM::FreeProp->transform().GetChild(0)->gameObject();
    auto paint = [&](auto* renderer) {
        if (!renderer || !renderer->material()) return false;
        auto own = renderer->material()->Clone();
        own->color = colour;
        renderer->SetMaterial(std::move(own));
        return true;
    };
    if (!paint(part->GetComponent<engine::MeshRenderer>())) paint(part->GetComponent<engine::SkinnedMeshRenderer>());
}

}  // namespace

void RenderScreenColorBtn::Awake() { sprite = gameObject()->GetComponent<engine::UISprite>(); }

void RenderScreenColorBtn::Tap() {
    if (Colors.empty()) return;
    if (colorInd < 0 || colorInd >= static_cast<int32_t>(Colors.size())) colorInd = 0;
    PaintFreePropPart(Colors[static_cast<size_t>(colorInd)]);
    if (++colorInd >= static_cast<int32_t>(Colors.size())) colorInd = 0;
    if (sprite) sprite->color = Colors[static_cast<size_t>(colorInd)];
}

}  // namespace zendra
