#include "capture/AviMovieReader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "capture/AviLayout.h"

namespace capture {
namespace {

// A movie of three frames of distinct lengths (one odd, so a pad byte follows it) with sound.
std::vector<uint8_t> SmallMovie() {
    std::vector<std::vector<uint8_t>> chunks;
    std::vector<int32_t> sizes;
    for (int n : {5, 8, 3}) {
        std::vector<uint8_t> jpeg(static_cast<size_t>(n), static_cast<uint8_t>(n));
        chunks.push_back(MakeVideoChunk(jpeg));
        sizes.push_back(n);
    }
    const std::vector<uint8_t> samples(4 * 100, 7);
    AviSource src;
    src.width = 64;
    src.height = 48;
    src.audioRate = 44100;
    src.biggestFrame = 8;
    src.videoChunks = chunks;
    src.sizes = sizes;
    src.samples = samples;
    VectorSink sink;
    EXPECT_TRUE(EmitAvi(src, 3, sink).ok);
    return sink.bytes;
}

std::optional<AviMovieInfo> Read(const std::vector<uint8_t>& bytes, std::string& error) {
    return ReadAviMovie(
        [&](uint64_t at, size_t n, uint8_t* out) {
            if (at + n > bytes.size()) return false;
            std::memcpy(out, bytes.data() + at, n);
            return true;
        },
        bytes.size(), error);
}

TEST(AviMovieReaderTest, FindsEveryFrameOfAWrittenMovie) {
    const std::vector<uint8_t> movie = SmallMovie();
    std::string error;
    const auto info = Read(movie, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->width, 64u);
    EXPECT_EQ(info->height, 48u);
    EXPECT_EQ(info->audioRate, 44100u);
    EXPECT_EQ(info->videoRate, 30u);
    ASSERT_EQ(info->frames.size(), 3u);
    const int lengths[] = {5, 8, 3};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(info->frames[i].bytes, static_cast<uint32_t>(lengths[i]));
        for (uint32_t b = 0; b < info->frames[i].bytes; ++b)
            ASSERT_EQ(movie[info->frames[i].offset + b], lengths[i]) << "frame " << i;
    }
}

TEST(AviMovieReaderTest, RefusesDamagedMovies) {
    const std::vector<uint8_t> movie = SmallMovie();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"not riff", std::vector<uint8_t>(movie.size(), 0)},
        {"header only", std::vector<uint8_t>(movie.begin(), movie.begin() + kAviHeaderBytes)},
        {"cut in a frame", std::vector<uint8_t>(movie.begin(), movie.begin() + kAviHeaderBytes + 12)},
    };
    auto wrongCount = movie;
    wrongCount[48] = 4;  // avih's total frames
    cases.push_back({"frame count lies", wrongCount});
    auto notMjpeg = movie;
    std::memcpy(notMjpeg.data() + 112, "H264", 4);  // the video strh's handler
    cases.push_back({"not mjpeg", notMjpeg});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace capture
