// The bone blend of smooth playback gives engine::Nlerp's results to the bit, in every lane of
// its four-bone path and in its tail, including the cases Nlerp treats specially.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "animation/PoseBlend.h"

namespace zendra::test {
namespace {

bool SameBits(const engine::Quat& a, const engine::Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PoseBlendTest, EveryBoneEqualsNlerpToTheBit) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto random = [&] { return engine::Quat(u(rng), u(rng), u(rng), u(rng)); };
    const float factors[] = {-0.5f, 0.0f, 1.0f / 7.0f, 0.5f, 0.999f, 1.0f, 3.0f};
    for (int round = 0; round < 200; ++round) {
        BoneRots a, b, out;
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = glm::normalize(random());
            b[i] = glm::normalize(random());
        }
        // Special cases spread over the lanes and the tail: opposite rotations that cancel at
        // one half (Nlerp's identity), zero quaternions, equal rotations, a negated copy.
        a[1] = engine::Quat(0.5f, 0.5f, 0.5f, 0.5f);
        b[1] = engine::Quat(-0.5f, -0.5f, -0.5f, -0.5f);
        a[6] = b[6] = engine::Quat(0, 0, 0, 0);
        b[11] = a[11];
        b[17] = -a[17];
        for (float t : factors) {
            BlendBoneRots(a, b, t, out);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_TRUE(SameBits(out[i], engine::Nlerp(a[i], b[i], t))) << "round " << round << " t " << t << " bone " << i;
        }
    }
}

}  // namespace
}  // namespace zendra::test
