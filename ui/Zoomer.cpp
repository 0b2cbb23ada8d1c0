#include "ui/Zoomer.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimsController.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "lands/Chunk.h"

namespace zendra {

using engine::GestureUpdate;
using engine::Vec2;
using engine::Vec3;

namespace {

// How far past the land's edge the orbit centre may go, world units.
constexpr float kAreaMargin = 8.0f;
// Ground farther than this is treated as the sky: a pan there would throw the view far away.
constexpr float kFarthestGrab = 150.0f;
// The share of the view's height a framed box may take: the middle third.
constexpr float kFramedShare = 1.0f / 3.0f;

float DpiScale() { return engine::Screen::dpiScale > 0.0f ? engine::Screen::dpiScale : 1.0f; }

// Where the ray meets the level plane y = height in front of its origin.
std::optional<Vec3> OnLevel(const engine::Ray& ray, float height) {
    if (std::abs(ray.direction.y) < 1e-5f) return std::nullopt;
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (t <= 0.0f || t > kFarthestGrab) return std::nullopt;
    return ray.GetPoint(t);
}

}  // namespace

void zoomer::Reset() {
    state = zoomerState{};
    TypeOfPan = PanType::Pan;
}

void zoomer::Start() {
    panToken_ = engine::Gestures::AddPanRecognizer(
        1, 2, [this](const GestureUpdate& g) { OnPanRecognized(g); },
        [this](const GestureUpdate& g) { OnPanComplete(g); });
    pinchToken_ = engine::Gestures::AddPinchRecognizer([this](const GestureUpdate& g) { OnPinchRecognized(g); },
                                                       [this](const GestureUpdate& g) { OnPinchComplete(g); });
    GameEventManager::DisableZoomer += [](engine::GameObject*) { TypeOfPan = PanType::Transformation; };
    if (RotTarg && XTarg && Cam) home_ = Current();
}

void zoomer::OnDestroy() {
    // The gesture layer outlives the camera; it must not call a destroyed controller.
    if (panToken_) engine::Gestures::RemoveRecognizer(panToken_);
    if (pinchToken_) engine::Gestures::RemoveRecognizer(pinchToken_);
    panToken_ = pinchToken_ = 0;
}

zoomer::View zoomer::Current() const {
    return View{RotTarg->position(), RotTarg->localRotation, XTarg->localRotation, Cam->localPosition.z};
}

void zoomer::Apply(const View& v) {
    RotTarg->SetPosition(v.centre);
    RotTarg->localRotation = v.yaw;
    XTarg->localRotation = v.pitch;
    Cam->localPosition = Vec3(Cam->localPosition.x, Cam->localPosition.y, v.z);
}

engine::Camera* zoomer::Lens() const {
    auto* cam = Cam ? Cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
    return cam ? cam : engine::Camera::main();
}

Vec3 zoomer::PointUnder(const Vec2& at) const {
    engine::Camera* lens = Lens();
    if (!lens) return RotTarg->position();
    const engine::Ray ray = lens->ScreenPointToRay(at);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, kFarthestGrab, engine::Physics::kGroundMask)) return hit.point;
    // Over the sky: the point at the orbit centre's depth.
    return ray.GetPoint(glm::dot(RotTarg->position() - ray.origin, Cam->forward()));
}

void zoomer::OnPanRecognized(const GestureUpdate& g) {
    if (SM::wasTransform) return;
    const Vec2 from = g.screen - g.translation * DpiScale();
    if (g.touchCount == 1) {
        const bool orbit = engine::Input::orbitActive();
        if (g.began) PickPivot(from, orbit);
        // A finger on a handle belongs to the handle from its press on, whatever the handle does.
        if (orbit || (TypeOfPan == PanType::Pan && !engine::Input::HandlePressed())) OrbitView(g.translation);
        return;
    }
    if (g.touchCount == 2 && RotTarg && XTarg && Cam) {
        if (g.began) grabHeight_ = PointUnder(from).y;
        PanBetween(from, g.screen);
    }
}

