#include "engine/Input.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Physics.h"
#include "engine/UIInput.h"

namespace engine {

namespace {
// Gesture ids of the simulated fingers; real pointers use small ids.
constexpr int kLeftSimId = 1 << 20;
constexpr int kRightSimId = kLeftSimId + 1;

bool InTree(const GameObject* root, const GameObject* go) {
    if (root == go) return true;
    for (Transform* c : root->transform().children())
        if (InTree(c->gameObject(), go)) return true;
    return false;
}
}  // namespace

Input::Pointer* Input::Find(int pointerId) {
    for (Pointer& p : pointers_)
        if (p.id == pointerId) return &p;
    return nullptr;
}

bool Input::IsLive(const GameObject* go) {
    // A pressed object may be destroyed by its own handlers; only a pointer still in the scene is used.
    if (!go) return false;
    for (GameObject* r : GameObject::Roots())
        if (InTree(r, go)) return true;
    return false;
}

GameObject* Input::PickAt(const Vec2& screen) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(screen), hit, cam->farClipPlane, cam->cullingMask)) return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

template <class Fn>
void Input::SendTo(GameObject* go, Fn fn) {
    // Handlers may add components; walk a snapshot.
    std::vector<Component*> list;
    list.reserve(go->components().size());
    for (auto& c : go->components()) list.push_back(c.get());
    for (Component* c : list)
        if (c->enabled()) fn(*c);
}

bool Input::PointerDown(int pointerId, const Vec2& screen) {
    if (Find(pointerId)) PointerUp(pointerId, screen);  // a lost release: end the old press first
    Pointer p{pointerId, screen, screen, false, nullptr};
    if (UIInput::PointerDown(pointerId, screen)) {
        p.ui = true;
        pointers_.push_back(p);
        return true;
    }
    // The gestures learn of the finger before the handle under it, so the one-finger flag holds.
    Gestures::TouchDown(pointerId, screen);
    p.target = PickAt(screen);
    pointers_.push_back(p);
    if (p.target) {
        PointerEvent ev{pointerId, screen, Vec2(0.0f), screen};
        SendTo(p.target, [&](Component& c) { c.OnPress(ev); });
    }
    return false;
}

void Input::PointerMove(int pointerId, const Vec2& screen) {
    Pointer* p = Find(pointerId);
    if (!p) return;
    PointerEvent ev{pointerId, screen, screen - p->last, p->press};
    p->last = screen;
    if (p->ui) {
        UIInput::PointerMove(pointerId, screen);
        return;
    }
    GameObject* target = p->target;
    Gestures::TouchMove(pointerId, screen);
    if (target && IsLive(target)) SendTo(target, [&](Component& c) { c.OnDrag(ev); });
}

void Input::PointerUp(int pointerId, const Vec2& screen) {
    Pointer* found = Find(pointerId);
    if (!found) return;
    Pointer p = *found;
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));
    if (p.ui) {
        UIInput::PointerUp(pointerId, screen);
        return;
    }
    Gestures::TouchUp(pointerId, screen);
    if (!p.target || !IsLive(p.target)) return;
    PointerEvent ev{pointerId, screen, screen - p.last, p.press};
    SendTo(p.target, [&](Component& c) { c.OnRelease(ev); });
    if (IsLive(p.target) && PickAt(screen) == p.target) SendTo(p.target, [&](Component& c) { c.OnClick(ev); });
}

void Input::TwoFingerDown(const Vec2& screen) {
    if (twoFinger_) TwoFingerUp(screen);
    twoFinger_ = true;
    const Vec2 half(kSimulatedFingerGap * 0.5f, 0.0f);
    Gestures::TouchDown(kLeftSimId, screen - half);
    Gestures::TouchDown(kRightSimId, screen + half);
}

void Input::TwoFingerMove(const Vec2& screen) {
    if (!twoFinger_) return;
    const Vec2 half(kSimulatedFingerGap * 0.5f, 0.0f);
    Gestures::TouchMove(kLeftSimId, screen - half);
    Gestures::TouchMove(kRightSimId, screen + half);
}

void Input::TwoFingerUp(const Vec2& screen) {
    if (!twoFinger_) return;
    twoFinger_ = false;
    const Vec2 half(kSimulatedFingerGap * 0.5f, 0.0f);
    Gestures::TouchUp(kRightSimId, screen + half);
    Gestures::TouchUp(kLeftSimId, screen - half);
}

void Input::Wheel(const Vec2& screen, float notches) {
    if (notches == 0.0f) return;
    // One notch scrolls a list by about a row.
    if (UIInput::Wheel(screen, notches * 40.0f)) return;
    Gestures::WheelPinch(notches);
}

GameObject* Input::Pressed(int pointerId) {
    Pointer* p = Find(pointerId);
    return p && IsLive(p->target) ? p->target : nullptr;
}

bool Input::IsDown(int pointerId) { return Find(pointerId) != nullptr; }

void Input::Reset() {
    pointers_.clear();
    twoFinger_ = false;
    Gestures::Reset();
}

}  // namespace engine
