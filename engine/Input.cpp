#include "engine/Input.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/UIInput.h"
#include "engine/UIWidget.h"

namespace engine {

namespace {
// Gesture ids of the simulated fingers; real pointers use small ids.
constexpr int kLeftSimId = 1 << 20;
constexpr int kRightSimId = kLeftSimId + 1;
constexpr int kOrbitSimId = kLeftSimId + 2;

// Compares addresses only and never reads through `go`, so it can be asked about an object that no
// longer exists.
bool InTree(const GameObject* root, const GameObject* go) {
    if (root == go) return true;
    for (Transform* c : root->transform().children())
        if (InTree(c->gameObject(), go)) return true;
    return false;
}
}  // namespace

// The result points into pointers_ and is good only until a pointer is added or removed.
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

GameObject* Input::PickHandle(const Camera& cam, const Vec2& screen) {
    // A camera that does not draw the handle layer cannot pick handles either.
    const uint32_t mask = cam.cullingMask & Physics::kHandleMask;
    if (!mask) return nullptr;
    const Mat4 viewProj = cam.ProjectionMatrix() * cam.ViewMatrix();
    const Vec2 size = cam.PixelSize();
    // A camera drawing to the screen may cover only part of it, so its corner is added to get
    // screen pixels; a texture target starts at zero.
    const Vec2 origin = cam.targetTexture ? Vec2(0.0f) : Vec2(cam.rect.x * Screen::width, cam.rect.y * Screen::height);
    const float radius = handlePickRadius * (Screen::dpiScale > 0.0f ? Screen::dpiScale : 1.0f);
    // Distances are compared squared, which saves the root. Starting from the radius means a
    // handle must lie strictly inside it to be found.
    float best = radius * radius;
    float bestDepth = 0.0f;
    GameObject* found = nullptr;
    for (Collider* c : Physics::Colliders()) {
        GameObject* go = c->gameObject();
        if (go->layer != Physics::kHandleLayer) continue;
        const auto* box = dynamic_cast<const BoxCollider*>(c);
        // A box may sit away from its object's origin, so its own centre is projected; other
        // colliders use the object's position.
        const Vec3 centre = box ? go->transform().TransformPoint(box->center) : go->transform().position();
        const Vec4 clip = viewProj * Vec4(centre, 1.0f);
        if (clip.w <= cam.nearClipPlane) continue;  // behind the camera
        // Clip coordinates run from -1 to 1 after the division. With x at 0.5, a width of 800 and
        // origin 0, the pixel is (0.25 + 0.5) * 800 = 600.
        const Vec2 p(origin.x + (clip.x / clip.w * 0.5f + 0.5f) * size.x, origin.y + (clip.y / clip.w * 0.5f + 0.5f) * size.y);
        const Vec2 d = p - screen;
        const float d2 = glm::dot(d, d);
        // Equal distances: the handle nearer to the eye is the one drawn on top.
        if (d2 < best || (found && d2 == best && clip.w < bestDepth)) {
            best = d2;
            bestDepth = clip.w;
            found = go;
        }
    }
    return found;
}

void Input::Hover(const Vec2& screen) {
    Camera* cam = Camera::main();
    // A handle behind a widget is not the one a press would take.
    hovered_ = cam && pointers_.empty() && !UIInput::HitTest(screen) ? PickHandle(*cam, screen) : nullptr;
}

bool Input::HandlePressed() {
    // The handle flag was stored at the press, so a target destroyed since then is not read here.
    for (const Pointer& p : pointers_)
        if (p.target && p.handle) return true;
    return false;
}

GameObject* Input::PickAt(const Vec2& screen) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    // A handle near the pointer wins over the ray cast, even when another collider lies in front
    // of it.
    if (GameObject* handle = PickHandle(*cam, screen)) return handle;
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
    // The enabled state is read just before each call, so a component switched off by an earlier
    // handler is skipped.
    for (Component* c : list)
        if (c->enabled()) fn(*c);
}

