#pragma once
// The scene's sound file in the AVI: decoded at the writer's audio rate and handed to its audio
// path (ConvertAndWrite) just before the movie is written, cut at the movie's length, so its
// audio chunks carry it from the first frame on. A scene without a sound file adds nothing and
// its movie keeps the empty audio stream.

#include <cstdint>
#include <string>
#include <vector>

namespace capture {

// The 16-bit PCM of `scene`'s sound from `soundsFolder` while movie frames firstFrame (1-based)
// to firstFrame + frames - 1 are shown, at `rate` Hz, appended to `pcm`. Returns "" when done or
// when there is no sound file, else why the file was left out.
std::string SceneSoundPcm(const std::string& soundsFolder, const std::string& scene, int firstFrame, size_t frames,
                          int rate, std::vector<uint8_t>& pcm);

// Adds the sound of `scene` from `soundsFolder` to the recording held by AviCapture, from the
// moment of 1-based movie frame `firstFrame` (a recording of part of the movie starts there).
// Returns "" when done or when there is no sound file, else why the file was left out.
std::string AddSceneSoundToAvi(const std::string& soundsFolder, const std::string& scene, int firstFrame = 1);

}  // namespace capture
