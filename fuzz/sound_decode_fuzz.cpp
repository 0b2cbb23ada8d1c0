// The scene sound decoder on arbitrary file contents: a damaged or hostile sound file must give
// an error or at most the seconds asked for, never a crash or unbounded memory.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "capture/SoundTrack.h"

// Checked with a trap rather than assert: the fuzz build defines NDEBUG.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoder opens files by name, as it does a scene's sound.
    static const std::string path = "/tmp/zendra_sound_fuzz_" + std::to_string(::getpid()) + ".wav";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    constexpr double kSeconds = 2.0;
    std::string error;
    const auto track = capture::DecodeSoundFile(path, kSeconds, error, 8000);
    if (track && track->Frames() > static_cast<size_t>(kSeconds * 8000) + 8000) __builtin_trap();  // sound fuzz: past the cap
    return 0;
}
