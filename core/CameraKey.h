#pragma once
// The scene's movie camera as data: a pose, and keys at movie frames that say how the camera moves
// from one to the next. Kept in this low layer so the scene file can store it; the sampling and the
// editing live in animation/SceneCamera.h, which knows the easing families.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/MathUtil.h"

namespace zendra {

struct CameraPose {
    engine::Vec3 position{0.0f, 1.0f, -5.0f};  // world space
    engine::Vec3 target{0.0f, 1.0f, 0.0f};     // world space: the point in the middle of the picture
    float roll = 0.0f;                          // degrees about the view axis, positive turns the picture clockwise
    float fieldOfView = 60.0f;                  // vertical, degrees, kMinFieldOfView to kMaxFieldOfView

    static constexpr float kMinFieldOfView = 1.0f;
    static constexpr float kMaxFieldOfView = 179.0f;
    bool operator==(const CameraPose&) const = default;
};

// EaseKind bytes run 0 to this count - 1 (the animation layer checks that the two agree).
inline constexpr uint8_t kCameraEaseKinds = 34;
inline constexpr uint8_t kCameraBezierEase = 33;  // the one ease that reads the handles

struct CameraKey {
    // 1-based movie frame, as the time ruler and the render ranges count them (0: before the first).
    int frame = 0;
    CameraPose pose;
    // How the camera goes on from this key to the next: an EaseKind byte (2, smooth, is Catmull-Rom
    // through the neighbouring keys) and the handles of a cubic Bézier.
    uint8_t ease = 2;
    std::array<float, 4> bezier{0.25f, 0.1f, 0.25f, 1.0f};
    // The camera jumps to this key: no motion from the previous one, which holds until here.
    bool cut = false;
    // Character index whose centre the camera keeps in view from this key on.
    std::optional<uint8_t> follow;

    bool operator==(const CameraKey&) const = default;
};

// Keys of a camera, and the movie frames they may stand at (9 hours at 30 frames a
// second): the limits keep a damaged count or frame from being trusted.
inline constexpr size_t kMaxCameraKeys = 4096;
inline constexpr int kMaxCameraFrame = 1'000'000;

// Why `keys` cannot be stored or sampled (empty when they can): frames increasing within
// 0..kMaxCameraFrame, finite values, a field of view within its bounds, a known ease, a follow
// below MaxCharsCount.
std::string CheckCameraKeys(const std::vector<CameraKey>& keys);

}  // namespace zendra
