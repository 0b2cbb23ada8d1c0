/*
 * Checks the recorder from frame and sound input to the finished AVI bytes, in memory and on disk.
 * A recording starts with PrepareVideo; frames are then turned into JPEG chunks by worker threads,
 * and WaitForFrames must return before a test looks at the chunks. GetBinary or WriteMovie joins
 * those chunks with the sound into a movie. All recorder state is static and shared between tests,
 * so the fixture resets it around each one. Expected values are mostly byte offsets in the file or
 * colours of decoded JPEGs, compared with a tolerance because JPEG is lossy.
 */
#include "capture/AviCapture.h"

#include <gtest/gtest.h>

#include "AviTestSupport.h"
#include "capture/AviLayout.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"

using namespace capture;
using avitest::TagAt;
using avitest::U32At;

namespace {

class AviCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes first, so the size and rate set below are what PrepareVideo later picks up.
        AviCapture::Reset();
        AviCapture::SetScreenSize(kW, kH);
        AviCapture::SetAudioOutputRate(48000);
    }
    // Leaves no recording or setting behind in the statics for the next test.
    void TearDown() override { AviCapture::Reset(); }

    // Records `n` frames of distinct colours; colour k is (40k, 255 - 40k, 128).
    static void RecordFrames(int n, int quality = 90) {
        // PrepareVideo drops the earlier recording, so a test may call RecordFrames twice and get
        // two separate movies.
        AviCapture::PrepareVideo(quality);
        for (int k = 0; k < n; ++k) {
            // The frame is destroyed at the end of each pass while workers may still be encoding,
            // so this relies on AddFrame having taken the pixels before it returns.
            auto f = avitest::SyntheticFrame(kW, kH, k, Red(k), static_cast<uint8_t>(255 - Red(k)), 128);
            AviCapture::AddFrame(f.View());
        }
    }
    // Wraps at 256: frame 6 gives 240 and frame 7 gives 280 - 256 = 24. The values repeat only
    // after 32 frames, more than any test here records.
    static uint8_t Red(int k) { return static_cast<uint8_t>((40 * k) % 256); }

    // The JPEG of frame k inside its chunk.
    static std::span<const uint8_t> Jpeg(int k) {
        // Skips the 8 bytes of tag and size and leaves out the pad byte. The span points into
        // byteFrame, so it is valid only after WaitForFrames and until the chunks change; at()
        // throws when frame k is missing.
        const auto& chunk = AviCapture::byteFrame.at(k);
        return std::span<const uint8_t>(chunk).subspan(8, AviCapture::sizes.at(k));
    }

    static constexpr int kW = 64;
    static constexpr int kH = 48;
};

TEST_F(AviCaptureTest, InitialStateHasNoTexAndQuality50) {
    EXPECT_EQ(AviCapture::tex, nullptr);
    EXPECT_EQ(AviCapture::frameIndex, -1);
    EXPECT_EQ(AviCapture::biggestFrame, 0);
    EXPECT_EQ(AviCapture::imageQuality, 50);
    EXPECT_FALSE(AviCapture::recOutput);
}

// Covers both ways in, the one that is given pixels and the one that reads tex, which is still
// null here.
TEST_F(AviCaptureTest, FrameBeforePrepareAddsNothing) {
    auto f = avitest::SyntheticFrame(kW, kH, 0, 1, 2, 3);
    AviCapture::AddFrame(f.View());
    AviCapture::AddFrame();
    EXPECT_EQ(AviCapture::frameIndex, -1);
    EXPECT_TRUE(AviCapture::byteFrame.empty());
}

