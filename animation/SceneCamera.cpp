/*
 * Computes the scene camera's pose at a fractional frame from a list of keys, and edits that list.
 * SampleCameraKeys works only from its arguments, while SceneCamera::Sample feeds it the stored
 * keys and the characters' present positions. Sampling relies on keys in rising frame order with
 * no frame used twice, so SetKey and MoveKey preserve both. An edit that really changes a key ends
 * in Edited, which marks the document and raises the camera event.
 */
#include "animation/SceneCamera.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "animation/AnimsController.h"
#include "animation/PoseBlend.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zendra {

static_assert(kCameraEaseKinds == kEaseKindCount, "the scene file checks camera eases against EaseKind");
static_assert(kCameraBezierEase == static_cast<uint8_t>(EaseKind::Bezier), "the inspect output reads the handles by it");

namespace {

using engine::Vec3;

// The factor is not clamped, so an overshooting ease runs past the key: from 10 to 20 at 1.1 gives
// 21.
float Lerp(float a, float b, float f) { return a + (b - a) * f; }
Vec3 Lerp(const Vec3& a, const Vec3& b, float f) { return a + (b - a) * f; }

// Roll and field of view ride along the curve as a vector, so one Catmull-Rom serves all four.
Vec3 RollFov(const CameraKey& k) { return Vec3(k.pose.roll, k.pose.fieldOfView, 0.0f); }

KeyTiming TimingOf(const CameraKey& k) {
    KeyTiming t;
    // The ease is stored as a plain byte, so a value outside EaseKind falls back to Linear.
    t.ease = IsEaseKind(k.ease) ? static_cast<EaseKind>(k.ease) : EaseKind::Linear;
    t.bezier = k.bezier;
    return t;
}

// The target a key aims at, at the frame being sampled.
Vec3 AimOf(const CameraKey& k, std::span<const std::optional<Vec3>> followPoints) {
    // Falls back to the key's own target when the followed character has no point this time, for
    // instance because it is hidden.
    if (k.follow && *k.follow < followPoints.size() && followPoints[*k.follow]) return *followPoints[*k.follow];
    return k.pose.target;
}

CameraPose Held(const CameraKey& k, std::span<const std::optional<Vec3>> followPoints) {
    CameraPose p = k.pose;
    p.target = AimOf(k, followPoints);
    return p;
}

}  // namespace

CameraPose SampleCameraKeys(std::span<const CameraKey> keys, double frame,
                            std::span<const std::optional<Vec3>> followPoints) {
    // Callers must check for an empty list first, as SceneCamera::Sample does.
    assert(!keys.empty() && "SampleCameraKeys: no keys to sample");
    // b: the first key after `frame`; the camera is between keys[b - 1] and keys[b].
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                        [](double f, const CameraKey& k) { return f < k.frame; });
    // With keys at 0, 10 and 20, frame 10 gives b = 2, so a key's own frame starts the segment
    // after it. Frame -1 gives 0 and holds the first key; frame 25 gives 3 and holds the last.
    const size_t b = static_cast<size_t>(after - keys.begin());
    if (b == 0) return Held(keys.front(), followPoints);
    // A cut belongs to the key it jumps to: if the key at 20 is a cut, frame 19.9 still shows the
    // key before it, and frame 20 shows the new one.
    if (b == keys.size() || keys[b].cut) return Held(keys[b - 1], followPoints);

    const size_t a = b - 1;
    const CameraKey& ka = keys[a];
    const CameraKey& kb = keys[b];
    // The distinct, rising frames keep the divisor above zero. Between keys 10 and 20, frame 12.5
    // gives 0.25.
    const float u = static_cast<float>((frame - ka.frame) / static_cast<double>(kb.frame - ka.frame));
    CameraPose p;
    // Also weighs the follow offsets below: at 0.25, ka's offset counts for 0.75 and kb's for
    // 0.25.
    float f = u;  // how far the aim has gone from ka's to kb's
    if (ka.ease == static_cast<uint8_t>(EaseKind::Smooth)) {
        // The curve stops at the ends of its shot: a cut starts a new one.
        const CameraKey& k0 = (a > 0 && !ka.cut) ? keys[a - 1] : ka;
        // At the end of a shot the end key stands in for its missing neighbour. kb itself cannot
        // be a cut here, since that case has already returned.
        const CameraKey& k3 = (b + 1 < keys.size() && !keys[b + 1].cut) ? keys[b + 1] : kb;
        p.position = CatmullRom(k0.pose.position, ka.pose.position, kb.pose.position, k3.pose.position, u);
        p.target = CatmullRom(k0.pose.target, ka.pose.target, kb.pose.target, k3.pose.target, u);
        const Vec3 rf = CatmullRom(RollFov(k0), RollFov(ka), RollFov(kb), RollFov(k3), u);
        p.roll = rf.x;
        p.fieldOfView = rf.y;
    } else {
        // The ease of the earlier key shapes the whole segment up to the next one. The result may
        // leave 0 to 1.
        f = static_cast<float>(EaseFactor(TimingOf(ka), u));
        p.position = Lerp(ka.pose.position, kb.pose.position, f);
        p.target = Lerp(ka.pose.target, kb.pose.target, f);
        p.roll = Lerp(ka.pose.roll, kb.pose.roll, f);
        p.fieldOfView = Lerp(ka.pose.fieldOfView, kb.pose.fieldOfView, f);
    }
    // A following key moves its end of the aim onto the character, so the aim is continuous where
    // following starts and stops.
    p.target += (1.0f - f) * (AimOf(ka, followPoints) - ka.pose.target) + f * (AimOf(kb, followPoints) - kb.pose.target);
    // Overshooting eases (back, elastic, a curve through a wide key) must not turn the lens inside out.
    p.fieldOfView = std::clamp(p.fieldOfView, CameraPose::kMinFieldOfView, CameraPose::kMaxFieldOfView);
    return p;
}

