/*
 * Cuts the part of a scene's sound file that belongs to a run of movie frames and turns it into
 * 16-bit PCM. AddSceneSoundToAvi applies this to the current recording, so it belongs after the
 * last frame was added and before the file is made. An empty string means success or nothing to
 * do.
 */
#include "capture/AviSound.h"

#include <algorithm>
#include <span>

#include "capture/AviCapture.h"
#include "capture/AviLayout.h"
#include "capture/SoundTrack.h"

namespace capture {

std::string SceneSoundPcm(const std::string& soundsFolder, const std::string& scene, int firstFrame, size_t frames,
                          int rate, std::vector<uint8_t>& pcm) {
    const std::string path = SceneSoundPath(soundsFolder, scene);
    if (path.empty() || frames == 0 || rate <= 0) return "";
    // Per channel, 30 frames a second; the same rounding as a whole movie's, so parts line up.
    const size_t skipped = static_cast<size_t>(std::max(0, firstFrame - 1));
    // Each part's end equals the next one's start: at 11025 Hz, frame 1 covers samples 0 to 367
    // and frame 2 covers 367 to 735.
    const size_t from = skipped * static_cast<size_t>(rate) / 30;
    const size_t to = (skipped + frames) * static_cast<size_t>(rate) / 30;
    std::string error;
    const auto sound = DecodeSoundFile(path, static_cast<double>(skipped + frames) / 30.0 + 1.0, error, rate);
    if (!sound) return error + "; the movie has no sound";
    const size_t end = std::min(sound->Frames(), to);
    // A sound that ends before this part adds nothing and is no error.
    if (end > from)
        ConvertAndWrite(std::span<const float>(sound->samples.data() + from * kSoundChannels, (end - from) * kSoundChannels),
                        pcm);
    return "";
}

std::string AddSceneSoundToAvi(const std::string& soundsFolder, const std::string& scene, int firstFrame) {
    if (SceneSoundPath(soundsFolder, scene).empty()) return "";
    // Frames still queued for read-back join here, so frameIndex must be read afterwards.
    AviCapture::WaitForFrames();
    const size_t frames = static_cast<size_t>(std::max(0, AviCapture::frameIndex + 1));
    std::vector<uint8_t> pcm;
    const std::string problem = SceneSoundPcm(soundsFolder, scene, firstFrame, frames, AviCapture::audioRate, pcm);
    AviCapture::AppendPcm(pcm);
    return problem;
}

}  // namespace capture