TEST_F(AviCaptureTest, PrepareTakesScreenSizeRateAndQuality) {
    AviCapture::PrepareVideo(90);
    EXPECT_EQ(AviCapture::imageQuality, 90);
    EXPECT_EQ(AviCapture::frameWidth, kW);
    EXPECT_EQ(AviCapture::frameHeight, kH);
    EXPECT_EQ(AviCapture::audioRate, 48000);
    ASSERT_NE(AviCapture::tex, nullptr);
    // Three bytes a pixel: 64 * 48 * 3 = 9216.
    EXPECT_EQ(AviCapture::tex->pixels.size(), size_t{kW} * kH * 3);
}

// RIFF chunks start on even offsets, so an odd JPEG gets one zero byte that its size field does
// not count. A JPEG of 701 bytes would give a size field of 701 and a chunk of 8 + 701 + 1 = 710
// bytes.
TEST_F(AviCaptureTest, FramesKeepOrderSizesAndPads) {
    RecordFrames(12);
    AviCapture::WaitForFrames();
    ASSERT_EQ(AviCapture::frameIndex, 11);
    ASSERT_EQ(AviCapture::byteFrame.size(), 12u);
    ASSERT_EQ(AviCapture::sizes.size(), 12u);
    int32_t biggest = 0;
    for (int k = 0; k < 12; ++k) {
        const auto& chunk = AviCapture::byteFrame[k];
        const int32_t j = AviCapture::sizes[k];
        EXPECT_EQ(TagAt(chunk, 0), "00dc");
        EXPECT_EQ(U32At(chunk, 4), static_cast<uint32_t>(j));
        EXPECT_EQ(AviCapture::padds[k], j % 2);
        EXPECT_EQ(chunk.size(), 8u + j + j % 2);
        if (j % 2) {
            EXPECT_EQ(chunk.back(), 0);
        }
        // Counts the JPEG alone, without the chunk's header and pad.
        biggest = std::max(biggest, j);
        // Frame k decodes to its own colour: order survives the worker threads.
        auto img = engine::ImageCodec::Decode(Jpeg(k));
        ASSERT_TRUE(img.has_value()) << k;
        // The last pixel's red byte: (47 * 64 + 63) * 4 = 12284. Of the twelve reds the closest
        // two are 16 apart, such as 24 and 40, so a tolerance of 6 cannot take one frame for
        // another.
        const int bottomRight = ((kH - 1) * kW + (kW - 1)) * 4;
        EXPECT_NEAR(img->rgba[bottomRight], Red(k), 6) << k;
    }
    EXPECT_EQ(AviCapture::biggestFrame, biggest);
}

TEST_F(AviCaptureTest, ImageIsUprightWhateverTheRowOrder) {
    // Top half red, bottom half blue, given once top-down and once bottom-up.
    FrameBuffer topDown;
    topDown.Allocate(kW, kH);
    topDown.bottomUp = false;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &topDown.pixels[(y * kW + x) * 3];
            p[0] = y < kH / 2 ? 255 : 0;
            p[2] = y < kH / 2 ? 0 : 255;
        }
    FrameBuffer bottomUp = topDown;
    bottomUp.bottomUp = true;
    // Row y goes to row 47 - y, so both buffers show the same picture and differ only in row order
    // and flag.
    for (int y = 0; y < kH; ++y)
        std::copy_n(&topDown.pixels[y * kW * 3], kW * 3, &bottomUp.pixels[(kH - 1 - y) * kW * 3]);

    // Only three of the four bytes are copied, so alpha stays 0; the colours must come through all
    // the same.
    engine::Image rgba{kW, kH, std::vector<uint8_t>(size_t{kW} * kH * 4)};
    for (size_t i = 0; i < size_t{kW} * kH; ++i) std::copy_n(&topDown.pixels[i * 3], 3, &rgba.rgba[i * 4]);

    AviCapture::PrepareVideo(90);
    AviCapture::AddFrame(topDown.View());
    AviCapture::AddFrame(bottomUp.View());
    AviCapture::AddFrame(rgba);
    // The zero-copy path: the read-back writes into tex in GL's bottom-up order.
    std::copy(bottomUp.pixels.begin(), bottomUp.pixels.end(), AviCapture::tex->pixels.begin());
    // The pixels were written straight into tex, so its row order has to be stated here too.
    AviCapture::tex->bottomUp = true;
    AviCapture::AddFrame();
    AviCapture::WaitForFrames();
    ASSERT_EQ(AviCapture::sizes.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        auto img = engine::ImageCodec::Decode(Jpeg(k));
        ASSERT_TRUE(img.has_value());
        EXPECT_GT(img->rgba[0], 200) << "top is red, frame " << k;
        EXPECT_LT(img->rgba[2], 60) << k;
        const size_t last = (size_t{kW} * kH - 1) * 4;
        EXPECT_GT(img->rgba[last + 2], 200) << "bottom is blue, frame " << k;
    }
    // Equal bytes, not just similar colours: both row orders must reach the encoder as the same
    // pixels.
    EXPECT_EQ(AviCapture::byteFrame[0], AviCapture::byteFrame[1]);
}

