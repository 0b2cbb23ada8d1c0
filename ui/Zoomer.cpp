/*
 * Turns pan and pinch gestures into movements of the camera rig. Start registers the handlers and
 * OnDestroy removes them by token. One-finger pans go through OrbitView, two-finger pans shift the
 * centre, and both end in KeepAboveGround; pinches move the camera itself. The handlers share
 * TypeOfPan and stand still while SM::wasTransform is set.
 */
#include "ui/Zoomer.h"

#include <algorithm>

#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace zendra {

using engine::GestureUpdate;
using engine::Vec2;
using engine::Vec3;

void zoomer::Reset() { state = zoomerState{};
    // Set separately because this value lives in CameraPan and not in `state`.
    TypeOfPan = PanType::Pan; }

void zoomer::Start() {
    panToken_ = engine::Gestures::AddPanRecognizer(
        1, 2, [this](const GestureUpdate& g) { OnPanRecognized(g); },
        [this](const GestureUpdate& g) { OnPanComplete(g); });
    pinchToken_ = engine::Gestures::AddPinchRecognizer([this](const GestureUpdate& g) { OnPinchRecognized(g); },
                                                       [this](const GestureUpdate& g) { OnPinchComplete(g); });
    // Captures nothing, so the handler stays valid after this controller is destroyed.
    GameEventManager::DisableZoomer += [](engine::GameObject*) { TypeOfPan = PanType::Transformation; };
}

void zoomer::OnDestroy() {
    // The gesture layer outlives the camera; it must not call a destroyed controller.
    if (panToken_) engine::Gestures::RemoveRecognizer(panToken_);
    if (pinchToken_) engine::Gestures::RemoveRecognizer(pinchToken_);
    panToken_ = pinchToken_ = 0;
}

void zoomer::OnPanRecognized(const GestureUpdate& g) {
    if (SM::wasTransform) return;
    if (g.touchCount == 1) {
        // A finger on a handle belongs to the handle from its press on, whatever the handle does.
        if (TypeOfPan == PanType::Pan && !engine::Input::HandlePressed()) OrbitView(g.translation);
        return;
    }
    // Two fingers move the centre whatever TypeOfPan says; only turning depends on it.
    if (g.touchCount == 2 && RotTarg && Cam) {
        const Vec3 step(GrabSpeed * g.translation.x, GrabSpeed * g.translation.y, 0.0f);
        RotTarg->SetPosition(RotTarg->position() + Cam->TransformDirection(step));
        KeepAboveGround();
    }
}

void zoomer::KeepAboveGround() {
    if (!RotTarg || !Cam) return;
    Vec3 centre = RotTarg->position();
    float lift = std::max(0.0f, MinCentreHeight - centre.y);
    lift = std::max(lift, MinCameraHeight - (Cam->position().y + lift));
    if (lift <= 0.0f) return;
    centre.y += lift;
    RotTarg->SetPosition(centre);
}

void zoomer::RestoreView() {
    // Only the pitch pivot is reset, so the yaw on RotTarg stays. The height check follows because
    // a new pitch moves the camera up or down.
    if (XTarg) XTarg->SetLocalEulerAngles(Vec3(HomePitch, 0.0f, 0.0f));
    KeepAboveGround();
}

void zoomer::OnPanComplete(const GestureUpdate&) {
    if (!SM::wasTransform) panDelay = 0.0f;
}

void zoomer::OrbitView(const Vec2& delta) {
    // Eases the turn in: the factor is 0.15 on the first update and stops at 1.2 on the eighth.
    // With default speeds a delta of 10 turns 0.75 degrees at first and 6 at full ramp.
    // OnPanComplete starts it over.
    if (panDelay < 1.15f) panDelay += 0.15f;
    if (!RotTarg || !XTarg) {
        engine::Log::Dev("Missing Camera center or its parent!!!");
        return;
    }
    // Applied after the old rotation, in the parent's axes.
    RotTarg->localRotation =
        engine::QuatFromEuler(Vec3(0.0f, delta.x * 0.5f * PanXSpeed * panDelay, 0.0f)) * RotTarg->localRotation;
    XTarg->localRotation =
        engine::QuatFromEuler(Vec3(delta.y * -0.5f * PanYSpeed * panDelay, 0.0f, 0.0f)) * XTarg->localRotation;
    KeepAboveGround();
}

void zoomer::OnPinchRecognized(const GestureUpdate& g) {
    if (SM::wasTransform) return;
    // Blocks turning until OnPinchComplete, so a finger left down after a pinch does not swing the
    // view.
    TypeOfPan = PanType::Transformation;
    if (!Cam) return;
    const float s = g.scaleDelta;
    const float z = Cam->localPosition.z;
    // The bound is tested before the move, so one step may pass it.
    if ((s < 0.0f && z > MaxZoom) || (s >= 0.0f && z < MinZoom))
        Cam->localPosition += Cam->localRotation * Vec3(0.0f, 0.0f, s * ZoomSpeed);
}

void zoomer::OnPinchComplete(const GestureUpdate&) {
    if (!SM::wasTransform) TypeOfPan = PanType::Pan;
}

}  // namespace zendra