// Roll is in degrees. It is multiplied on the right, so it turns the camera about its own forward
// axis after the look direction is set, and the target stays centred.
engine::Quat CameraRotation(const CameraPose& pose) {
    const Vec3 forward = pose.target - pose.position;
    const engine::Quat look = engine::LookRotation(forward, Vec3(0, 1, 0));
    return look * engine::AngleAxis(pose.roll, Vec3(0, 0, 1));
}

void ApplyCameraPose(const CameraPose& pose, engine::Camera& camera) {
    engine::Transform& t = camera.gameObject()->transform();
    t.SetPosition(pose.position);
    t.SetRotation(CameraRotation(pose));
    camera.fieldOfView = pose.fieldOfView;
}

// The engine camera has no target, so one is placed at the given distance along its forward axis.
// A distance of 0 would put the target on the position and leave no direction to look in.
CameraPose PoseOfCamera(const engine::Camera& camera, float distance) {
    const engine::Transform& t = camera.gameObject()->transform();
    CameraPose p;
    p.position = t.position();
    p.target = p.position + t.forward() * distance;
    p.fieldOfView = std::clamp(camera.fieldOfView, CameraPose::kMinFieldOfView, CameraPose::kMaxFieldOfView);
    // The roll is the turn about forward that takes the unrolled up axis onto the camera's.
    CameraPose unrolled = p;
    // Relies on p.roll still having its initial zero here, so this is the rotation without roll.
    const engine::Quat look = CameraRotation(unrolled);
    const Vec3 up = glm::inverse(look) * t.up();
    // In the unrolled frame a roll of r leaves the up axis at (-sin r, cos r). For 90 degrees that
    // is (-1, 0), and atan2(1, 0) gives 90 back once converted from radians.
    p.roll = std::atan2(-up.x, up.y) * 57.29577951308232f;
    return p;
}

// The pointer goes into state.keys, so inserting, erasing or sorting can make it stale or leave it
// on another key.
CameraKey* SceneCamera::Find(int frame) {
    for (CameraKey& k : state.keys)
        if (k.frame == frame) return &k;
    return nullptr;
}

const CameraKey* SceneCamera::KeyAt(int frame) { return Find(frame); }

void SceneCamera::Edited() {
    EditorDocument::Changed(DocChange::Camera);
    GameEventManager::TriggerCameraChanged();
}

// Adds a key, or replaces only the pose of the one already at this frame, which keeps its ease,
// handles, cut and follow.
bool SceneCamera::SetKey(int frame, const CameraPose& pose) {
    if (frame < 0 || frame > kMaxCameraFrame) return false;
    CameraKey key;
    key.frame = frame;
    key.pose = pose;
    // Checks the new key as a list of one, with the same test Load uses, before anything is
    // changed.
    if (!CheckCameraKeys({key}).empty()) return false;
    if (CameraKey* k = Find(frame)) {
        if (k->pose == pose) return true;
        k->pose = pose;
    } else {
        // The limit applies to additions only; a full list still accepts new poses for existing
        // keys.
        if (state.keys.size() >= kMaxCameraKeys) return false;
        // Finds the place that keeps the order: with keys at 0 and 20, a key at 10 goes in at
        // index 1.
        const auto at = std::lower_bound(state.keys.begin(), state.keys.end(), frame,
                                         [](const CameraKey& k, int f) { return k.frame < f; });
        state.keys.insert(at, key);
    }
    Edited();
    return true;
}

