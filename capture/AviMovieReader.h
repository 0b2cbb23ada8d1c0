#pragma once
// Reads back a movie of the layout in AviLayout.h: its size, its audio rate and where each
// frame's JPEG lies in the file, without loading the frames, so chunks of one movie rendered by
// several processes can be joined by copying their frames. Any other file is refused with the
// reason: a join must never guess.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace capture {

struct AviFrameSpan {
    uint64_t offset = 0;  // file offset of the JPEG's first byte
    uint32_t bytes = 0;   // JPEG length
};

struct AviMovieInfo {
    uint32_t width = 0;      // pixels
    uint32_t height = 0;     // pixels
    uint32_t audioRate = 0;  // Hz of the PCM stream
    uint32_t videoRate = 0;  // frames per second
    std::vector<AviFrameSpan> frames;
};

// Reads `count` bytes at `offset` into `out`; false when the file has fewer.
using ReadAtFn = std::function<bool(uint64_t offset, size_t count, uint8_t* out)>;

// The movie in a file of `fileBytes` bytes, or nothing with `error` saying what is wrong.
std::optional<AviMovieInfo> ReadAviMovie(const ReadAtFn& readAt, uint64_t fileBytes, std::string& error);

// The same for a file on disk (a regular file only).
std::optional<AviMovieInfo> ReadAviMovieFile(const std::string& path, std::string& error);

}  // namespace capture