void zoomer::PanBetween(const Vec2& from, const Vec2& to) {
    engine::Camera* lens = Lens();
    if (!lens || !RotTarg || !Cam) return;
    const float height = grabHeight_ ? *grabHeight_ : PointUnder(from).y;
    const auto a = OnLevel(lens->ScreenPointToRay(from), height);
    const auto b = OnLevel(lens->ScreenPointToRay(to), height);
    Vec3 move(0.0f);
    if (a && b) {
        move = *a - *b;
    } else {
        // No ground under the hand: move in the screen plane at the centre's depth.
        const float depth = std::abs(Cam->localPosition.z);
        const float perPixel = 2.0f * depth * std::tan(glm::radians(lens->fieldOfView) * 0.5f) / lens->PixelSize().y;
        const Vec2 d = (to - from) * perPixel;
        move = -(Cam->right() * d.x + Cam->up() * d.y);
    }
    RotTarg->SetPosition(RotTarg->position() + move);
    KeepAboveGround();
}

void zoomer::KeepAboveGround() {
    if (!RotTarg || !Cam) return;
    Vec3 centre = RotTarg->position();
    if (const Chunk* land = Chunk::LandChunk()) {
        const Vec3 corner = land->transform()->position();
        const float w = static_cast<float>(land->width);
        centre.x = std::clamp(centre.x, corner.x - kAreaMargin, corner.x + w + kAreaMargin);
        centre.z = std::clamp(centre.z, corner.z - kAreaMargin, corner.z + w + kAreaMargin);
    }
    const Vec3 camOffset = Cam->position() - RotTarg->position();
    float lift = std::max(0.0f, MinCentreHeight - centre.y);
    lift = std::max(lift, MinCameraHeight - (centre.y + camOffset.y + lift));
    centre.y += lift;
    if (centre != RotTarg->position()) RotTarg->SetPosition(centre);
}

void zoomer::RestoreView() {
    // Only the pitch pivot is reset, so the yaw on RotTarg stays. The height check follows because
    // a new pitch moves the camera up or down.
    if (XTarg) XTarg->SetLocalEulerAngles(Vec3(HomePitch, 0.0f, 0.0f));
    KeepAboveGround();
}

void zoomer::OnPanComplete(const GestureUpdate&) {
    pivot_.reset();
    grabHeight_.reset();
    if (!SM::wasTransform) panDelay = 0.0f;
}

void zoomer::PickPivot(const Vec2& at, bool fromPoint) {
    pivot_.reset();
    if (!RotTarg || !Cam) return;
    if (fromPoint) {
        if (engine::Camera* lens = Lens()) {
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(lens->ScreenPointToRay(at), hit, kFarthestGrab, engine::Physics::kGroundMask)) {
                pivot_ = hit.point;
                return;
            }
        }
    }
    AnimsController* c = SM::CurrAnimController();
    if (c && c->SpineBone() && c->gameObject()->activeInHierarchy()) pivot_ = c->SpineBone()->position();
}

void zoomer::OrbitView(const Vec2& delta) {
    if (panDelay < 1.15f) panDelay += 0.15f;
    if (!RotTarg || !XTarg) {
        engine::Log::Dev("Missing Camera center or its parent!!!");
        return;
    }
    const float yaw = delta.x * 0.5f * PanXSpeed * panDelay;
    const float pitchNow = XTarg->localEulerAngles().x;
    const float pitch = std::clamp(pitchNow + delta.y * -0.5f * PanYSpeed * panDelay, MinPitch, MaxPitch) - pitchNow;
    const engine::Quat yawTurn = engine::QuatFromEuler(Vec3(0.0f, yaw, 0.0f));
    const engine::Quat pitchTurn = engine::QuatFromEuler(Vec3(pitch, 0.0f, 0.0f));
    if (pivot_) {
        // The whole rig turns about the pivot: the yaw about the vertical, the pitch about the
        // view's own right axis, so the pivot stays where it is on the screen.
        const engine::Quat& oldYaw = RotTarg->localRotation;
        const engine::Quat turn = yawTurn * (oldYaw * pitchTurn * glm::inverse(oldYaw));
        RotTarg->SetPosition(*pivot_ + turn * (RotTarg->position() - *pivot_));
    }
    // Applied after the old rotation, in the parent's axes.
    RotTarg->localRotation = yawTurn * RotTarg->localRotation;
    XTarg->localRotation = pitchTurn * XTarg->localRotation;
    KeepAboveGround();
}

