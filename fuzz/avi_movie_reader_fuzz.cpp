// The reader of movie chunks that `zendra join` copies frames from.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "capture/AviMovieReader.h"

// Serves the input to the reader through a bounded read callback, then traps if an accepted movie
// lists a frame ending past the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto info = capture::ReadAviMovie(
        [&](uint64_t at, size_t n, uint8_t* out) {
            // Checking `at` first keeps `size - at` from wrapping; a sum `at + n` could overflow
            // and pass.
            if (at > size || n > size - at) return false;
            std::memcpy(out, data + at, n);
            return true;
        },
        size, error);
    if (info)
        for (const capture::AviFrameSpan& f : info->frames)
            if (f.offset + f.bytes > size) __builtin_trap();
    return 0;
}
