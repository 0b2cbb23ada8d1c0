/*
 * Covers a scene's sound from the file on disk to decoded stereo samples. WriteWav makes small
 * valid inputs, which DecodeSoundFile resamples and SetSceneSound stores under the scene's name;
 * SceneSoundPath then finds the stored file and RemoveSceneSound deletes it. Setting and removing
 * return a text that is empty on success and otherwise gives the reason.
 */
#include "capture/SoundTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "TestSupport.h"

namespace capture {
namespace {

// A 16-bit stereo PCM WAV file of `seconds` at `rate` Hz: left a full-scale square wave, right 0.
void WriteWav(const std::string& path, int rate, double seconds) {
    const uint32_t frames = static_cast<uint32_t>(rate * seconds);
    // A frame is two 16-bit samples, so 4 bytes: one second at 8000 Hz gives 32000 bytes of data.
    const uint32_t data = frames * 4;
    std::ofstream f(path, std::ios::binary);
    // Numbers are written in the machine's own byte order, which must be little-endian to give a
    // valid WAV header.
    const auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4); u32(36 + data); f.write("WAVEfmt ", 8); u32(16); u16(1); u16(2);
    u32(static_cast<uint32_t>(rate)); u32(static_cast<uint32_t>(rate) * 4); u16(4); u16(16);
    f.write("data", 4); u32(data);
    // The left level flips every 40 frames. As signed 16-bit values, 0xA000 is -24576 and 0x6000
    // is 24576, which decode to -0.75 and 0.75.
    for (uint32_t i = 0; i < frames; ++i) { u16((i / 40) % 2 ? 0x6000 : 0xA000); u16(0); }
}

class SoundTrackTest : public zendra::test::ZendraTest {
protected:
    std::string dir = zendra::test::MakeTempDir("sound");
};

TEST_F(SoundTrackTest, AFileIsResampledToStereoAtTheMovieRateAndCappedInLength) {
    WriteWav(dir + "/tone.wav", 8000, 1.0);
    std::string error;
    const auto whole = DecodeSoundFile(dir + "/tone.wav", 60, error);
    ASSERT_TRUE(whole) << error;
    // Resampling may add or drop a few frames at the ends, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(whole->Frames()), kSoundRate, 48);
    // Samples are interleaved, so frame 24000 has its left value at 2 * 24000 and its right value
    // one further on.
    EXPECT_NEAR(whole->samples[2 * 24000], -0.75f, 0.1f);  // the square wave's low half, left channel
    EXPECT_NEAR(whole->samples[2 * 24000 + 1], 0.0f, 1e-3f);
    const auto cut = DecodeSoundFile(dir + "/tone.wav", 0.25, error);
    ASSERT_TRUE(cut) << error;
    // The cap applies to the resampled length and is exact: 0.25 s is a quarter of the rate in
    // frames.
    EXPECT_EQ(cut->Frames(), static_cast<size_t>(kSoundRate / 4));
}

TEST_F(SoundTrackTest, WhatIsNoSoundIsRefusedWithAReason) {
    { std::ofstream(dir + "/junk.wav") << "not a sound at all"; }
    // Headers that claim a rate of a billion Hz, or a 2.5 GB metadata chunk, in a few hundred bytes.
    const std::string fixtures = std::string(ZENDRA_TEST_FIXTURES) + "/sound/";
    for (const std::string& path : {dir + "/junk.wav", dir + "/missing.wav", dir, fixtures + "hostile_rate.wav",
                                    fixtures + "hostile_list.wav"}) {
        std::string error;
        EXPECT_FALSE(DecodeSoundFile(path, 60, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST_F(SoundTrackTest, TheScenesSoundIsTheFirstKnownKindThatExists) {
    EXPECT_EQ(SceneSoundPath(dir, "S"), "");
    { std::ofstream(dir + "/S.ogg") << "x"; }
    { std::ofstream(dir + "/S.txt") << "x"; }
    // S.txt shares the scene's name but is no sound kind, so it is passed over.
    EXPECT_EQ(SceneSoundPath(dir, "S"), dir + "/S.ogg");
    { std::ofstream(dir + "/S.wav") << "x"; }
    // With both kinds present, wav comes before ogg.
    EXPECT_EQ(SceneSoundPath(dir, "S"), dir + "/S.wav");
    EXPECT_EQ(SceneSoundPath(dir, "T"), "");
}

TEST_F(SoundTrackTest, SettingASoundReplacesTheOtherKindAndARefusalChangesNothing) {
    const std::string sounds = dir + "/Sounds";
    std::filesystem::create_directories(sounds);
    { std::ofstream(sounds + "/S.ogg") << "the earlier sound"; }
    { std::ofstream(dir + "/bad.MP3") << "no sound"; }
    // The extension is a known one despite its capitals, but the content does not decode. The
    // earlier ogg must outlive this refusal.
    EXPECT_FALSE(SetSceneSound(dir + "/bad.MP3", sounds, "S").empty());
    EXPECT_FALSE(SetSceneSound(dir + "/notes.txt", sounds, "S").empty());
    EXPECT_EQ(SceneSoundPath(sounds, "S"), sounds + "/S.ogg");

    WriteWav(dir + "/Tone.WAV", 8000, 0.1);
    EXPECT_EQ(SetSceneSound(dir + "/Tone.WAV", sounds, "S"), "");
    // The stored name gets a lower-case extension, whatever the source file used.
    EXPECT_EQ(SceneSoundPath(sounds, "S"), sounds + "/S.wav");
    EXPECT_FALSE(std::filesystem::exists(sounds + "/S.ogg"));
    EXPECT_EQ(std::filesystem::file_size(sounds + "/S.wav"), std::filesystem::file_size(dir + "/Tone.WAV"));
}

TEST_F(SoundTrackTest, APipeNamedLikeASoundIsRefusedWithoutBeingRead) {
    const std::string fifo = dir + "/live.wav";
    // Opening a pipe that has no writer blocks, so a check that came after the open would hang
    // this test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string why = SetSceneSound(fifo, dir + "/Sounds", "S");
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    EXPECT_EQ(SceneSoundPath(dir + "/Sounds", "S"), "");
}

TEST_F(SoundTrackTest, RemovingTheSoundTakesEveryKindOfThatSceneOnly) {
    const std::string sounds = dir + "/Sounds";
    std::filesystem::create_directories(sounds);
    // T.wav is another scene's sound and S.sc2 is not a sound; a removal by bare name or by
    // extension alone would take one of them.
    for (const char* f : {"/S.wav", "/S.mp3", "/T.wav", "/S.sc2"}) std::ofstream(sounds + f) << "x";
    EXPECT_EQ(RemoveSceneSound(sounds, "S"), "");
    EXPECT_EQ(SceneSoundPath(sounds, "S"), "");
    EXPECT_TRUE(std::filesystem::exists(sounds + "/T.wav"));
    EXPECT_TRUE(std::filesystem::exists(sounds + "/S.sc2"));
    EXPECT_EQ(RemoveSceneSound(sounds, "Nothing"), "");  // no sound is no failure
}

}  // namespace
}  // namespace capture