TEST_F(AviCaptureTest, WrongSizedFrameIsCutOrPaddedSafely) {
    AviCapture::PrepareVideo(90);
    auto small = avitest::SyntheticFrame(kW / 2, kH / 2, 0, 255, 255, 255);
    auto large = avitest::SyntheticFrame(kW * 2, kH * 2, 0, 255, 255, 255);
    AviCapture::AddFrame(small.View());
    AviCapture::AddFrame(large.View());
    AviCapture::AddFrame(FrameView{});  // no pixels at all: a black frame
    // Claims 64 x 48, which needs 12288 bytes, but holds 10. The count of four below shows that
    // such a frame is still recorded.
    engine::Image broken{kW, kH, std::vector<uint8_t>(10)};
    AviCapture::AddFrame(broken);
    AviCapture::WaitForFrames();
    ASSERT_EQ(AviCapture::sizes.size(), 4u);
    auto img = engine::ImageCodec::Decode(Jpeg(0));
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, kW);
    // The small frame covers the lower-left quarter; the top-left corner stays black.
    EXPECT_LT(img->rgba[0], 30);
    // The first pixel of the bottom row, at (47 * 64) * 4 = 12032.
    EXPECT_GT(img->rgba[((kH - 1) * kW) * 4], 220);
}

TEST_F(AviCaptureTest, WorkerCountDoesNotChangeTheBytes) {
    // Set before RecordFrames, so the whole recording is encoded with this number of workers.
    AviCapture::workerThreads = 1;
    RecordFrames(20);
    // There is no WaitForFrames here: the movie is complete only if GetBinary itself waits for the
    // workers.
    const auto oneThread = AviCapture::GetBinary();
    AviCapture::workerThreads = 6;
    RecordFrames(20);
    const auto sixThreads = AviCapture::GetBinary();
    EXPECT_EQ(oneThread, sixThreads);
    // Offset 48 holds the number of video frames, also read as 0 for the empty movie below.
    EXPECT_EQ(U32At(oneThread, 48), 20u);
}

TEST_F(AviCaptureTest, BorrowedFramesGiveTheBytesOfCopiedOnes) {
    // Borrowed frames are read in place by the workers, so this vector must stay alive and
    // unchanged until WaitForFrames returns.
    std::vector<FrameBuffer> frames;
    for (int k = 0; k < 10; ++k) frames.push_back(avitest::SyntheticFrame(kW, kH, k, Red(k), 30, 60));
    AviCapture::PrepareVideo(80);
    for (const auto& f : frames) AviCapture::AddFrame(f.View());
    AviCapture::WaitForFrames();
    // A copy, because the next PrepareVideo empties byteFrame.
    const auto copied = AviCapture::byteFrame;

    AviCapture::PrepareVideo(80);
    for (const auto& f : frames) AviCapture::AddFrameBorrowed(f.View());
    auto odd = avitest::SyntheticFrame(kW + 1, kH, 0, 1, 2, 3);
    AviCapture::AddFrameBorrowed(odd.View());  // another size: copied into tex, never read past its end
    AviCapture::WaitForFrames();
    ASSERT_EQ(AviCapture::byteFrame.size(), 11u);
    // Compares the first ten chunks only; the eleventh comes from the odd-sized frame and has no
    // copied counterpart.
    EXPECT_TRUE(std::equal(copied.begin(), copied.end(), AviCapture::byteFrame.begin()));
    EXPECT_GT(AviCapture::sizes[10], 0);
}