bool SceneCamera::MoveKey(int from, int to) {
    if (to < 0 || to > kMaxCameraFrame || !Find(from)) return false;
    if (from == to) return true;
    // Refuses an occupied frame, since two keys on one frame would give SampleCameraKeys a segment
    // of zero length.
    if (Find(to)) return false;
    Find(from)->frame = to;
    std::stable_sort(state.keys.begin(), state.keys.end(), [](const CameraKey& x, const CameraKey& y) { return x.frame < y.frame; });
    Edited();
    return true;
}

bool SceneCamera::DeleteKey(int frame) {
    const auto it = std::find_if(state.keys.begin(), state.keys.end(), [frame](const CameraKey& k) { return k.frame == frame; });
    if (it == state.keys.end()) return false;
    state.keys.erase(it);
    Edited();
    return true;
}

bool SceneCamera::SetEase(int frame, EaseKind ease) {
    CameraKey* k = Find(frame);
    if (!k) return false;
    if (k->ease == static_cast<uint8_t>(ease)) return true;
    // The Bezier handles are left as they are, so they are still there if the key returns to that
    // ease.
    k->ease = static_cast<uint8_t>(ease);
    Edited();
    return true;
}

bool SceneCamera::SetBezier(int frame, const std::array<float, 4>& handles) {
    CameraKey* k = Find(frame);
    if (!k) return false;
    for (float h : handles)
        if (!std::isfinite(h)) return false;
    std::array<float, 4> h = handles;
    // Clamped before the comparison, so sending 1.5 again for a handle already stored as 1 is no
    // new edit. Handles 1 and 3 may lie outside 0 to 1.
    h[0] = std::clamp(h[0], 0.0f, 1.0f);
    h[2] = std::clamp(h[2], 0.0f, 1.0f);
    if (k->ease == kCameraBezierEase && k->bezier == h) return true;
    k->ease = kCameraBezierEase;
    k->bezier = h;
    Edited();
    return true;
}

bool SceneCamera::SetCut(int frame, bool cut) {
    CameraKey* k = Find(frame);
    if (!k) return false;
    if (k->cut == cut) return true;
    k->cut = cut;
    Edited();
    return true;
}

bool SceneCamera::SetFollow(int frame, std::optional<int> character) {
    CameraKey* k = Find(frame);
    // The range is checked before the number is narrowed to a byte. The character need not exist
    // yet, as AimOf falls back to the key's own target.
    if (!k || (character && (*character < 0 || *character >= Constansts::MaxCharsCount))) return false;
    const std::optional<uint8_t> follow =
        character ? std::optional<uint8_t>(static_cast<uint8_t>(*character)) : std::nullopt;
    if (k->follow == follow) return true;
    k->follow = follow;
    Edited();
    return true;
}

EaseKind SceneCamera::EaseAt(int frame) {
    const CameraKey* k = Find(frame);
    return k && IsEaseKind(k->ease) ? static_cast<EaseKind>(k->ease) : EaseKind::Linear;
}

// Takes the first match, which is the nearest only because the keys are sorted. The comparison is
// strict: with keys at 0, 10 and 20, frame 10 leads to 20 here and to 0 in PreviousKey.
std::optional<int> SceneCamera::NextKey(int frame) {
    for (const CameraKey& k : state.keys)
        if (k.frame > frame) return k.frame;
    return std::nullopt;
}

std::optional<int> SceneCamera::PreviousKey(int frame) {
    for (auto it = state.keys.rbegin(); it != state.keys.rend(); ++it)
        if (it->frame < frame) return it->frame;
    return std::nullopt;
}

// Takes the list whole or leaves the present keys untouched. It raises the camera event but does
// not mark the document as changed, unlike Edited.
bool SceneCamera::Load(std::vector<CameraKey> keys) {
    if (!CheckCameraKeys(keys).empty()) return false;
    if (keys == state.keys) return true;
    state.keys = std::move(keys);
    GameEventManager::TriggerCameraChanged();
    return true;
}

SceneCamera::FollowPoints SceneCamera::FollowPointsNow() {
    FollowPoints points;
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount() && i < Constansts::MaxCharsCount; ++i) {
        const AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
        // Slots of missing or inactive characters stay empty, and the index matches the number a
        // key follows.
        if (c && c->SpineBone() && c->gameObject()->activeInHierarchy())
            points[static_cast<size_t>(i)] = c->SpineBone()->position();
    }
    return points;
}

std::optional<CameraPose> SceneCamera::Sample(double frame) {
    if (state.keys.empty()) return std::nullopt;
    const auto points = FollowPointsNow();
    return SampleCameraKeys(state.keys, frame, points);
}

}  // namespace zendra
