// A recording streamed to disk: the same bytes as one kept in memory, nothing left behind when it
// is abandoned or its save fails, and an earlier movie of that name survives both.

#include "capture/AviSpool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "AviTestSupport.h"
#include "TestSupport.h"
#include "capture/AviCapture.h"
#include "capture/AviLayout.h"
#include "engine/Files.h"

using namespace capture;
namespace fs = std::filesystem;

namespace {

// Sorted because directory iteration has no fixed order. Hidden files are listed too, which is how
// the temporary recording shows up.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as empty, so comparing with a non-empty movie still fails.
std::vector<uint8_t> Bytes(const std::string& path) {
    const std::string s = avitest::Slurp(path);
    return {s.begin(), s.end()};
}

// Fixture for recordings made through the static AviCapture. The tests first take the expected
// bytes from a run in memory, then set streamFolder and record the same input again.
class AviStreamingTest : public ::testing::Test {
protected:
    void SetUp() override { AviCapture::Reset(); }
    void TearDown() override { AviCapture::Reset(); }

    // Prepares a recording of the same frames (and audio) whatever the mode.
    static void Record(int frames, bool audio) {
        AviCapture::SetScreenSize(kW, kH);
        AviCapture::SetAudioOutputRate(44100);
        AviCapture::PrepareVideo(85);
        AviCapture::recOutput = audio;
        // 37 stereo pairs per frame, well below the 1470 of real time at 30 frames a second. The
        // comparison needs the same input in both runs, not true timing.
        std::vector<float> tone(2 * 37);
        for (int k = 0; k < frames; ++k) {
            // 30 * k stays within a byte up to k = 8, the last frame of the longest recording
            // here.
            auto f = avitest::SyntheticFrame(kW, kH, k, static_cast<uint8_t>(30 * k), 90, 200);
            AviCapture::AddFrame(f.View());
            for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.4f * std::sin(0.1f * static_cast<float>(i + k));
            AviCapture::OnAudioFilterRead(tone, 2);
        }
        AviCapture::recOutput = false;
    }
    static std::vector<uint8_t> InMemory(int frames, bool audio) {
        // This clears the folder for good, so a test must call InMemory before it sets
        // streamFolder, or its own recording would not be streamed.
        AviCapture::streamFolder.clear();
        Record(frames, audio);
        return AviCapture::GetBinary();
    }

    static constexpr int kW = 96;
    static constexpr int kH = 54;
};

struct StreamCase {
    const char* name;
    int frames;
    bool audio;
};

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AviStreamingBytesTest : public AviStreamingTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(AviStreamingBytesTest, StreamedMovieHasTheBytesOfTheOneKeptInMemory) {
    const StreamCase c = GetParam();
    const std::string dir = avitest::ScratchDir(std::string("stream_") + c.name);
    const auto expected = InMemory(c.frames, c.audio);

    AviCapture::streamFolder = dir;
    Record(c.frames, c.audio);
    // The chunks in byteFrame are inspected below, so the recording has to be done with its frames
    // first.
    AviCapture::WaitForFrames();
    // While recording only the temporary file is there, and the frames are not held in memory.
    const auto during = Entries(dir);
    // This holds for the case without frames too: the temporary file exists before a first frame
    // arrives. The assertion also guards during[0].
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0][0], '.');
    // A streamed frame still takes a slot in byteFrame, but an empty one, so the slots give the
    // count and not the data.
    ASSERT_EQ(AviCapture::byteFrame.size(), static_cast<size_t>(c.frames));
    for (const auto& chunk : AviCapture::byteFrame) EXPECT_TRUE(chunk.empty());

    const AviSaveResult saved = AviCapture::WriteMovie(dir + "/movie.avi");
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.frames, static_cast<uint32_t>(c.frames));
    EXPECT_EQ(saved.bytes, expected.size());
    EXPECT_EQ(Bytes(dir + "/movie.avi"), expected);
    // The temporary file must be gone after the save, with the movie alone in the folder.
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"movie.avi"});
    EXPECT_EQ(AviCapture::GetBinary(), expected) << "GetBinary still gives the movie";
}

INSTANTIATE_TEST_SUITE_P(Recordings, AviStreamingBytesTest,
                         ::testing::Values(StreamCase{"no_frames", 0, false}, StreamCase{"nine_frames", 9, false},
                                           StreamCase{"with_audio", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AviStreamingTest, AbandonedRecordingLeavesNoTemporaryFileAndKeepsTheOldMovie) {
    const std::string dir = avitest::ScratchDir("stream_abandoned");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the recording starts.
    std::ofstream(dir + "/movie.avi") << "old";
    const auto expected = InMemory(4, false);

    AviCapture::streamFolder = dir;
    Record(4, false);
    // Read back before it is written: the same bytes, and the recording is still there.
    EXPECT_EQ(AviCapture::GetBinary(), expected);
    const auto first = Entries(dir);
    // The old movie and the temporary file; reading the recording back has not used it up.
    ASSERT_EQ(first.size(), 2u);

    Record(2, false);  // a new recording replaces the abandoned one
    const auto second = Entries(dir);
    ASSERT_EQ(second.size(), 2u);
    // movie.avi is in both lists, so the difference is the temporary file: the second recording
    // has a file of a new name and the first one's is gone.
    EXPECT_NE(first, second);

    AviCapture::Reset();
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"movie.avi"});
    EXPECT_EQ(avitest::Slurp(dir + "/movie.avi"), "old");
}

