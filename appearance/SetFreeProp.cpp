/*
 * Builds the scene's free-standing prop, registers it with the scene manager and lets the user
 * drag it by its handle. BuildFreeProp makes a root with the object and the handle as children,
 * and SetFreeProp publishes the root through SM and hides it. A drag runs from press to release
 * under the shared flag SM::wasTransform, which the press sets, and each drag step moves the root,
 * so object and handle travel together.
 */
#include "appearance/SetFreeProp.h"

#include "core/CameraPan.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"
#include "rig/HandleLook.h"

namespace zendra {

void SetFreeProp::Awake() {
    SM::FreeProp = gameObject();
    SM::FreePropScript = this;
    gameObject()->SetActive(false);  // no object chosen yet
}

// Each pointer is cleared only while it still names this prop, so one registered later is not
// lost.
void SetFreeProp::OnDestroy() {
    if (SM::FreePropScript == this) SM::FreePropScript = nullptr;
    if (SM::FreeProp == gameObject()) SM::FreeProp = nullptr;
}

void SetFreeProp::HideOnPlay() {
    if (Mover) Mover->SetActive(false);
}

void SetFreeProp::ShowAfterPlay() {
    if (Mover) Mover->SetActive(true);
}

void GrabFreeProp::Awake() {
    Body = transform()->parent();
    layerMask = FloorDrag::kFloorMask;
}

void GrabFreeProp::OnPress(const engine::PointerEvent& e) {
    // A press with more fingers leaves wasTransform unset by this handle, so it starts no drag of
    // its own.
    if (!engine::Gestures::oneFinger()) return;
    SM::wasTransform = true;
    CameraPan::TypeOfPan = PanType::Transformation;
    drag_.Begin(transform()->position(), e.position);
    screenPoint = drag_.screenPoint;
    offset = drag_.offset;
}

void GrabFreeProp::OnDrag(const engine::PointerEvent& e) {
    if (!SM::wasTransform || !Body) return;
    // Always onto the surface below, whatever the characters' snap setting.
    Body->SetPosition(drag_.Step(Body->position(), e.position, true, true, layerMask));
    offset = drag_.offset;
    topPos = drag_.topPos;
}

void GrabFreeProp::OnRelease(const engine::PointerEvent&) {
    if (SM::wasTransform) {
        CameraPan::TypeOfPan = PanType::Pan;
        EditorDocument::Changed(DocChange::FreeProp);
    }
    SM::wasTransform = false;
}

engine::GameObject* BuildFreeProp() {
    engine::GameObject* root = engine::GameObject::Create("FreeProp");
    root->transform().localPosition = engine::Vec3(2.5f, 3.0f, 1.5f);
    // Has to be the first child: SetupObject and SetPanoramaImage reach the object through
    // GetChild(0).
    engine::GameObject* object = engine::GameObject::Create("Object", root);
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    // The handle lies flat on the ground at the prop's foot, so its screen point is the prop's.
    engine::GameObject* mover = engine::GameObject::Create("FreePropMover", root);
    mover->transform().localPosition = engine::Vec3(0.0f, 0.05f, 0.0f);
    HandleLook* look = HandleLook::Make(mover, engine::Vec4(0.1f, 0.75f, 0.6f, 1.0f), 0.3f, 0.5f);
    look->look->transform().localScale = engine::Vec3(0.5f, 0.06f, 0.5f);
    mover->AddComponent<GrabFreeProp>();
    root->AddComponent<SetFreeProp>()->Mover = mover;
    return root;
}

}  // namespace zendra
