/*
 * Builds the small cube handles and keeps their look and place current. Make puts the pick
 * collider on the object itself and the cube on a child called Look, so the cube can be hidden or
 * resized without touching the pick box. LateUpdate runs Refresh, which copies the collider's
 * enabled state to the renderer, repaints only when the hover or held state changes, and then
 * moves the handle or its cube.
 */
#include "rig/HandleLook.h"

#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"

namespace zendra {

// The weak pointer lets handles share one mesh without keeping it alive: once the last owner lets
// go, lock() fails and the next call builds a new cube.
std::shared_ptr<engine::Mesh> HandleLook::Cube() {
    static std::weak_ptr<engine::Mesh> shared;
    if (auto m = shared.lock()) return m;
    auto cube = engine::Mesh::UnitCube();
    shared = cube;
    return cube;
}

HandleLook* HandleLook::Make(engine::GameObject* go, const engine::Vec4& colour, float size, float pick) {
    go->layer = engine::Physics::kHandleLayer;
    auto* h = go->AddComponent<HandleLook>();
    h->colour = colour;
    h->box = go->AddComponent<engine::BoxCollider>();
    h->box->size = engine::Vec3(pick);
    h->look = engine::GameObject::Create("Look", go);
    h->look->layer = engine::Physics::kHandleLayer;
    h->size_ = size;
    h->look->transform().localScale = engine::Vec3(size);
    h->look->AddComponent<engine::MeshFilter>()->mesh = Cube();
    h->material_ = std::make_shared<engine::Material>();
    h->material_->name = "Handle";
    h->material_->shader = "unlit";
    h->material_->color = colour;
    h->look->AddComponent<engine::MeshRenderer>()->SetMaterial(h->material_);
    return h;
}

void HandleLook::LateUpdate() { Refresh(); }

void HandleLook::Refresh() {
    // A handle that cannot be pressed now (paths mode, playback) is not drawn either.
    if (look && box)
        if (auto* r = look->GetComponent<engine::MeshRenderer>(); r && r->enabled() != box->enabled())
            r->SetEnabled(box->enabled());
    const bool hover = engine::Input::Hovered() == gameObject();
    // Comparing with the state last shown avoids rewriting the material each frame. Held wins over
    // hover in the colour choice.
    if ((hover != hovered_ || held != shownHeld_) && material_) {
        hovered_ = hover;
        shownHeld_ = held;
        material_->color = held ? heldColour : hover ? hoverColour : colour;
        // Scales from the stored size, not the current scale, so repeated changes cannot add up:
        // 0.11 becomes 0.198 while held and returns to 0.11.
        if (look) look->transform().localScale = engine::Vec3(held ? size_ * 1.8f : size_);
    }
    // While a drag is under way the dragged handle is away from its rest; others stay put anyway.
    if (restOn && !SM::wasTransform && transform()->parent() == restOn->parent())
        transform()->localPosition = restOn->localPosition;
    if (midOf) {
        // midOf is a child of this bone, so its local position is its offset from here: (0, -0.4,
        // 0) gives the middle (0, -0.2, 0).
        const engine::Vec3 mid = midOf->localPosition * 0.5f;
        if (box) box->center = mid;
        if (look) look->transform().localPosition = mid;
    }
}

}  // namespace zendra