TEST_F(AviCaptureTest, WriteMovieStreamsTheBytesOfGetBinary) {
    const std::string dir = avitest::ScratchDir("write_movie");
    RecordFrames(9);
    const AviSaveResult saved = AviCapture::WriteMovie(dir + "/movie.avi");
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.frames, 9u);
    const auto onDisk = avitest::Slurp(dir + "/movie.avi");
    EXPECT_EQ(onDisk.size(), saved.bytes);

    // The per-frame chunks survive assembly, so the same movie can be assembled in memory.
    const auto inMemory = AviCapture::GetBinary();
    EXPECT_EQ(std::string(inMemory.begin(), inMemory.end()), onDisk);
    EXPECT_EQ(AviCapture::videoRate, 30);
    // One second over 30 frames, rounded down: 1000000 / 30 = 33333.
    EXPECT_EQ(AviCapture::microSecs, 33333);
    // One sound chunk for each video frame, even though no sound was recorded.
    EXPECT_EQ(AviCapture::byteSample.size(), 9u);
    EXPECT_EQ(std::filesystem::directory_iterator(dir)->path().filename(), "movie.avi");  // no temp left
}

TEST_F(AviCaptureTest, FailedWriteIsReportedAndLeavesNoTemporaryFile) {
    const std::string dir = avitest::ScratchDir("failed_write");
    RecordFrames(2);
    const AviSaveResult missingFolder = AviCapture::WriteMovie(dir + "/no/such/folder/movie.avi");
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_NE(missingFolder.error.find("cannot write"), std::string::npos) << missingFolder.error;

    std::filesystem::create_directory(dir + "/taken.avi");  // a folder where the movie should go
    RecordFrames(2);
    const AviSaveResult blocked = AviCapture::WriteMovie(dir + "/taken.avi");
    EXPECT_FALSE(blocked.ok);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/taken.avi"));
    // The one entry expected is taken.avi itself, so this also shows that the first attempt did
    // not create the missing folders.
    size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) entries += e.exists();
    EXPECT_EQ(entries, 1u) << "the temporary file is removed";
}

TEST_F(AviCaptureTest, NoFramesGivesThe334ByteMovie) {
    AviCapture::PrepareVideo(90);
    const auto file = AviCapture::GetBinary();
    EXPECT_EQ(file.size(), 334u);
    // The RIFF size leaves out its own tag and size field: 334 - 8 = 326.
    EXPECT_EQ(U32At(file, 4), 326u);
    EXPECT_EQ(U32At(file, 48), 0u);
}

