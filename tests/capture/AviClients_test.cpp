// Real players' demuxers read our movies: ffprobe must see the streams we declare and ffmpeg must
// decode every frame without a complaint.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "AviTestSupport.h"
#include "capture/AviCapture.h"

using capture::AviCapture;

namespace {

struct ClientCase {
    const char* name;
    int width, height, frames;
    // False still leaves two streams in the movie: the checks on the audio stream are the same for
    // both cases.
    bool withAudio;
};

class AviClientsTest : public ::testing::TestWithParam<ClientCase> {
protected:
    void SetUp() override {
        if (!avitest::ToolOnPath("ffprobe") || !avitest::ToolOnPath("ffmpeg"))
            GTEST_SKIP() << "ffprobe and ffmpeg are not installed";
        AviCapture::Reset();
    }
    // The recorder's state is static and outlives the fixture, so it is cleared for the next test
    // too; this also runs when SetUp skipped.
    void TearDown() override { AviCapture::Reset(); }
};

TEST_P(AviClientsTest, FfprobeSeesTheStreamsAndFfmpegDecodesEveryFrame) {
    const ClientCase c = GetParam();
    const std::string dir = avitest::ScratchDir(std::string("clients_") + c.name);
    const std::string movie = dir + "/movie.avi";

    AviCapture::SetScreenSize(c.width, c.height);
    AviCapture::SetAudioOutputRate(44100);
    AviCapture::PrepareVideo(90);
    AviCapture::recOutput = c.withAudio;
    // At 30 frames a second one frame spans 44100 / 30 = 1470 sample pairs, hence 2940 interleaved
    // floats.
    std::vector<float> tone(2 * 1470);  // one frame's worth of stereo at 44100 Hz
    for (int k = 0; k < c.frames; ++k) {
        auto f = avitest::SyntheticFrame(c.width, c.height, k, static_cast<uint8_t>(k * 5), 90, 200);
        AviCapture::AddFrame(f.View());
        // Adding k * tone.size() carries the phase on from the previous block, so the sine has no
        // jump where two blocks meet.
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.05f * static_cast<float>(i + k * tone.size()));
        AviCapture::OnAudioFilterRead(tone, 2);
    }
    AviCapture::recOutput = false;
    const auto saved = AviCapture::WriteMovie(movie);
    ASSERT_TRUE(saved.ok) << saved.error;

    // With -count_frames ffprobe reads the streams through and counts for itself, so
    // nb_read_frames does not rest on the count in the header.
    const auto probe = avitest::RunTool({"ffprobe", "-v", "error", "-count_frames", "-show_streams", "-of", "json", movie}, dir);
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_EQ(probe.err, "");
    const auto info = nlohmann::json::parse(probe.out);
    // Asserted, not just expected, because streams[1] is indexed below.
    ASSERT_EQ(info["streams"].size(), 2u) << probe.out;
    const auto& video = info["streams"][0];
    EXPECT_EQ(video["codec_type"], "video");
    EXPECT_EQ(video["codec_name"], "mjpeg");
    EXPECT_EQ(video["width"], c.width);
    EXPECT_EQ(video["height"], c.height);
    EXPECT_EQ(video["r_frame_rate"], "30/1");
    EXPECT_EQ(video["nb_read_frames"], std::to_string(c.frames));
    const auto& audio = info["streams"][1];
    EXPECT_EQ(audio["codec_type"], "audio");
    EXPECT_EQ(audio["codec_name"], "pcm_s16le");
    EXPECT_EQ(audio["channels"], 2);
    EXPECT_EQ(audio["sample_rate"], "44100");

    const auto decode = avitest::RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", movie, "-f", "null", "-"}, dir);
    // ffmpeg can exit with 0 after passing over damaged frames, so the empty error output is the
    // stricter check.
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.err, "") << "ffmpeg complained while decoding";
}

// The names serve as test names and as scratch folder names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Movies, AviClientsTest,
                         ::testing::Values(ClientCase{"silent_720p", 1280, 720, 45, false},
                                           ClientCase{"odd_size_with_audio", 333, 187, 31, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
