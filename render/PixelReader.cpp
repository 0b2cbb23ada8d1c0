/*
 * Copies a rectangle of a framebuffer into an engine::PixelImage, bottom row first. Read checks
 * the request, fetches RGBA bytes either straight into the image or through a pack buffer kept
 * between calls, and packs them down to RGB when three channels are asked for. Release deletes
 * that buffer, so it needs the GL context current.
 */
#include "render/PixelReader.h"

#include <cstring>

namespace render {

bool PixelReader::Read(GLuint fbo, int surfaceW, int surfaceH, int x, int y, int w, int h, int channels,
                       engine::PixelImage& out) {
    if (channels != 3 && channels != 4) return false;
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > surfaceW || y + h > surfaceH) return false;
    size_t rgbaBytes = static_cast<size_t>(w) * h * 4;
    out.width = w;
    out.height = h;
    out.channels = channels;
    out.topDown = false;
    // Sized for four channels even when three are asked for: a 2 x 2 read takes 16 bytes here and
    // ends with 12.
    out.pixels.resize(rgbaBytes);

    // Errors left by earlier calls must not fail this read.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(fbo ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    bool ok = true;
    if (usePbo) {
        if (!pbo_) glGenBuffers(1, &pbo_);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, pbo_);
        if (pboSize_ < rgbaBytes) {
            glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(rgbaBytes), nullptr, GL_STREAM_READ);
            pboSize_ = rgbaBytes;
        }
        // With a pack buffer bound, the last argument is an offset into it, not an address.
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(rgbaBytes), GL_MAP_READ_BIT);
        if (mapped) {
            std::memcpy(out.pixels.data(), mapped, rgbaBytes);
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        } else {
            ok = false;
        }
        // Left bound, it would turn the pointer of a later direct read into an offset.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    } else {
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (!ok || glGetError() != GL_NO_ERROR) return false;
    if (channels == 3) {
        // In place, front to back: the write position never passes the read position.
        uint8_t* p = out.pixels.data();
        size_t n = static_cast<size_t>(w) * h;
        for (size_t i = 0; i < n; ++i) {
            p[i * 3] = p[i * 4];
            p[i * 3 + 1] = p[i * 4 + 1];
            p[i * 3 + 2] = p[i * 4 + 2];
        }
        out.pixels.resize(n * 3);
    }
    return true;
}

void PixelReader::Release() {
    if (pbo_) glDeleteBuffers(1, &pbo_);
    pbo_ = 0;
    // Zeroed with the name, so the next buffered Read allocates storage for its new buffer.
    pboSize_ = 0;
}

}  // namespace render
