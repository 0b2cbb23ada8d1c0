/*
 * Measures the recording so far, decodes the scene's sound file to about a second beyond that
 * length, and hands AviCapture only the part the frames cover.
 */
#include "capture/AviSound.h"

#include <algorithm>
#include <span>

#include "capture/AviCapture.h"
#include "capture/SoundTrack.h"

namespace capture {

std::string AddSceneSoundToAvi(const std::string& soundsFolder, const std::string& scene) {
    const std::string path = SceneSoundPath(soundsFolder, scene);
    if (path.empty()) return "";
    // The wait comes before frameIndex is read, because the frame count is taken from that last
    // index: 89 means 90 frames, and -1 means none.
    AviCapture::WaitForFrames();
    const size_t frames = static_cast<size_t>(std::max(0, AviCapture::frameIndex + 1));
    const int rate = AviCapture::audioRate;
    if (frames == 0 || rate <= 0) return "";
    const size_t movieSamples = frames * static_cast<size_t>(rate) / 30;  // per channel, 30 frames a second
    std::string error;
    const auto sound = DecodeSoundFile(path, static_cast<double>(frames) / 30.0 + 1.0, error, rate);
    if (!sound) return error + "; the movie has no sound";
    // The shorter of sound and movie wins: 90 frames at 48000 Hz allow 144000 samples per channel,
    // then multiplied by the channel count.
    const size_t keep = std::min(sound->Frames(), movieSamples) * kSoundChannels;
    AviCapture::ConvertAndWrite(std::span<const float>(sound->samples.data(), keep));
    return "";
}

}  // namespace capture
