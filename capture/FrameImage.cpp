/*
 * Fills a FrameBuffer either from pixels already in memory, converting row order and channel count
 * on the way, or through a callable that reads a render target into the buffer's own storage. In
 * both, `bottomUp` says how the rows lie in memory.
 */
#include "capture/FrameImage.h"

#include <algorithm>
#include <cstring>

#include "engine/RenderHost.h"

namespace capture {

namespace {

// Memory row of picture row `fromBottom` (0 = bottom row).
size_t MemoryRow(int fromBottom, int height, bool bottomUp) {
    // With height 4, picture row 0 is memory row 0 when bottom-up and row 3 (4 - 1 - 0) when
    // top-down.
    return static_cast<size_t>(bottomUp ? fromBottom : height - 1 - fromBottom);
}

}  // namespace

void CopyIntoFrame(const FrameView& src, FrameBuffer& dst) {
    const int w = std::min(src.width, dst.width);
    const int h = std::min(src.height, dst.height);
    const bool sameShape = src.width == dst.width && src.height == dst.height;
    // Zeroed first when the copy won't cover the whole buffer, or won't happen, so no earlier
    // pixels remain.
    if (!sameShape || src.pixels == nullptr || (src.channels != 3 && src.channels != 4))
        std::fill(dst.pixels.begin(), dst.pixels.end(), uint8_t{0});
    if (src.pixels == nullptr || (src.channels != 3 && src.channels != 4) || w <= 0 || h <= 0) return;

    const size_t dstChannels = dst.channels == 4 ? 4 : 3;
    const size_t dstRowBytes = static_cast<size_t>(dst.width) * dstChannels;
    // Counting from the bottom keeps pictures of unequal height aligned at their lower left
    // corner; surplus top rows are dropped.
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = src.pixels + MemoryRow(y, src.height, src.bottomUp) * src.RowBytes();
        uint8_t* out = dst.pixels.data() + MemoryRow(y, dst.height, dst.bottomUp) * dstRowBytes;
        if (static_cast<size_t>(src.channels) == dstChannels) {
            std::memcpy(out, in, static_cast<size_t>(w) * dstChannels);
        } else {
            const size_t inStep = static_cast<size_t>(src.channels);
            for (int x = 0; x < w; ++x) {
                out[dstChannels * x + 0] = in[inStep * x + 0];
                out[dstChannels * x + 1] = in[inStep * x + 1];
                out[dstChannels * x + 2] = in[inStep * x + 2];
                // A source without alpha becomes opaque; going from 4 to 3 channels drops alpha.
                if (dstChannels == 4) out[4 * x + 3] = 255;
            }
        }
    }
}

std::function<bool(FrameBuffer&)> RenderHostReader(std::shared_ptr<engine::RenderTexture> target) {
    return [target = std::move(target), image = engine::PixelImage{}](FrameBuffer& f) mutable {
        if (!engine::RenderHost::current) return false;
        // The buffer's memory is lent to the read, so the pixels land in it without a copy.
        image.pixels.swap(f.pixels);
        const bool ok = engine::RenderHost::current->ReadPixels(target.get(), 0, 0, f.width, f.height, f.channels, image);
        // Swapped back before `ok` is looked at, so a failed read returns the storage too.
        image.pixels.swap(f.pixels);
        f.bottomUp = !image.topDown;
        return ok && f.pixels.size() == static_cast<size_t>(f.width) * f.height * f.channels;
    };
}

}  // namespace capture
