#include "capture/SoundPlayback.h"

#include <gtest/gtest.h>

#include <vector>

#include "animation/PlaybackCore.h"

namespace capture {
namespace {

// Left channel 0, 1, 2, ... (one a sample), right channel the negatives.
SoundTrack Ramp(int frames) {
    SoundTrack t;
    for (int i = 0; i < frames; ++i) {
        t.samples.push_back(static_cast<float>(i));
        t.samples.push_back(-static_cast<float>(i));
    }
    return t;
}

TEST(SoundPlayback, FrameKLiesAtKThirtiethsOfASecond) {
    struct Case {
        const char* name;
        long frame;
        int rate;
        double sample;
    } cases[] = {{"first", 0, 48000, 0},
                 {"one", 1, 48000, 1600},
                 {"one second", 30, 44100, 44100},
                 {"odd rate", 7, 22050, 5145},
                 {"before the start", -3, 48000, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SampleOfFrame(c.frame, c.rate), c.sample) << c.name;
}

TEST(SoundPlayback, MixingMapsStereoToTheDeviceChannelsAndEndsInSilence) {
    const SoundTrack ramp = Ramp(4);
    std::vector<float> stereo(6 * 2, 9.0f);
    double cursor = 1;
    MixSound(stereo, 2, ramp, cursor, 1.0);
    EXPECT_EQ(stereo, (std::vector<float>{1, -1, 2, -2, 3, -3, 0, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(cursor, 7);

    std::vector<float> mono(2, 9.0f), surround(2 * 4, 9.0f);
    cursor = 2;
    MixSound(mono, 1, Ramp(4), cursor, 1.0);
    EXPECT_EQ(mono, (std::vector<float>{0, 0}));  // the mean of l and -l
    cursor = 2;
    MixSound(surround, 4, ramp, cursor, 1.0);
    EXPECT_EQ(surround, (std::vector<float>{2, -2, 0, 0, 3, -3, 0, 0}));
}

TEST(SoundPlayback, AFractionalCursorInterpolatesAndSpeedStepsThroughTheSound) {
    std::vector<float> out(3 * 2);
    double cursor = 0.5;
    MixSound(out, 2, Ramp(8), cursor, 1.5);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 2.0f);
    EXPECT_FLOAT_EQ(out[4], 3.5f);
    EXPECT_DOUBLE_EQ(cursor, 5.0);
}

TEST(SoundPlayback, TheFollowerStartsAtItsFrameAndStaysWithTheClock) {
    constexpr int kRate = 1000;
    auto sound = std::make_shared<const SoundTrack>(Ramp(10 * kRate));
    SoundFollower f;
    std::vector<float> block(100 * 2);
    f.Fill(block, 2);
    EXPECT_EQ(block[0], 0.0f) << "silent before a start";

    f.Start(sound, kRate, SampleOfFrame(3, kRate));  // frame 3: sample 100
    f.SetClock(SampleOfFrame(6, kRate));             // the clock ran on before the first block
    f.Fill(block, 2);
    EXPECT_FLOAT_EQ(block[0], 100.0f) << "the first block starts at the start frame";
    EXPECT_DOUBLE_EQ(f.Cursor(), 200.0);

    // Within the tolerance the sound plays at its own speed.
    f.SetClock(230);
    f.Fill(block, 2);
    EXPECT_DOUBLE_EQ(f.Cursor(), 300.0);

    // Behind by more: it runs faster to catch up, but does not jump.
    f.SetClock(500);
    f.Fill(block, 2);
    EXPECT_GT(f.Cursor(), 400.0);
    EXPECT_LT(f.Cursor(), 500.0);

    // Far off (the drawing stalled): it jumps to the clock.
    f.SetClock(5000);
    f.Fill(block, 2);
    EXPECT_FLOAT_EQ(block[0], 5000.0f);

    // The queue started over: back to its first sample, however near.
    f.Seek(5040);
    f.Fill(block, 2);
    EXPECT_FLOAT_EQ(block[0], 5040.0f);
}

TEST(SoundPlayback, AQueuePositionCountsTheEntriesCyclesAndInBetweensBeforeIt) {
    // Two entries: 3 key frames x 2 cycles x 4 in-betweens = 24 frames, then 2 x 1 x 5 = 10.
    std::vector<std::unique_ptr<zendra::AnimClass>> clips;
    for (int keyFrames : {3, 2}) {
        clips.push_back(std::make_unique<zendra::AnimClass>());
        clips.back()->RotsFramesList.resize(static_cast<size_t>(keyFrames));
    }
    std::vector<zendra::AnimStruct> entries(2);
    entries[0].AnimId = 0;
    entries[0].CyclesCount = 2;
    entries[0].InbetwCount = 4;
    entries[1].AnimId = 1;
    entries[1].CyclesCount = 1;
    entries[1].InbetwCount = 5;
    zendra::PlaybackQueue q;
    q.entries = entries;
    q.clips = clips;
    struct Case {
        const char* name;
        int anim, cyclesLeft, frame;
        float inbetw;
        long expected;
    } cases[] = {{"start", 0, 2, 0, 0, 0},
                 {"key frame 1, step 2", 0, 2, 1, 2, 6},
                 {"second cycle", 0, 1, 0, 1, 13},
                 {"second entry", 1, 1, 1, 3, 24 + 8},
                 {"outside the queue", 5, 1, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(QueueFrameOf(q, c.anim, c.cyclesLeft, c.frame, c.inbetw), c.expected) << c.name;
}

}  // namespace
}  // namespace capture
