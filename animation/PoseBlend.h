#pragma once
// The blends of key frames' bone rotations, the inner loops of smooth playback. The normalised
// blend gives engine::Nlerp's results to the bit (the same IEEE operations in the same order, so
// that playback and its exports agree exactly), four bones at a time where the CPU has SSE; the
// eased blends (slerp, Catmull-Rom) serve keys whose easing is not linear.

#include "animation/ClipFile.h"

namespace zendra {

// out[i] = engine::Nlerp(a[i], b[i], t) for every bone; t is clamped to [0, 1].
void BlendBoneRots(const BoneRots& a, const BoneRots& b, float t, BoneRots& out);

// out[i] = the spherical interpolation of a[i] and b[i] by t along the shorter arc, t in [-1, 2]
// (an eased factor that overshoots turns past the keys; t is clamped to that range). Within 2e-5
// radians of an exact slerp, without trigonometry: four bones at a time. Poses whose keys are
// close (every bone's within 90 degrees) take a shorter series, within 1e-6 radians.
void SlerpBoneRots(const BoneRots& a, const BoneRots& b, float t, BoneRots& out);

// Catmull-Rom through four keys at t in [0, 1] between p1 and p2 (uniform, tension 1/2): the
// rotations componentwise on one hemisphere and normalised, the position as it is.
void CatmullRomBoneRots(const BoneRots& p0, const BoneRots& p1, const BoneRots& p2, const BoneRots& p3, float t,
                        BoneRots& out);
engine::Vec3 CatmullRom(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                        const engine::Vec3& p3, float t);

}  // namespace zendra