void zoomer::ZoomAt(const Vec2& at, float factor) {
    if (!RotTarg || !XTarg || !Cam || !(factor > 0.0f)) return;
    const float z = Cam->localPosition.z;
    if (z == 0.0f) return;
    const float zNew = std::clamp(z * factor, MaxZoom, MinZoom);
    const float k = zNew / z;
    if (k == 1.0f) return;
    // Scaling the whole rig about the point keeps the point on its ray from the camera.
    const Vec3 point = PointUnder(at);
    RotTarg->SetPosition(point + k * (RotTarg->position() - point));
    Cam->localPosition.z = zNew;
    KeepAboveGround();
}

void zoomer::OnPinchRecognized(const GestureUpdate& g) {
    if (SM::wasTransform) return;
    TypeOfPan = PanType::Transformation;
    if (!Cam) return;
    // Spreading the fingers by a ratio brings the scene nearer by the same ratio.
    if (g.scaleDelta > -1.0f) ZoomAt(g.screen, 1.0f / (1.0f + g.scaleDelta));
}

void zoomer::OnPinchComplete(const GestureUpdate&) {
    if (!SM::wasTransform) TypeOfPan = PanType::Pan;
}

engine::Bounds zoomer::CharacterBox(const AnimsController& c) {
    engine::Bounds box;
    bool any = false;
    for (engine::Transform* bone : c.GetBones()) {
        if (!bone) continue;
        const Vec3 p = bone->position();
        box.min = any ? glm::min(box.min, p) : p;
        box.max = any ? glm::max(box.max, p) : p;
        any = true;
    }
    // The bones run through the limbs' middles, and the head bone sits at the head's foot.
    constexpr float kBody = 0.35f, kHead = 0.6f;
    box.min -= Vec3(kBody);
    box.max += Vec3(kBody, kHead, kBody);
    return box;
}

void zoomer::FrameBox(const engine::Bounds& box, const Vec2& at, float share) {
    engine::Camera* lens = Lens();
    if (!lens || !RotTarg || !XTarg || !Cam) return;
    const float radius = glm::length(box.size()) * 0.5f;
    // The sphere about the box fits `share` of the narrower side of the view.
    const float tanHalf = std::tan(glm::radians(lens->fieldOfView) * 0.5f);
    const float half = std::atan(tanHalf * std::min(1.0f, lens->Aspect()) * std::clamp(share, 0.05f, 1.0f));
    const float distance = std::clamp(radius / std::sin(half), -MinZoom, -MaxZoom);
    Cam->localPosition.z = -distance;
    // Seen at `at`: the centre moves against the screen offset, at the box's depth.
    const Vec2 size = lens->PixelSize();
    const float perPixel = 2.0f * distance * tanHalf / size.y;
    const Vec2 off = (size * 0.5f - at) * perPixel;
    RotTarg->SetPosition(box.center() + Cam->right() * off.x + Cam->up() * off.y);
    KeepAboveGround();
}

void zoomer::FrameSelected() {
    if (!RotTarg || !XTarg || !Cam) return;
    AnimsController* active = SM::CurrAnimController();
    const bool again = framed_ && *framed_ == Current();
    engine::Bounds box;
    bool any = false;
    for (AnimsController* c : SM::AnimsControllers) {
        if (!c || !c->gameObject()->activeInHierarchy() || (!again && c != active)) continue;
        const engine::Bounds b = CharacterBox(*c);
        box.min = any ? glm::min(box.min, b.min) : b.min;
        box.max = any ? glm::max(box.max, b.max) : b.max;
        any = true;
    }
    if (!any) return;
    engine::Camera* lens = Lens();
    if (!lens) return;
    FrameBox(box, lens->PixelSize() * 0.5f, kFramedShare);
    framed_ = again ? std::nullopt : std::optional<View>(Current());
}

void zoomer::FrameActiveAt(const Vec2& at, float share) {
    AnimsController* c = SM::CurrAnimController();
    if (!c || !c->gameObject()->activeInHierarchy()) return;
    FrameBox(CharacterBox(*c), at, share);
}

void zoomer::KeepView() {
    if (RotTarg && XTarg && Cam) kept_ = Current();
}

void zoomer::BringBackView() {
    if (kept_ && RotTarg && XTarg && Cam) Apply(*kept_);
    kept_.reset();
}

void zoomer::ResetView() {
    if (!home_ || !RotTarg || !XTarg || !Cam) return;
    Apply(*home_);
    framed_.reset();
}

}  // namespace zendra
