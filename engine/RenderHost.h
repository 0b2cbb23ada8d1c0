#pragma once
// What the system asks of the renderer without knowing it: draw a camera now (into its target or
// the screen) and read pixels back. render/ installs the implementation; without one (unit tests)
// rendering does nothing and read-back fails.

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

    // Read-back that does not wait for the drawing: BeginRead queues a read of what has been
    // drawn so far into a target (RGBA, origin bottom left) and returns at once; FinishRead hands
    // over the oldest queued read, waiting for the drawing up to it. The target must not be
    // drawn into again before its read is finished. At most
    // ReadQueueDepth() reads are queued; DropReads forgets them. A host without it returns false
    // and 0.
    virtual bool BeginRead(const RenderTexture* /*target*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/) { return false; }
    virtual bool FinishRead(PixelImage& /*out*/) { return false; }
    virtual void DropReads() {}
    virtual int ReadQueueDepth() const { return 0; }

    static RenderHost* current;
};

}  // namespace engine
