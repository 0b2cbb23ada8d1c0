#pragma once
// What the system asks of the renderer without knowing it: draw a camera now (into its target or
// the screen) and read pixels back. render/ installs the implementation; without one (unit tests)
// rendering does nothing and read-back fails.

#include <cstdint>

#include "engine/Camera.h"

namespace engine {

class RenderHost {
public:
    virtual ~RenderHost() = default;
    // Draws what `camera` sees into its target texture (or the screen) at once.
    virtual void RenderCamera(Camera& camera) = 0;
    // Reads a rectangle (pixels, origin bottom left) of a target, or of the screen when nullptr,
    // as RGB (channels 3) or RGBA (channels 4). False when nothing can be read.
    virtual bool ReadPixels(const RenderTexture* target, int x, int y, int w, int h, int channels, PixelImage& out) = 0;

    // Read-back that does not wait for the drawing, through a ring of pixel-pack buffers, so the
    // next frames are drawn while this one is read and its pixels are used where they land:
    // BeginRead queues a read of what has been drawn so far into a target (nullptr: the screen)
    // into a free buffer and returns at once with its slot (-1 when no slot is free or nothing can
    // be read); the target may be drawn into again at once unless ReadsLate(): then the copy is
    // made by MapRead (a software rasteriser, whose read waits for the drawing), which must come
    // before the target is drawn into again; the screen is always read by BeginRead, so its
    // buffers may be swapped at once. MapRead(slot) waits for that read and
    // returns its pixels (RGBA, rows from the bottom), valid on any thread until ReleaseRead(slot),
    // which frees the slot. Everything but reading the mapped pixels happens on the GL thread.
    // SetReadSlots(n) sizes the ring (0 frees it); DropReads releases every slot. A host without
    // it returns -1, nullptr and 0.
    virtual void SetReadSlots(int /*n*/) {}
    virtual int ReadSlots() const { return 0; }
    virtual bool ReadsLate() const { return false; }
    virtual int BeginRead(const RenderTexture* /*target*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/) { return -1; }
    virtual const uint8_t* MapRead(int /*slot*/) { return nullptr; }
    virtual void ReleaseRead(int /*slot*/) {}
    virtual void DropReads() {}

    static RenderHost* current;
};

}  // namespace engine
