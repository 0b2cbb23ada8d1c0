/*
 * Builds, converts and blends rotations, and wraps angles. Angles are degrees at the interface and
 * become radians only around the glm and trigonometry calls. Axes and directions too short to
 * normalise give the identity instead of NaN. EulerFromQuat undoes QuatFromEuler by reading sines
 * and cosines out of the rotation matrix, and DeltaAngle builds on Repeat360.
 */
#include "engine/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat QuatFromEuler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    // For R = Ry Rx Rz, row 1 column 2 is -sin(x).
    float m12 = m[2][1];
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond this limit x is within about 0.06 degrees of a quarter turn, and cos(x), the common
    // factor in both atan2 pairs, is nearly zero.
    if (std::abs(sx) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);  // m02, m22
        z = std::atan2(m[0][1], m[1][1]);  // m10, m11
    } else {
        // Gimbal lock: z folds into y.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
    }
    return Vec3(x, y, z) * kRad2Deg;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-12f) return Identity();
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: any perpendicular right axis will do.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation, so flipping b on a negative dot product takes the shorter
    // arc.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    float n = glm::length(r);
    return n > 1e-12f ? r / n : Identity();
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float AngleBetween(const Quat& a, const Quat& b) {
    // abs makes q and -q count as equal; min keeps rounding from leaving acos's domain.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-12f || lt < 1e-12f) return Identity();
    Vec3 f = from / lf, t = to / lt;
    float c = glm::dot(f, t);
    if (c < -0.999999f) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        Vec3 axis = glm::cross(Vec3(1, 0, 0), f);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), f);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    Vec3 axis = glm::cross(f, t);
    // Twice the cosine of the half angle, found without trigonometry. At 90 degrees c = 0 and s =
    // 1.414, so w = 0.707 and the vector part has length 0.707.
    float s = std::sqrt((1.0f + c) * 2.0f);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // fmod of tiny negatives can round up to 360
    return r;
}

float DeltaAngle(float a, float b) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 exceeds 180 and becomes -20.
    float d = Repeat360(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns gives rotation * scale, so scale acts along the object's own axes before
    // the turn.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace engine
