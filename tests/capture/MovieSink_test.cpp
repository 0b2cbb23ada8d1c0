/*
 * Runs the movie sinks against real files in a temporary folder. Each test builds its settings
 * through Target, which fixes a tiny 4 x 2 picture of scene S, and asks MakeMovieSink for the
 * matching sink. A sink is opened, fed frames and then finished, in that order; a failed Open
 * returns false and puts its reason in the error string.
 */
#include "capture/MovieSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "TestSupport.h"
#include "engine/Files.h"
#include "engine/Image.h"

namespace capture {
namespace {

class MovieSinkTest : public zendra::test::ZendraTest {
protected:
    std::string dir = zendra::test::MakeTempDir("sink");

    MovieTarget Target(MovieFormat f, bool transparent = false) {
        MovieTarget t;
        t.format = f;
        t.outputFolder = dir + "/ZendraShots";
        t.scene = "S";
        t.width = 4;
        t.height = 2;
        t.transparent = transparent;
        return t;
    }
};

TEST_F(MovieSinkTest, FormatsAndWhereEachGoes) {
    EXPECT_EQ(MovieFormatOf("mp4"), MovieFormat::mp4);
    // Names are matched by exact case, so "PNG" is no format.
    EXPECT_EQ(MovieFormatOf("PNG"), std::nullopt);
    EXPECT_EQ(MovieOutputPath(MovieFormat::avi, "/o", "S"), "/o/S.avi");
    EXPECT_EQ(MovieOutputPath(MovieFormat::mp4, "/o", "S"), "/o/S.mp4");
    EXPECT_EQ(MovieOutputPath(MovieFormat::png, "/o", "S"), "/o/S_frames");
    // The factory returns null for avi, so a caller must check the pointer before Open.
    EXPECT_EQ(MakeMovieSink(Target(MovieFormat::avi)), nullptr);
}

TEST_F(MovieSinkTest, PngFramesAreNumberedAndAnEarlierLongerSequenceGoes) {
    const std::string frames = dir + "/ZendraShots/S_frames";
    std::filesystem::create_directories(frames);
    // Two frames are recorded below, so S_0001 is overwritten and S_0003 would trail the new
    // sequence if it stayed. S_notes has no frame number and T_0001 belongs to another scene, so
    // both must survive.
    for (const char* old : {"/S_0001.png", "/S_0003.png", "/S_notes.png", "/T_0001.png"})
        std::ofstream(frames + old) << "old";
    auto sink = MakeMovieSink(Target(MovieFormat::png, true));
    std::string error;
    ASSERT_TRUE(sink->Open(error)) << error;
    EXPECT_EQ(sink->Channels(), 4);
    // RGB frames in, RGBA images out: what was not drawn with alpha is opaque.
    const std::vector<uint8_t> rgb(4 * 2 * 3, 200);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(sink->AddFrame(FrameView{rgb.data(), 4, 2, 3, true}, error)) << error;
    ASSERT_TRUE(sink->Finish(error));
    EXPECT_EQ(sink->Frames(), 2);
    EXPECT_EQ(sink->Output(), frames);
    EXPECT_FALSE(std::filesystem::exists(frames + "/S_0003.png"));
    EXPECT_TRUE(std::filesystem::exists(frames + "/S_notes.png"));
    EXPECT_TRUE(std::filesystem::exists(frames + "/T_0001.png"));
    // Numbering starts at 1, so the second frame is S_0002.
    const auto bytes = engine::Files::ReadAll(frames + "/S_0002.png");
    ASSERT_TRUE(bytes);
    const auto img = engine::ImageCodec::Decode(*bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 4);
    EXPECT_EQ(img->rgba[3], 255);
}

TEST_F(MovieSinkTest, AFolderThatCannotBeMadeIsReported) {
    // A regular file holds the folder's name, so creating the folder fails for both formats.
    std::ofstream(dir + "/ZendraShots") << "a file in the way";
    for (MovieFormat f : {MovieFormat::png, MovieFormat::mp4}) {
        auto sink = MakeMovieSink(Target(f));
        std::string error;
        EXPECT_FALSE(sink->Open(error));
        EXPECT_NE(error.find("ZendraShots"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace capture
