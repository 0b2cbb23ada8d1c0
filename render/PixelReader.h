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

}  // namespace render
