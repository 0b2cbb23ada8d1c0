#pragma once
// The normalised blend of two key frames' bone rotations, the inner loop of smooth playback. It
// gives engine::Nlerp's results to the bit (the same IEEE operations in the same order, so that
// playback and its exports agree exactly), four bones at a time where the CPU has SSE.

#include "animation/ClipFile.h"

namespace zendra {

// out[i] = engine::Nlerp(a[i], b[i], t) for every bone; t is clamped to [0, 1].
void BlendBoneRots(const BoneRots& a, const BoneRots& b, float t, BoneRots& out);

}  // namespace zendra
