#pragma once
// PNG compression of one movie frame, built for speed: each row filtered with one fixed filter,
// the picture deflated by libdeflate at a fast level in bands of rows, each band a deflate stream
// of its own joined to the next. Frames of a movie mostly repeat the one before, so the encoder
// keeps its last frame's bands and takes over those whose filtered bytes come out the same
// (checked byte for byte); a band's bytes depend on its own rows only, so the file is the same
// whatever frames came before. Lossless: decoding gives back every byte of the frame. One encoder
// per thread; it keeps its scratch memory between frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture/FrameImage.h"

struct libdeflate_compressor;
struct libdeflate_decompressor;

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

    // Bands taken over from the last frame in the last Encode, and all of them.
    int ReusedBands() const { return reused_; }
    int Bands() const { return static_cast<int>(bands_.size()); }
    static constexpr int kBandRows = 16;

private:
    struct Arena {  // left uninitialised, so only the pages written are backed by memory
        std::unique_ptr<uint8_t[]> data;
        size_t size = 0;
        size_t capacity = 0;
        void Reserve(size_t n);
    };
    struct Band {
        size_t offset = 0;       // in the arena: the band's own deflate stream, final flag set
        size_t deflated = 0;     // bytes of it
        size_t lastHeaderBit = 0, endBit = 0;
        size_t filtered = 0;     // bytes it inflates to
        uint32_t crc = 0;        // of those
    };
    // Whether band `b` of the last frame inflates to `filtered`.
    bool KeptBandIs(size_t b, const uint8_t* filtered, size_t n);

    libdeflate_compressor* compressor_ = nullptr;
    libdeflate_decompressor* decompressor_ = nullptr;
    std::vector<uint8_t> band_;   // the row above a band, then the band: filter byte and row bytes
    std::vector<uint8_t> check_;  // a kept band inflated
    Arena kept_, next_;           // the last frame's bands and this one's
    std::vector<Band> bands_, nextBands_;
    int width_ = 0, height_ = 0, channels_ = 0;  // of the last frame's PNG
    int reused_ = 0;
    std::string error_;
};

}  // namespace capture
