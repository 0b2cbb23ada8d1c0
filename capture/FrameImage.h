#pragma once
// The pixels of one movie frame: a borrowed view of what the renderer read back, and the owned
// buffer the writer encodes from. Rows are packed (stride = width x channels); `bottomUp` says the
// first row in memory is the bottom of the picture, which is how a GL read-back delivers it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace capture {

struct FrameView {
    const uint8_t* pixels = nullptr;
    int width = 0;     // pixels
    int height = 0;    // pixels
    int channels = 3;  // 3 = RGB, 4 = RGBA (alpha is ignored)
    bool bottomUp = true;

    size_t RowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(channels); }
    size_t Bytes() const { return RowBytes() * static_cast<size_t>(height); }
};

// 24-bit RGB, 8 bits per channel, no alpha: the target of the screen read-back.
struct FrameBuffer {
    std::vector<uint8_t> pixels;  // width x height x 3 bytes
    int width = 0;
    int height = 0;
    bool bottomUp = true;

    void Allocate(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
    }
    FrameView View() const { return FrameView{pixels.data(), width, height, 3, bottomUp}; }
};

// Copies `src` into `dst` (already allocated) as RGB in dst's row order. When the sizes differ
// only the overlap is copied, anchored at the lower-left corner like a screen read-back, and the
// rest of dst is black, so a frame of the wrong size never reads or writes out of bounds.
void CopyIntoFrame(const FrameView& src, FrameBuffer& dst);

}  // namespace capture
