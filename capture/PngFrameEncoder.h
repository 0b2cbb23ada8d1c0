#pragma once
// PNG compression of one movie frame, built for speed: each row filtered with one fixed filter,
// the whole picture deflated in one call by libdeflate at a fast level. Lossless: decoding gives
// back every byte of the frame. One encoder per thread; it keeps its scratch memory between frames.

#include <cstdint>
#include <string>
#include <vector>

#include "capture/FrameImage.h"

struct libdeflate_compressor;

namespace capture {

class PngFrameEncoder {
public:
    // Fast levels give files somewhat larger than libpng's default at a fraction of its time
    // (bench/png_vs_ffmpeg.sh).
    static constexpr int kDefaultLevel = 2;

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
    std::string error_;
};

}  // namespace capture
