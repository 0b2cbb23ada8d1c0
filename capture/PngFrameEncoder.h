#pragma once
// PNG compression of one movie frame, built for speed: each row filtered with one fixed filter,
// the whole picture deflated in one call by libdeflate at a fast level. Lossless: decoding gives
// back every byte of the frame. One encoder per thread; it keeps its scratch memory between frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture/FrameImage.h"

struct libdeflate_compressor;

namespace capture {

class PngFrameEncoder {
public:
    // The fastest level: a render of the five-character bench scene (350 frames at 1280x720) took
    // 5.3 CPU seconds at level 1, 7.1 at 2, 8.1 at 3 and 13.9 at 6, for files 23 %, 12 % and 8 %
    // larger than at 6 (libpng's default level took 20 seconds on one thread for the same frames).
    static constexpr int kDefaultLevel = 1;

    explicit PngFrameEncoder(int level = kDefaultLevel);  // libdeflate's 1 (fastest) to 12
    ~PngFrameEncoder();
    PngFrameEncoder(const PngFrameEncoder&) = delete;
    PngFrameEncoder& operator=(const PngFrameEncoder&) = delete;

    // `frame` (RGB or RGBA, either row order) as a PNG of `channels` (3: RGB, 4: RGBA; alpha 255
    // where the frame has none), rows from the top, into `out` (its memory is reused). False with
    // Error() on a bad frame.
    bool Encode(const FrameView& frame, int channels, std::vector<uint8_t>& out);
    const std::string& Error() const { return error_; }

private:
    libdeflate_compressor* compressor_ = nullptr;
    std::vector<uint8_t> filtered_;  // filter byte and row bytes, row after row
    std::unique_ptr<uint8_t[]> deflated_;
    size_t deflatedBytes_ = 0;
    std::string error_;
};

}  // namespace capture
