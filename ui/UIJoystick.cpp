/*
 * Touches arrive in screen pixels, are divided by the UI scale, and move the knob by shifting its
 * offset. OnPress fixes the origin of the drag, DragStep turns the finger's distance from it into
 * a limited knob position, and Update raises that position each frame while pressed. Release sends
 * a final zero and gives one-finger panning back to the camera.
 */
#include "ui/UIJoystick.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/UIWidget.h"
#include "engine/World.h"
#include "ui/Zoomer.h"

namespace zendra {

using engine::UIWidget;
using engine::Vec2;
using engine::Vec3;

namespace {

// ScreenRect holds corner and size in pixels. A rect of (100, 40, 60, 60) at scale 2 has its
// centre at (130, 70), which gives (65, 35) in UI units.
Vec2 Centre(const UIWidget& w) {
    const engine::Vec4 r = w.ScreenRect();
    return Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f) / UIWidget::Scale();
}

// Only the direct parent is asked; if it has no widget, the middle of the screen stands in.
Vec2 ParentCentre(const UIWidget& w) {
    if (engine::GameObject* p = w.gameObject()->parent())
        if (auto* pw = p->GetComponent<UIWidget>()) return Centre(*pw);
    return Vec2(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)) * 0.5f /
           UIWidget::Scale();
}

// Widgets are placed by anchor and offset, so moving one is shifting its offset.
void MoveCentreTo(UIWidget& w, const Vec2& uiPoint) { w.offset += uiPoint - Centre(w); }

}  // namespace

void MessageReceiver::SendMessage(engine::GameObject* target, const std::string& method) {
    if (!target) return;
    // Receivers are gathered before any handler runs, because a handler that adds or removes
    // components would disturb a loop over them.
    std::vector<MessageReceiver*> receivers;
    for (auto& c : target->components())
        if (auto* r = dynamic_cast<MessageReceiver*>(c.get())) receivers.push_back(r);
    for (MessageReceiver* r : receivers) {
        auto it = r->methods.find(method);
        if (it != r->methods.end() && it->second) it->second();
    }
}

Vec3 UIJoystick::UiPoint(const Vec2& screen) {
    const Vec2 p = screen / UIWidget::Scale();
    return Vec3(p.x, p.y, 0.0f);
}

Vec2 UIJoystick::KnobLocal() const { return target ? Centre(*target) - ParentCentre(*target) : Vec2(0.0f); }

void UIJoystick::OnPress(const engine::PointerEvent& e) {
    if (!target) return;
    mPressed = true;
    if (!isListed) return;
    zoomer::TypeOfPan = PanType::Transformation;
    engine::World::StopRoutines(this);
    const float now = engine::Time::time;
    if (now < lastTapTime + doubleTapTimeWindow) {
        if (doubleTapMessageTarget && !doubleTabMethodeName.empty()) {
            MessageReceiver::SendMessage(doubleTapMessageTarget, doubleTabMethodeName);
            ++tapCount;
        } else {
            engine::Log::Dev("Double Tab on Joystick but no Reciever or Methodename available");
        }
    } else {
        tapCount = 1;
    }
    // Every press restarts the window, so a third quick tap sends the message again.
    lastTapTime = now;
    const Vec3 p = UiPoint(e.position);
    if (centerOnPress) {
        // The finger itself becomes the origin, so the drag starts from zero; in the other branch
        // the origin is the knob's centre and the knob jumps towards the finger at once.
        userInitTouchPos = Vec3(p.x, p.y, 0.0f);
        for (UIWidget* w : widgetsToCenter)
            if (UIWidget::IsAlive(w)) MoveCentreTo(*w, Vec2(p));
    } else {
        const Vec2 k = Centre(*target);
        userInitTouchPos = Vec3(k.x, k.y, 0.0f);
        DragStep(p);
    }
}

void UIJoystick::OnDrag(const engine::PointerEvent& e) {
    if (!target || !isListed) return;
    DragStep(UiPoint(e.position));
}

void UIJoystick::DragStep(const Vec3& p) {
    if (!UIWidget::IsAlive(target)) return;
    Vec3 d = p - userInitTouchPos;
    // The knob has no rotation of its own, so its axes leave the scaled step as it is.
    if (d.x != 0.0f || d.y != 0.0f) d = Vec3(scale.x * d.x, scale.y * d.y, 0.0f);
    MoveCentreTo(*target, Vec2(userInitTouchPos + d));
    Vec2 local = KnobLocal();
    // The limit is a circle around the parent's centre and keeps the direction: with radius 40,
    // (60, 80) has length 100 and becomes (24, 32).
    if (glm::length(local) > radius) {
        local = glm::normalize(local) * radius;
        MoveCentreTo(*target, ParentCentre(*target) + local);
    }
    position = local;
    if (normalize) {
        float t = deadZone == radius ? 0.0f : std::clamp((1.0f - radius) / (deadZone - radius), 0.0f, 1.0f);
        position = radius > 0.0f ? local / radius * t : Vec2(0.0f);
    }
}

void UIJoystick::OnRelease(const engine::PointerEvent&) { Release(); }

void UIJoystick::Release() {
    mPressed = false;
    if (!isListed) return;
    zoomer::TypeOfPan = PanType::Pan;
    tapCount = 0;
    position = Vec2(0.0f);
    // Update stops raising once mPressed is false, so without this zero listeners would be left
    // with the last deflection.
    JoystickMovedEvent.Raise(position);
    if (UIWidget::IsAlive(target)) MoveCentreTo(*target, Vec2(userInitTouchPos));
}

void UIJoystick::Update() {
    if (mPressed) JoystickMovedEvent.Raise(position);
}

void UIJoystick::Disable() {
    // Releasing first returns the knob, the pan mode and the listeners to rest; a finger still
    // down would otherwise leave them as they were.
    if (mPressed) Release();
    SetEnabled(false);
}

}  // namespace zendra
