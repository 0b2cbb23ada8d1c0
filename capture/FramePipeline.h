#pragma once
// The way of every recorded frame, whatever the format: the renderer draws it, its read-back is
// queued into the next of a ring of pixel buffers and the caller goes on with the next frame; the
// buffer is mapped once a later frame has been queued (on a software rasteriser, whose read waits
// for the drawing, just before the next frame is drawn: BeforeDraw) and handed, as it is, to the
// pool of encoders; it returns to the ring when its encoder is done with it. Frames leave the pool
// in order. Main thread (the GL thread) only.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "capture/FrameEncoderPool.h"

namespace engine {
class RenderTexture;
}

namespace capture {

struct FramePipelineSetup {
    int width = 0;     // pixels of every frame
    int height = 0;
    int workers = 0;   // encoder threads; 0 = FrameEncoderPool::DefaultWorkers(), JpegWorkers() for JPEG
    int quality = 90;  // handed to the codec, 1 to 100
    FrameCodecFactory codec;    // empty: the AVI's JPEG chunks
    FrameOrderedStage ordered;  // may be empty
    // Reads queued behind the drawing before the oldest is mapped: 1 maps frame k once frame
    // k + 1 has been drawn and queued.
    int lag = 1;
    // The pool's own buffers, for frames handed in by Add or written into Pool().Acquire():
    // 3 (RGB) or 4 (RGBA) channels, `buffers` of them (0 = two per worker).
    int channels = 4;
    int buffers = 2;

    int Workers() const {
        return workers > 0 ? workers : codec ? FrameEncoderPool::DefaultWorkers() : FrameEncoderPool::JpegWorkers();
    }
};

class FramePipeline {
public:
    explicit FramePipeline(FramePipelineSetup setup);
    ~FramePipeline();  // forgets what is still queued; the GL context must still be current
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    // Whether the renderer queues reads; without, Grab fails and frames come through Add.
    bool Queues();

    // Queues the read of what `target` (nullptr: the screen) holds now, the frame just drawn.
    // False when it cannot be read: the frame is left out.
    bool Grab(const engine::RenderTexture* target);
    // Pixels the caller keeps (copied into one of the pool's buffers) as the next frame.
    void Add(const FrameView& frame);
    // Maps every queued read and hands it to the encoders (before the movie ends).
    void Flush();
    // Called before the renderer draws into the grabbed target again: where the renderer copies
    // only at the map (RenderHost::ReadsLate), the queued reads are mapped now.
    void BeforeDraw();
    // Hands finished frames to `sink` in order; waitAll first flushes and waits for all of them.
    void Collect(const std::function<void(EncodedFrame&&)>& sink, bool waitAll);
    void Recycle(std::vector<uint8_t>&& chunk) { pool_.Recycle(std::move(chunk)); }
    // For frames read into the pool's own buffers (Acquire, Submit) or borrowed elsewhere.
    FrameEncoderPool& Pool() { return pool_; }
    // Whether this pipeline serves a recording of that shape with the JPEG codec, so it can be
    // kept for the next one.
    bool Fits(const FramePipelineSetup& s) const {
        return !setup_.codec && !setup_.ordered && !s.codec && !s.ordered && s.width == setup_.width &&
               s.height == setup_.height && s.quality == setup_.quality && std::max(1, s.lag) == setup_.lag &&
               pool_.Fits(s.Workers(), s.width, s.height,
                          s.channels, s.buffers);
    }

    // Frames handed to the encoders so far (grabbed frames count once mapped).
    uint64_t Submitted() const { return pool_.Submitted(); }
    int LostReads() const { return lostReads_; }  // queued reads that could not be mapped
    int Workers() const { return pool_.Workers(); }
    const FramePipelineSetup& Setup() const { return setup_; }

private:
    struct Read {
        int slot;
        uint64_t seq;  // once mapped and submitted
        bool mapped;
    };
    void MapOldest();
    // Gives back the buffers whose encoders are done (wait: at least the oldest one).
    void ReleaseDone(bool wait);

    FramePipelineSetup setup_;
    FrameEncoderPool pool_;
    std::deque<Read> reads_;  // in frame order: queued ones after the mapped ones
    int lostReads_ = 0;
    bool madeSlots_ = false;
};

}  // namespace capture
