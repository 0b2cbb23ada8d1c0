#pragma once
// Reads pixels back from the default framebuffer or a render target. Pixels always travel as
// RGBA bytes (the format Mesa reads fastest); RGB is made on the CPU afterwards. The read is
// complete when Read returns, so capture gets exactly the frame just drawn. Straight into client
// memory is the default: for a read that must finish at once, a pack buffer only adds a copy
// (bench/render_bench: 0.12 ms direct against 0.23 ms through a buffer for 1280 x 720 on llvmpipe).

#include <epoxy/gl.h>

#include "engine/Camera.h"

namespace render {

class PixelReader {
public:
    PixelReader() = default;
    PixelReader(const PixelReader&) = delete;
    PixelReader& operator=(const PixelReader&) = delete;

    // `fbo` 0 = the default framebuffer's back buffer. The rectangle must lie inside the
    // surface of surfaceW x surfaceH pixels; channels 3 or 4. Rows come from the bottom.
    bool Read(GLuint fbo, int surfaceW, int surfaceH, int x, int y, int w, int h, int channels,
              engine::PixelImage& out);
    void Release();
    // Through a pixel-pack buffer (true) or straight into client memory (false).
    bool usePbo = false;

private:
    GLuint pbo_ = 0;
    size_t pboSize_ = 0;
};

// Double-buffered read-back through two pixel-pack buffers: the read of frame N is queued behind
// its drawing and collected while frame N + 1 is drawn, so neither the drawing nor the copy waits
// for the other.
class QueuedPixelReader {
public:
    static constexpr int kDepth = 2;
    QueuedPixelReader() = default;
    QueuedPixelReader(const QueuedPixelReader&) = delete;
    QueuedPixelReader& operator=(const QueuedPixelReader&) = delete;

    // Queues an RGBA read of the rectangle of `fbo` (0 = the back buffer); false when kDepth
    // reads are queued already or the rectangle lies outside the surface.
    bool Begin(GLuint fbo, int surfaceW, int surfaceH, int x, int y, int w, int h);
    // The oldest queued read, RGBA rows from the bottom; false when none is queued or it failed.
    bool Finish(engine::PixelImage& out);
    void Drop() { queued_ = 0; }
    int Queued() const { return queued_; }
    void Release();

private:
    struct Slot {
        GLuint pbo = 0;
        size_t size = 0;
        int w = 0, h = 0;
        bool ok = false;
    };
    Slot slots_[kDepth];
    int head_ = 0;    // next slot to fill
    int queued_ = 0;  // reads waiting, the oldest at head_ - queued_
};

}  // namespace render