bool Input::PointerDown(int pointerId, const Vec2& screen) {
    if (Find(pointerId)) PointerUp(pointerId, screen);  // a lost release: end the old press first
    Pointer p{pointerId, screen, screen, false, nullptr};
    hovered_ = nullptr;
    // The one hit test of this press.
    UIWidget* widget = UIInput::HitTest(screen);
    p.ui = widget != nullptr;
    // Counted before the owner hears of it: the pad's handle asks whether one finger is down.
    if (p.ui) {
        Gestures::UiFingerDown();
    } else {
        Gestures::TouchDown(pointerId, screen);
        p.target = PickAt(screen);
        p.handle = p.target && p.target->layer == Physics::kHandleLayer;
    }
    pointers_.push_back(p);
    if (p.ui) {
        UIInput::Press(pointerId, widget, screen);
        return true;
    }
    UIInput::Focus(nullptr);  // tapping the scene ends typing
    if (p.target) {
        PointerEvent ev{pointerId, screen, Vec2(0.0f), screen};
        SendTo(p.target, [&](Component& c) { c.OnPress(ev); });
    }
    return false;
}

bool Input::PointerMove(int pointerId, const Vec2& screen) {
    Pointer* p = Find(pointerId);
    if (!p) return false;
    PointerEvent ev{pointerId, screen, screen - p->last, p->press};
    p->last = screen;
    if (p->ui) return UIInput::PointerMove(pointerId, screen);
    GameObject* target = p->target;
    Gestures::TouchMove(pointerId, screen);
    if (target && IsLive(target)) SendTo(target, [&](Component& c) { c.OnDrag(ev); });
    return false;
}

bool Input::PointerUp(int pointerId, const Vec2& screen) {
    Pointer* found = Find(pointerId);
    if (!found) return false;
    Pointer p = *found;
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));
    if (p.ui) {
        // The owner's release still sees its own finger down, as its press did.
        const bool took = UIInput::PointerUp(pointerId, screen);
        Gestures::UiFingerUp();
        return took;
    }
    Gestures::TouchUp(pointerId, screen);
    if (!p.target || !IsLive(p.target)) return false;
    PointerEvent ev{pointerId, screen, screen - p.last, p.press};
    SendTo(p.target, [&](Component& c) { c.OnRelease(ev); });
    if (IsLive(p.target) && PickAt(screen) == p.target) SendTo(p.target, [&](Component& c) { c.OnClick(ev); });
    return false;
}

bool Input::TwoFingerDown(const Vec2& screen) {
    if (twoFinger_) TwoFingerUp(screen);
    if (UIInput::HitTest(screen)) return false;  // a widget takes no pan
    twoFinger_ = true;
    const Vec2 half(kSimulatedFingerGap * 0.5f, 0.0f);
    Gestures::TouchDown(kLeftSimId, screen - half);
    Gestures::TouchDown(kRightSimId, screen + half);
    return true;
}

void Input::TwoFingerMove(const Vec2& screen) {
    if (!twoFinger_) return;
    const Vec2 half(kSimulatedFingerGap * 0.5f, 0.0f);
    // Each finger carries half of the movement: for 10 pixels the centroid shifts by 5 here and by
    // 5 with the next call.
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

void Input::OrbitDown(const Vec2& screen) {
    if (orbit_) OrbitUp(screen);
    orbit_ = true;
    Gestures::TouchDown(kOrbitSimId, screen);
}

void Input::OrbitMove(const Vec2& screen) {
    if (orbit_) Gestures::TouchMove(kOrbitSimId, screen);
}

void Input::OrbitUp(const Vec2& screen) {
    if (!orbit_) return;
    Gestures::TouchUp(kOrbitSimId, screen);
    orbit_ = false;
}

void Input::Wheel(const Vec2& screen, float notches) {
    if (notches == 0.0f) return;
    // One notch scrolls a list by about a row; a turn towards the user brings the later rows up,
    // as lists scroll on desktops.
    if (UIInput::Wheel(screen, -notches * 40.0f)) return;
    Gestures::WheelPinch(notches, screen);
}

GameObject* Input::Pressed(int pointerId) {
    Pointer* p = Find(pointerId);
    // A press on the UI has no target and gives null, as does one whose object is gone.
    return p && IsLive(p->target) ? p->target : nullptr;
}

bool Input::IsDown(int pointerId) { return Find(pointerId) != nullptr; }

void Input::Reset() {
    pointers_.clear();
    twoFinger_ = false;
    orbit_ = false;
    hovered_ = nullptr;
    Gestures::Reset();
}

}  // namespace engine