TEST_F(AviStreamingTest, FailedSaveIsReportedAndLeavesOnlyWhatWasThere) {
    const std::string dir = avitest::ScratchDir("stream_failed");
    // A plain file cannot be renamed over a directory, so the save fails at its last step, after
    // the frames were recorded normally.
    fs::create_directory(dir + "/taken.avi");  // a folder where the movie should go
    AviCapture::streamFolder = dir;
    Record(3, false);
    const AviSaveResult blocked = AviCapture::WriteMovie(dir + "/taken.avi");
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.error.find("cannot replace"), std::string::npos) << blocked.error;
    // The failed save removes its temporary file as well, leaving just the folder that blocked it.
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"taken.avi"});
    EXPECT_TRUE(fs::is_directory(dir + "/taken.avi"));
    // The frames are gone with the file: a second attempt fails too rather than writing a stub.
    const AviSaveResult again = AviCapture::WriteMovie(dir + "/other.avi");
    EXPECT_FALSE(again.ok);
    EXPECT_FALSE(again.error.empty());
    EXPECT_FALSE(fs::exists(dir + "/other.avi"));
}

TEST_F(AviStreamingTest, UnusableFolderKeepsTheRecordingInMemory) {
    const std::string dir = avitest::ScratchDir("stream_no_folder");
    const auto expected = InMemory(3, false);
    AviCapture::streamFolder = dir + "/missing";
    Record(3, false);
    AviCapture::WaitForFrames();
    // A filled chunk shows the fallback: with no file to stream to, the frame stays in byteFrame
    // and the save writes the movie from there.
    EXPECT_FALSE(AviCapture::byteFrame.at(0).empty());
    const AviSaveResult saved = AviCapture::WriteMovie(dir + "/movie.avi");
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(Bytes(dir + "/movie.avi"), expected);
}

TEST_F(AviStreamingTest, MovieOnAnotherFileSystemIsCopiedThere) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::string shm = "/dev/shm/zendra_spool_test_" + std::to_string(::getpid());
    const std::string dir = avitest::ScratchDir("stream_other_fs");
    std::error_code ec;
    fs::create_directories(shm, ec);
    struct stat a{}, b{};
    // The device numbers are compared only once both stat calls have succeeded. Equal numbers mean
    // one file system, where a rename would do and the copy would go untested.
    if (ec || ::stat(shm.c_str(), &a) != 0 || ::stat(dir.c_str(), &b) != 0 || a.st_dev == b.st_dev) {
        // GTEST_SKIP returns from the test, so the folder has to be removed before it.
        fs::remove_all(shm, ec);
        GTEST_SKIP() << "no second file system to write to";
    }
    const auto expected = InMemory(5, false);
    AviCapture::streamFolder = shm;
    Record(5, false);
    const AviSaveResult saved = AviCapture::WriteMovie(dir + "/movie.avi");
    // EXPECT lets a failed save run on to the clean-up at the end, where ASSERT would leave the
    // folder behind.
    EXPECT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(Bytes(dir + "/movie.avi"), expected);
    EXPECT_TRUE(Entries(shm).empty());
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"movie.avi"});
    fs::remove_all(shm, ec);
}

// The file layout the spool promises, byte for byte, including a cut after fewer frames.
TEST(AviSpoolTest, FinishPutsHeaderIntoItsRoomAndIndexAfterTheKeptFrames) {
    const std::string dir = avitest::ScratchDir("spool_layout");
    const std::vector<uint8_t> jpegs[] = {{1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11, 12}};
    AviSpool spool;
    ASSERT_TRUE(spool.Open(dir)) << spool.Error();
    for (const auto& j : jpegs) ASSERT_TRUE(spool.Append(MakeVideoChunk(j)));
    EXPECT_EQ(spool.Frames(), 3u);
    // Chunks come back whole, with header and pad byte, and an index past the last frame gives an
    // empty result.
    EXPECT_EQ(spool.ReadChunk(1), MakeVideoChunk(jpegs[1]));
    EXPECT_TRUE(spool.ReadChunk(3).empty());

    // Finish takes both blocks as ready-made bytes; the header is plain filler, so it only has to
    // have the right length.
    const std::vector<uint8_t> header(kAviHeaderBytes, 0xAB), index{'i', 'd', 'x', '1', 0, 0, 0, 0};
    // Three frames were appended but two are kept, so the index must come right after the second
    // frame and nothing of the third may remain.
    ASSERT_TRUE(spool.Finish(header, index, 2, dir + "/cut.avi")) << spool.Error();
    std::vector<uint8_t> expected = header;
    // Each kept frame is followed by an audio chunk of length 0. Payloads of 3 and 4 bytes both
    // make 12-byte chunks, so (12 + 8) * 2 bytes lie between header and index.
    const std::vector<uint8_t> emptyAudio{'0', '1', 'w', 'b', 0, 0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto chunk = MakeVideoChunk(jpegs[i]);
        expected.insert(expected.end(), chunk.begin(), chunk.end());
        expected.insert(expected.end(), emptyAudio.begin(), emptyAudio.end());
    }
    expected.insert(expected.end(), index.begin(), index.end());
    EXPECT_EQ(Bytes(dir + "/cut.avi"), expected);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"cut.avi"});
    // Finish ends the spool's use: it is closed, and a later Append is refused.
    EXPECT_FALSE(spool.IsOpen());
    EXPECT_FALSE(spool.Append(MakeVideoChunk(jpegs[0]))) << "nothing is added after the end";
}

}  // namespace

