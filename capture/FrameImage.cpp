#include "capture/FrameImage.h"

#include <algorithm>
#include <cstring>

namespace capture {

namespace {

// Memory row of picture row `fromBottom` (0 = bottom row).
size_t MemoryRow(int fromBottom, int height, bool bottomUp) {
    return static_cast<size_t>(bottomUp ? fromBottom : height - 1 - fromBottom);
}

}  // namespace

void CopyIntoFrame(const FrameView& src, FrameBuffer& dst) {
    const int w = std::min(src.width, dst.width);
    const int h = std::min(src.height, dst.height);
    const bool sameShape = src.width == dst.width && src.height == dst.height;
    if (!sameShape || src.pixels == nullptr || (src.channels != 3 && src.channels != 4))
        std::fill(dst.pixels.begin(), dst.pixels.end(), uint8_t{0});
    if (src.pixels == nullptr || (src.channels != 3 && src.channels != 4) || w <= 0 || h <= 0) return;

    const size_t dstRowBytes = static_cast<size_t>(dst.width) * 3;
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = src.pixels + MemoryRow(y, src.height, src.bottomUp) * src.RowBytes();
        uint8_t* out = dst.pixels.data() + MemoryRow(y, dst.height, dst.bottomUp) * dstRowBytes;
        if (src.channels == 3) {
            std::memcpy(out, in, static_cast<size_t>(w) * 3);
        } else {
            for (int x = 0; x < w; ++x) {
                out[3 * x + 0] = in[4 * x + 0];
                out[3 * x + 1] = in[4 * x + 1];
                out[3 * x + 2] = in[4 * x + 2];
            }
        }
    }
}

}  // namespace capture
