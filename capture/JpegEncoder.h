#pragma once
// JPEG compression of one frame through TurboJPEG (4:2:0, accurate DCT). One encoder per thread:
// an instance is not shared, but any number of instances may run side by side.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "capture/FrameImage.h"

namespace capture {

class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // Compresses `frame` (RGB or RGBA, either row order; the JPEG is upright) at `quality`
    // (1 to 100, clamped). The result stays valid until the next call. Empty on failure, with
    // the reason in Error().
    std::span<const uint8_t> Encode(const FrameView& frame, int quality);
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;        // tjhandle
    // Room for the worst case, reused across frames; left uninitialised, so only the pages a
    // frame's JPEG reaches are ever backed by memory.
    std::unique_ptr<uint8_t[]> scratch_;
    size_t scratchBytes_ = 0;
    size_t scratchFor_ = 0;  // pixel count scratch_ was sized for
    std::string error_;
};

}  // namespace capture
