#pragma once
// A scene's sound file (WAV, FLAC, OGG or MP3) decoded by libavcodec into a movie's audio
// format: interleaved stereo float samples at a given rate (kSoundRate for MP4, the audio output
// rate for AVI), from the file's first sample.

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

// The decoded file at `rate` Hz, or nothing with `error` set when it cannot be read as sound. At
// most `maxSeconds` are kept, so a long or hostile file cannot take all memory.
std::optional<SoundTrack> DecodeSoundFile(const std::string& path, double maxSeconds, std::string& error,
                                          int rate = kSoundRate);

// The scene's sound file in `soundsFolder` ("<scene>.wav", ".flac", ".ogg" or ".mp3", the first
// that exists), or "" when it has none.
std::string SceneSoundPath(const std::string& soundsFolder, const std::string& scene);

// True for a name ending in .wav, .flac, .ogg or .mp3, in any case.
bool IsSoundFileName(const std::string& path);

// Makes `file` the sound of `scene`: checks that it decodes, copies it to
// "<soundsFolder>/<scene>.<ext>" (through a temporary file) and removes the scene's sound file of
// another kind. "" when done, else why nothing changed.
std::string SetSceneSound(const std::string& file, const std::string& soundsFolder, const std::string& scene);

// Removes the sound file of `scene` (of any kind); the scene's own files are not touched. "" when
// it is gone (or there was none), else why not.
std::string RemoveSceneSound(const std::string& soundsFolder, const std::string& scene);

}  // namespace capture
