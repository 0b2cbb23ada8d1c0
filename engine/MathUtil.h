#pragma once
// Vectors and rotations of the scene: a left-handed space (x right, y up, z forward), angles in
// degrees. The quaternion of Euler angles (x, y, z) is Ry(y) * Rx(x) * Rz(z): a turn about Z first,
// then X, then Y, all about the parent's fixed axes.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Euler angles in degrees -> rotation (Ry * Rx * Rz).
Quat QuatFromEuler(const Vec3& degrees);
// Rotation -> Euler angles in degrees with x in [-90, 90], y and z in (-180, 180].
Vec3 EulerFromQuat(const Quat& q);
// Rotation by `degrees` about `axis` (need not be unit length; a zero axis gives identity).
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose +z points along `forward` and +y is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Normalised lerp along the shorter arc; t is clamped to [0, 1].
Quat Nlerp(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations (0 to 180).
float AngleBetween(const Quat& a, const Quat& b);
// The rotation that turns direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
float Clamp01(float v);
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);
// Smallest difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

// Translation * rotation * scale.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
