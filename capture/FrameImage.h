#pragma once
// The pixels of one movie frame: a borrowed view of what the renderer read back, and the owned
// buffer the writer encodes from. Rows are packed (stride = width x channels); `bottomUp` says the
// first row in memory is the bottom of the picture, which is how a GL read-back delivers it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class RenderTexture;
}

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

// The target of the screen read-back: 24-bit RGB, 8 bits per channel, or RGBA whose alpha the
// encoder ignores (a GPU read-back delivers RGBA fastest, so that layout spares a conversion).
struct FrameBuffer {
    std::vector<uint8_t> pixels;  // width x height x channels bytes
    int width = 0;
    int height = 0;
    int channels = 3;  // 3 = RGB, 4 = RGBA
    bool bottomUp = true;

    void Allocate(int w, int h, int ch = 3) {
        width = w;
        height = h;
        channels = ch == 4 ? 4 : 3;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels), 0);
    }
    FrameView View() const { return FrameView{pixels.data(), width, height, channels, bottomUp}; }
};

// Copies `src` into `dst` (already allocated) in dst's layout and row order. When the sizes
// differ only the overlap is copied, anchored at the lower-left corner like a screen read-back,
// and the rest of dst is black, so a frame of the wrong size never reads or writes out of bounds.
void CopyIntoFrame(const FrameView& src, FrameBuffer& dst);

// A frame reader for AviCapture::screenReader: reads a render target (nullptr: the screen) through
// the renderer straight into the writer's buffer, at the buffer's size and channel count.
std::function<bool(FrameBuffer&)> RenderHostReader(std::shared_ptr<engine::RenderTexture> target);

}  // namespace capture
