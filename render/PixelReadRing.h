#pragma once
// Frame read-back through a ring of pixel-pack buffers. A read is queued behind the drawing with a
// fence and returns at once, so the caller goes on while the frame is drawn and read; its buffer
// is then mapped and handed out as it is, and the encoders work on the mapped pixels without a
// copy. A slot stays taken from Begin until Release; the caller decides how many are in flight.
// On a GPU the read into the buffer is queued at Begin. A software rasteriser copies at the read
// itself and waits for the drawing there, so with `deferRead` the copy is made at Map, once the
// fence says the frame is drawn: the target must then not be drawn into before Map. The window's
// back buffer (fbo 0) is always read at Begin, before the swap leaves it undefined.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace render {

class PixelReadRing {
public:
    PixelReadRing() = default;
    ~PixelReadRing();  // needs the GL context current, as every call here
    PixelReadRing(const PixelReadRing&) = delete;
    PixelReadRing& operator=(const PixelReadRing&) = delete;

    // `n` buffers; the ones in use are released first. 0 frees them all.
    void Resize(int n);
    int Size() const { return static_cast<int>(slots_.size()); }
    // Queues an RGBA read of the rectangle (inside surfaceW x surfaceH) of `fbo` (0 = the back
    // buffer) into a free buffer; its slot, or -1 when none is free or the rectangle is outside.
    int Begin(GLuint fbo, int surfaceW, int surfaceH, int x, int y, int w, int h);
    // Waits for the read of `slot` and maps it: w x h RGBA pixels, rows from the bottom; nullptr
    // when the slot holds no read or the wait failed. Valid until Release(slot).
    const uint8_t* Map(int slot);
    void Release(int slot);
    void ReleaseAll();
    bool deferRead = false;

private:
    struct Slot {
        GLuint pbo = 0;
        GLuint fbo = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the rectangle read, pixels
        bool read = false;              // glReadPixels into the buffer was issued
        size_t capacity = 0;   // bytes allocated for the buffer
        size_t bytes = 0;      // bytes of the read it holds
        GLsync fence = nullptr;
        const uint8_t* mapped = nullptr;
        bool taken = false;
    };
    bool Read(Slot& s);
    std::vector<Slot> slots_;
};

}  // namespace render
