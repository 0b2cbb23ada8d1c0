/*
 * Checks a list of camera keys in order and describes the first problem found, counting keys from
 * 1 in the message. An empty list passes, and the number of keys is not compared with
 * kMaxCameraKeys.
 */
#include "core/CameraKey.h"

#include <cmath>

#include "core/Constansts.h"

namespace zendra {

namespace {

bool Finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::string CheckCameraKeys(const std::vector<CameraKey>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const CameraKey& k = keys[i];
        const std::string which = "camera key " + std::to_string(i + 1) + " of " + std::to_string(keys.size());
        if (k.frame < 0 || k.frame > kMaxCameraFrame)
            return which + ": frame is outside 0-" + std::to_string(kMaxCameraFrame);
        // Equal frames are refused too: for frames 10, 25, 25 the third key is reported.
        if (i > 0 && k.frame <= keys[i - 1].frame) return which + ": frame " + std::to_string(k.frame) + " is not after the previous key";
        if (!Finite(k.pose.position) || !Finite(k.pose.target) || !std::isfinite(k.pose.roll) ||
            !std::isfinite(k.bezier[0]) || !std::isfinite(k.bezier[1]) || !std::isfinite(k.bezier[2]) ||
            !std::isfinite(k.bezier[3]))
            return which + ": a value is not a number";
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well; the finite check above can therefore leave this field out.
        if (!(k.pose.fieldOfView >= CameraPose::kMinFieldOfView && k.pose.fieldOfView <= CameraPose::kMaxFieldOfView))
            return which + ": field of view is outside 1-179 degrees";
        if (k.ease >= kCameraEaseKinds) return which + ": ease " + std::to_string(k.ease) + " is not known";
        // The index counts from 0 and the message from 1. A key that follows nobody passes.
        if (k.follow && *k.follow >= Constansts::MaxCharsCount)
            return which + ": follows character " + std::to_string(*k.follow + 1) + " of at most " +
                   std::to_string(Constansts::MaxCharsCount);
    }
    return {};
}

}  // namespace zendra
