#pragma once
// A scene's sound file (WAV, FLAC, OGG or MP3) decoded by libavcodec into the movie's audio
// format: interleaved stereo float samples at kSoundRate, from the file's first sample.

#include <optional>
#include <string>
#include <vector>

namespace capture {

constexpr int kSoundRate = 48000;  // Hz
constexpr int kSoundChannels = 2;

struct SoundTrack {
    std::vector<float> samples;  // interleaved stereo, in [-1, 1]
    size_t Frames() const { return samples.size() / kSoundChannels; }  // samples per channel
};

// The decoded file, or nothing with `error` set when it cannot be read as sound. At most
// `maxSeconds` are kept, so a long or hostile file cannot take all memory.
std::optional<SoundTrack> DecodeSoundFile(const std::string& path, double maxSeconds, std::string& error);

// The scene's sound file in `soundsFolder` ("<scene>.wav", ".flac", ".ogg" or ".mp3", the first
// that exists), or "" when it has none.
std::string SceneSoundPath(const std::string& soundsFolder, const std::string& scene);

}  // namespace capture
