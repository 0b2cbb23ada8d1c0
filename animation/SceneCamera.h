#pragma once
// The scene's movie camera: its keys along the movie, how they are edited, and the pose they give
// at any movie frame. The movie, the glTF export and the editor's "look through" all sample it here,
// so they film the same camera.
//
// Between two keys the camera goes on as the earlier key's ease says: smooth runs Catmull-Rom
// through the neighbouring keys (position, target, roll and field of view alike), the other kinds
// ease a straight blend, hold keeps the pose until the next key. Before the first key the first
// holds, after the last the last. A cut key has no motion from the previous one: that one holds up
// to the cut, and the curve's neighbours never reach across a cut. A key that follows a character
// aims at that character's centre: at the key exactly, and blended with the curve's own target as
// the camera goes on to the next key.
//
// Every edit marks the editor document (DocChange::Camera) and raises CameraChanged; the document's
// undo puts earlier keys back through Load(), which raises CameraChanged without marking.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "animation/Easing.h"
#include "core/CameraKey.h"
#include "core/Constansts.h"
#include "engine/MathUtil.h"

namespace engine {
class Camera;
}

namespace zendra {

// The pose of `keys` (by increasing frame, not empty) at movie frame `frame` (fractions allowed).
// `followPoints[i]` is the world centre of character i at that frame; a key following a character
// without one aims at its own target.
CameraPose SampleCameraKeys(std::span<const CameraKey> keys, double frame,
                            std::span<const std::optional<engine::Vec3>> followPoints = {});

// The world rotation of a camera in `pose`: +z towards the target (+z of the world when the target
// is the position), then the roll about that axis.
engine::Quat CameraRotation(const CameraPose& pose);
// Puts `camera`'s object at the pose and gives it the pose's field of view.
void ApplyCameraPose(const CameraPose& pose, engine::Camera& camera);
// The pose a camera shows now, looking `distance` ahead (the roll is read back from its up axis).
CameraPose PoseOfCamera(const engine::Camera& camera, float distance);

struct SceneCameraState {
    std::vector<CameraKey> keys;  // by increasing frame, no two at one frame
};

class SceneCamera {
public:
    static inline SceneCameraState state;

    static const std::vector<CameraKey>& Keys() { return state.keys; }
    static bool HasKeys() { return !state.keys.empty(); }
    // The key at movie frame `frame`, if there is one.
    static const CameraKey* KeyAt(int frame);

    // Sets the pose of the key at `frame`, making the key when there is none (smooth, no cut, no
    // follow); an existing key keeps its ease, cut and follow. False for a frame outside
    // 0..kMaxCameraFrame, a pose that cannot be stored, or a new key past kMaxCameraKeys.
    static bool SetKey(int frame, const CameraPose& pose);
    // Moves the key at `from` to `to`. False when there is no key at `from`, another key stands at
    // `to`, or `to` is outside 0..kMaxCameraFrame.
    static bool MoveKey(int from, int to);
    static bool DeleteKey(int frame);
    static bool SetEase(int frame, EaseKind ease);
    // The handles of a Bézier ease (x within [0, 1]); the key's ease becomes Bezier.
    static bool SetBezier(int frame, const std::array<float, 4>& handles);
    static bool SetCut(int frame, bool cut);
    // `character`: index in the roster, none to stop following.
    static bool SetFollow(int frame, std::optional<int> character);
    // The ease of the key at `frame` (Linear when there is no key there).
    static EaseKind EaseAt(int frame);

    // The first key frame after `frame`, and the last before it.
    static std::optional<int> NextKey(int frame);
    static std::optional<int> PreviousKey(int frame);

    // Keys of a scene that was read or rebuilt: replaces them all without marking the document.
    // Keys that fail CheckCameraKeys are refused (false, nothing changes).
    static bool Load(std::vector<CameraKey> keys);

    // The pose at movie frame `frame`, following the characters as they stand now in the scene
    // (the caller has posed them for that frame); none when the scene has no keys, and the default
    // view films.
    static std::optional<CameraPose> Sample(double frame);
    // The world centres of the roster's characters as they stand now (their spine bones).
    using FollowPoints = std::array<std::optional<engine::Vec3>, Constansts::MaxCharsCount>;
    static FollowPoints FollowPointsNow();

    static void Reset() { state = SceneCameraState{}; }

private:
    static CameraKey* Find(int frame);
    static void Edited();
};

}  // namespace zendra