TEST_F(AviCaptureTest, AudioIsTakenOnlyWhileTheSwitchIsOn) {
    AviCapture::PrepareVideo(90);
    // Two stereo sample frames: (0.5, -1.0) and (0.25, 0.0).
    const float block[] = {0.5f, -1.0f, 0.25f, 0.0f};
    AviCapture::OnAudioFilterRead(block, 2);
    EXPECT_TRUE(AviCapture::byteSamples.empty());
    AviCapture::recOutput = true;
    AviCapture::OnAudioFilterRead(block, 2);
    AviCapture::recOutput = false;
    ASSERT_EQ(AviCapture::byteSamples.size(), 8u);
    // Samples become 16-bit little-endian: 0.5 is 0x4000, stored as 00 40. Four samples thus make
    // the 8 bytes above.
    EXPECT_EQ(AviCapture::byteSamples[0], 0x00);
    EXPECT_EQ(AviCapture::byteSamples[1], 0x40);

    auto f = avitest::SyntheticFrame(kW, kH, 0, 9, 9, 9);
    AviCapture::AddFrame(f.View());
    AviCapture::AddFrame(f.View());
    const auto file = AviCapture::GetBinary();
    EXPECT_EQ(U32At(file, 264), 2u);  // 8 bytes = 2 sample frames
    EXPECT_EQ(U32At(file, 268), 4u);
    EXPECT_TRUE(AviCapture::byteSamples.empty()) << "released after assembly";
    ASSERT_EQ(AviCapture::byteSample.size(), 2u);
    // The 8 bytes are shared evenly by the two video frames. The second chunk holds the second
    // sample frame: tag, size 4, then 0.25 as 00 20 and 0.0 as 00 00.
    EXPECT_EQ(AviCapture::byteSample[1], (std::vector<uint8_t>{'0', '1', 'w', 'b', 4, 0, 0, 0, 0x00, 0x20, 0, 0}));
}

// The first recording is never assembled, so its frames and sound are still held when PrepareVideo
// is called again.
TEST_F(AviCaptureTest, PrepareStartsAFreshRecording) {
    RecordFrames(3);
    AviCapture::recOutput = true;
    const float block[] = {0.1f, 0.1f};
    AviCapture::OnAudioFilterRead(block, 2);
    AviCapture::recOutput = false;
    AviCapture::PrepareVideo(70);
    EXPECT_EQ(AviCapture::frameIndex, -1);
    EXPECT_TRUE(AviCapture::byteFrame.empty());
    EXPECT_TRUE(AviCapture::sizes.empty());
    EXPECT_TRUE(AviCapture::byteSamples.empty());
    EXPECT_EQ(AviCapture::biggestFrame, 0);
    auto f = avitest::SyntheticFrame(kW, kH, 0, 9, 9, 9);
    AviCapture::AddFrame(f.View());
    AviCapture::WaitForFrames();
    EXPECT_EQ(AviCapture::sizes.size(), 1u);
}

TEST_F(AviCaptureTest, EndOfFrameRoutineReadsTheScreenThenMovesOn) {
    struct Owner : engine::Component {};
    engine::World::Reset();
    auto object = engine::GameObject::Create("capture");
    auto* owner = object->AddComponent<Owner>();

    int reads = 0, afterGrab = 0;
    AviCapture::screenReader = [&](FrameBuffer& tex) {
        ++reads;
        auto f = avitest::SyntheticFrame(kW, kH, reads, 200, 10, 10);
        // Fills tex even on the read that reports failure, so only the returned false can keep
        // that picture out of the movie.
        CopyIntoFrame(f.View(), tex);
        return reads != 2;  // the second read-back fails
    };
    // The call only schedules the grab; the screen is read and the callback run in EndOfFrame.
    AviCapture::AddFrame(owner, [&] { ++afterGrab; });  // before PrepareVideo: no tex
    engine::World::EndOfFrame();
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(afterGrab, 1) << "the phase moves on without a tex";

    AviCapture::PrepareVideo(90);
    for (int i = 0; i < 3; ++i) {
        AviCapture::AddFrame(owner, [&] { ++afterGrab; });
        EXPECT_EQ(reads, i) << "nothing is read before the end of the frame";
        engine::World::EndOfFrame();
    }
    AviCapture::WaitForFrames();
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(afterGrab, 4);
    // Three reads less the failed one give two frames, while the callback ran all four times, once
    // without a tex and three times with one.
    EXPECT_EQ(AviCapture::sizes.size(), 2u);
    // Removes the owner object and anything still scheduled on it before the locals that the
    // callbacks refer to go away.
    engine::World::Reset();
}

}  // namespace
