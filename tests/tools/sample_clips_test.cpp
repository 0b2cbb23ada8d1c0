// The generated sample clips: every one is a whole clip its reader accepts, with the names the
// browser offers from the first start.

#include <gtest/gtest.h>

#include <cmath>

#include "animation/ClipFile.h"
#include "engine/Files.h"
#include "TestSupport.h"

namespace zendra {
namespace {

TEST(SampleClips, EveryNamedClipIsWholeAndMoves) {
    const std::string dir = test::ResourcesDir() + "/SampleClips/";
    BoneRots fill;
    fill.fill(engine::Identity());
    for (const char* name : {"walk.a03", "run.a03", "jump.a03", "wave.a03", "sit.a03", "dance.a03", "onHorse.a01"}) {
        auto bytes = engine::Files::ReadAll(dir + name);
        ASSERT_TRUE(bytes) << name;
        ClipFrames f;
        const bool legacy = std::string(name).ends_with(".a01");
        ASSERT_TRUE(legacy ? ParseA01(*bytes, fill, f) : ParseA03(*bytes, f)) << name;
        EXPECT_EQ(f.version, 0) << name;
        EXPECT_GE(f.announcedCount, 2) << name;
        EXPECT_FALSE(f.truncated) << name;
        EXPECT_EQ(static_cast<int>(f.rots.size()), f.announcedCount) << name;
        const size_t expected = legacy ? ClipFileLayout::A01Header + f.rots.size() * ClipFileLayout::A01Frame
                                       : ClipFileLayout::A03Header + f.rots.size() * ClipFileLayout::A03Frame;
        EXPECT_EQ(bytes->size(), expected) << name;
        // Some bone turns between the first two frames: the clip is not a still pose.
        bool moves = false;
        for (size_t b = 0; b < f.rots[0].size(); ++b)
            moves = moves || std::abs(glm::dot(f.rots[0][b], f.rots[1][b])) < 0.9999f;
        EXPECT_TRUE(moves) << name;
    }
}

}  // namespace
}  // namespace zendra
