/*
 * Moves frame pixels into pixel-pack buffers that the caller collects later. Begin claims a free
 * slot, reads at once or postpones the read, and sets a fence; Map waits on that fence, makes a
 * postponed read and returns the mapped bytes; Release unmaps the buffer and frees the slot. These
 * steps share the slot's fields, with taken marking ownership, so a slot from a successful Begin
 * can be reused only after its Release.
 */
#include "render/PixelReadRing.h"

namespace render {

PixelReadRing::~PixelReadRing() { Resize(0); }

// Releasing comes first because pointers handed out by Map end here, whether the ring grows or
// shrinks. Slots that survive keep their buffers and capacity.
void PixelReadRing::Resize(int n) {
    ReleaseAll();
    while (static_cast<int>(slots_.size()) > n) {
        glDeleteBuffers(1, &slots_.back().pbo);
        slots_.pop_back();
    }
    while (static_cast<int>(slots_.size()) < n) {
        Slot s;
        glGenBuffers(1, &s.pbo);
        slots_.push_back(s);
    }
}

int PixelReadRing::Begin(GLuint fbo, int surfaceW, int surfaceH, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > surfaceW || y + h > surfaceH) return -1;
    int slot = -1;
    for (size_t i = 0; i < slots_.size() && slot < 0; ++i)
        if (!slots_[i].taken) slot = static_cast<int>(i);
    if (slot < 0) return -1;
    // The slot is filled in but not yet taken, so the failure returns below leave it free for the
    // next Begin.
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.fbo = fbo;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.read = false;
    // The window's back buffer is undefined once it is swapped, so it is read now.
    if ((!deferRead || fbo == 0) && !Read(s)) return -1;
    // The fence follows the read when one was made above, so it covers drawing and copy; for a
    // deferred read it covers the drawing alone.
    s.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!s.fence) return -1;
    // The drawing (and a GPU's read) starts now, while the caller goes on to the next frame.
    glFlush();
    s.taken = true;
    return slot;
}

bool PixelReadRing::Read(Slot& s) {
    // Four bytes per RGBA pixel: 1280 x 720 gives 3,686,400. Widening before multiplying keeps the
    // product out of int range limits.
    s.bytes = static_cast<size_t>(s.w) * static_cast<size_t>(s.h) * 4;
    // Errors left by earlier calls must not fail this read.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glReadBuffer(s.fbo ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, s.pbo);
    // Storage only grows, so a smaller read reuses the larger buffer.
    if (s.capacity < s.bytes) {
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(s.bytes), nullptr, GL_STREAM_READ);
        s.capacity = s.bytes;
    }
    // With a pack buffer bound, the null pointer means offset 0 in that buffer, not client memory.
    glReadPixels(s.x, s.y, s.w, s.h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    s.read = glGetError() == GL_NO_ERROR;
    return s.read;
}

const uint8_t* PixelReadRing::Map(int slot) {
    if (slot < 0 || slot >= Size()) return nullptr;
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (!s.taken) return nullptr;
    if (s.mapped) return s.mapped;
    if (s.fence) {
        // A second at a time, so a lost context cannot hang the caller for ever.
        GLenum state = GL_TIMEOUT_EXPIRED;
        // Sixty waits of 1,000,000,000 ns bound the whole wait at about a minute.
        for (int i = 0; i < 60 && state == GL_TIMEOUT_EXPIRED; ++i)
            state = glClientWaitSync(s.fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1000000000});
        glDeleteSync(s.fence);
        s.fence = nullptr;
        if (state == GL_TIMEOUT_EXPIRED || state == GL_WAIT_FAILED) return nullptr;
    }
    // A postponed read happens here, and must precede the mapping because Read also sets s.bytes.
    if (!s.read && !Read(s)) return nullptr;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, s.pbo);
    s.mapped = static_cast<const uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(s.bytes), GL_MAP_READ_BIT));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return s.mapped;
}

void PixelReadRing::Release(int slot) {
    if (slot < 0 || slot >= Size()) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (s.mapped) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, s.pbo);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        s.mapped = nullptr;
    }
    // A fence is still present when the slot is given up without a Map. On a free slot this
    // function changes nothing.
    if (s.fence) glDeleteSync(s.fence);
    s.fence = nullptr;
    s.taken = false;
}

void PixelReadRing::ReleaseAll() {
    for (int i = 0; i < Size(); ++i) Release(i);
}

}  // namespace render
