// Rig setup files: the golden 252-byte fixture read and written field by field, and damaged
// lengths and values refused.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "TestSupport.h"
#include "engine/Files.h"
#include "rig/TrsFile.h"

namespace zendra {
namespace {

using test::FixturePath;
using test::VecNear;

// Bone 4 gives (1, 3, -0.5). The steps are binary fractions, which floats hold exactly, so the
// tests can compare with tolerance 0. Subtracting from 0.0f makes bone 0's z plus zero; a negated
// product would give minus zero, whose sign bit changes the written bytes.
engine::Vec3 Expected(int i) {
    return {0.25f * i, 1.0f + 0.5f * i, 0.0f - 0.125f * i};
}

std::vector<uint8_t> Sample() {
    auto bytes = engine::Files::ReadAll(FixturePath("rig/Sample.trs"));
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>{});
}

TEST(TrsFile, GoldenSetupReadsBonesAndFeet) {
    const auto bytes = Sample();
    // Sample returns an empty vector when the file can't be read, so the size is settled before
    // anything is decoded.
    ASSERT_EQ(bytes.size(), kTrsFileBytes);
    auto bones = ReadTrsBones(bytes);
    ASSERT_TRUE(bones);
    for (int i = 0; i < Constansts::BonesCount; ++i)
        EXPECT_TRUE(VecNear((*bones)[size_t(i)], Expected(i), 0)) << i;
    auto feet = ReadTrsFeet(bytes);
    ASSERT_TRUE(feet);
    EXPECT_TRUE(VecNear((*feet)[0], {0, -0.375f, 0}, 0));
    EXPECT_TRUE(VecNear((*feet)[1], {0, -0.5f, 0.25f}, 0));
}

TEST(TrsFile, WritingTheGoldenValuesGivesTheGoldenBytes) {
    TrsBones bones{};
    for (int i = 0; i < Constansts::BonesCount; ++i) bones[size_t(i)] = Expected(i);
    EXPECT_EQ(WriteTrsBytes(bones, {engine::Vec3(0, -0.375f, 0), engine::Vec3(0, -0.5f, 0.25f)}), Sample());
}

// Nineteen bones of three floats take 228 bytes and two foot points the last 24, which makes 252.
TEST(TrsFile, LengthsDecideWhatIsRead) {
    const auto bytes = Sample();
    const std::span<const uint8_t> all(bytes);
    EXPECT_FALSE(ReadTrsBones(all.first(kTrsBonesBytes - 1)));  // one byte short of bone 18
    EXPECT_TRUE(ReadTrsBones(all.first(kTrsBonesBytes)));       // bones only: readers need no more
    EXPECT_FALSE(ReadTrsFeet(all.first(kTrsBonesBytes)));
    EXPECT_FALSE(ReadTrsBones({}));
    std::vector<uint8_t> longer = bytes;
    longer.resize(300, 0xEE);  // trailing bytes are ignored
    ASSERT_TRUE(ReadTrsBones(longer));
    EXPECT_TRUE(VecNear((*ReadTrsBones(longer))[18], Expected(18), 0));
}

TEST(TrsFile, NonFiniteOffsetIsRefused) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        auto bytes = Sample();
        // Bone 5 starts at byte 60 and its y at byte 64. The length stays right, so the value
        // alone can cause the refusal.
        std::memcpy(&bytes[5 * kTrsRecordBytes + 4], &bad, 4);  // bone 5's y
        EXPECT_FALSE(ReadTrsBones(bytes));
    }
}

}  // namespace
}  // namespace zendra
