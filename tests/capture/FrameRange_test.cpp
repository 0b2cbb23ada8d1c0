#include "capture/FrameRange.h"

#include <gtest/gtest.h>

namespace capture {
namespace {

TEST(FrameRangeTest, ParsesTheFormsAFarmManagerTypes) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        int first, last;
    } cases[] = {
        {"closed", "120-239", true, 120, 239},
        {"open end", "240-", true, 240, 0},
        {"one frame", "7", true, 7, 7},
        {"one frame as range", "7-7", true, 7, 7},
        {"frame zero", "0-10", false, 0, 0},
        {"backwards", "10-9", false, 0, 0},
        {"no start", "-10", false, 0, 0},
        {"words", "a-b", false, 0, 0},
        {"sign", "+3-4", false, 0, 0},
        {"too long", "1-12345678901", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto r = ParseFrameRange(c.text, error);
        EXPECT_EQ(r.has_value(), c.ok) << c.name;
        if (r && c.ok) {
            EXPECT_EQ(r->first, c.first) << c.name;
            EXPECT_EQ(r->last, c.last) << c.name;
        } else if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST(FrameRangeTest, ClampsToTheMovieAndRefusesARangePastIt) {
    std::string error;
    EXPECT_EQ(ClampFrameRange({100, 0}, 120, error)->last, 120);
    EXPECT_EQ(ClampFrameRange({100, 500}, 120, error)->last, 120);
    EXPECT_EQ(ClampFrameRange({120, 120}, 120, error)->first, 120);
    EXPECT_FALSE(ClampFrameRange({121, 0}, 120, error));
    EXPECT_NE(error.find("120 frames"), std::string::npos);
}

TEST(FrameRangeTest, ChunkNamesCarryTheirRange) {
    EXPECT_EQ(ChunkFileName("/s/Scene_00", {1, 120}, ".avi"), "/s/Scene_00.0001-0120.avi");
    EXPECT_EQ(ChunkFileName("a", {12345, 12346}, ".mp4"), "a.12345-12346.mp4");
    const auto r = RangeInFileName("my.scene.0121-0240.avi");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 121);
    EXPECT_EQ(r->last, 240);
    EXPECT_FALSE(RangeInFileName("Scene_00.avi"));
    EXPECT_FALSE(RangeInFileName("Scene_00.0240-0121.avi"));
    EXPECT_FALSE(RangeInFileName("0001-0002.avi"));
}

TEST(FrameRangeTest, PngPatternsNameEachFrame) {
    struct Case {
        const char* name;
        const char* text;
        int frame;
        const char* path;  // "" : refused
    } cases[] = {
        {"hashes", "/farm/walk_####.png", 7, "/farm/walk_0007.png"},
        {"six hashes", "f######.png", 12, "f000012.png"},
        {"printf", "out/%04d.png", 123, "out/0123.png"},
        {"printf no pad", "a_%d.png", 5, "a_5.png"},
        {"more digits than asked", "x_##.png", 1234, "x_1234.png"},
        {"hash in the folder only", "/a#b/frame.png", 1, ""},
        {"two numbers", "a_##_##.png", 1, ""},
        {"no number", "frame.png", 1, ""},
        {"another field", "a_%s.png", 1, ""},
        {"not png", "a_####.jpg", 1, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto p = ParseFramePattern(c.text, error);
        if (*c.path == '\0') {
            EXPECT_FALSE(p) << c.name;
            EXPECT_FALSE(error.empty()) << c.name;
        } else {
            ASSERT_TRUE(p) << c.name << ": " << error;
            EXPECT_EQ(p->Name(c.frame), c.path) << c.name;
        }
    }
}

TEST(FrameRangeTest, AJoinNeedsEveryFrameOnce) {
    struct Case {
        const char* name;
        std::vector<ChunkSpan> chunks;
        int total;
        std::vector<size_t> order;  // empty: refused
        const char* says;
    } cases[] = {
        {"in order", {{"a", FrameRange{1, 10}, 10}, {"b", FrameRange{11, 20}, 10}}, 20, {0, 1}, ""},
        {"shuffled", {{"b", FrameRange{11, 20}, 10}, {"a", FrameRange{1, 10}, 10}}, 20, {1, 0}, ""},
        {"unnamed follow", {{"a", std::nullopt, 10}, {"b", std::nullopt, 5}}, 15, {0, 1}, ""},
        {"gap", {{"a", FrameRange{1, 10}, 10}, {"c", FrameRange{21, 30}, 10}}, 30, {}, "missing 11-20"},
        {"end missing", {{"a", FrameRange{1, 10}, 10}}, 12, {}, "missing 11-12"},
        {"overlap", {{"a", FrameRange{1, 10}, 10}, {"b", FrameRange{10, 19}, 10}}, 19, {}, "in two chunks 10"},
        {"past the end", {{"a", FrameRange{1, 10}, 10}}, 8, {}, "past the movie's end 9-10"},
        {"name lies", {{"a", FrameRange{1, 10}, 9}}, 10, {}, "holds 9 frames"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto order = PlanJoin(c.chunks, c.total, error);
        if (c.order.empty()) {
            EXPECT_FALSE(order) << c.name;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        } else {
            ASSERT_TRUE(order) << c.name << ": " << error;
            EXPECT_EQ(*order, c.order) << c.name;
        }
    }
}

}  // namespace
}  // namespace capture
