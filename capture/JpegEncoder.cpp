#include "capture/JpegEncoder.h"

#include <algorithm>
#include <turbojpeg.h>

namespace capture {

JpegEncoder::JpegEncoder() : handle_(tjInitCompress()) {}

JpegEncoder::~JpegEncoder() {
    if (handle_) tjDestroy(static_cast<tjhandle>(handle_));
}

std::span<const uint8_t> JpegEncoder::Encode(const FrameView& frame, int quality) {
    error_.clear();
    if (!handle_) {
        error_ = "JPEG encoder could not be created";
        return {};
    }
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 || (frame.channels != 3 && frame.channels != 4)) {
        error_ = "JPEG encoder: empty or unsupported image";
        return {};
    }
    const size_t pixelCount = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
    if (pixelCount != scratchFor_) {
        const unsigned long worst = tjBufSize(frame.width, frame.height, TJSAMP_420);
        if (worst == static_cast<unsigned long>(-1)) {
            error_ = "JPEG encoder: image too large";
            return {};
        }
        scratch_.reset(new uint8_t[worst]);
        scratchBytes_ = worst;
        scratchFor_ = pixelCount;
    }
    unsigned char* out = scratch_.get();
    unsigned long outSize = scratchBytes_;
    const int flags = TJFLAG_NOREALLOC | (frame.bottomUp ? TJFLAG_BOTTOMUP : 0);
    const int rc = tjCompress2(static_cast<tjhandle>(handle_), frame.pixels, frame.width,
                               static_cast<int>(frame.RowBytes()), frame.height,
                               frame.channels == 3 ? TJPF_RGB : TJPF_RGBX, &out, &outSize, TJSAMP_420,
                               std::clamp(quality, 1, 100), flags);
    if (rc != 0) {
        error_ = std::string("JPEG encoder: ") + tjGetErrorStr2(static_cast<tjhandle>(handle_));
        return {};
    }
    return {scratch_.get(), static_cast<size_t>(outSize)};
}

}  // namespace capture
