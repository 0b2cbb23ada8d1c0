#include "capture/FramePipeline.h"

#include <algorithm>

#include "engine/RenderHost.h"

namespace capture {

FramePipeline::FramePipeline(FramePipelineSetup setup)
    : setup_(std::move(setup)),
      // Raw buffers only for frames handed in; the grabbed ones stay in the ring.
      pool_(setup_.Workers(), setup_.width, setup_.height, setup_.channels, setup_.buffers, setup_.codec,
            setup_.ordered) {
    setup_.lag = std::max(1, setup_.lag);
}

FramePipeline::~FramePipeline() {
    // The encoders may still read mapped buffers; those stay mapped until they are done.
    for (const Read& r : reads_)
        if (r.mapped) pool_.WaitForPixels(r.seq);
    if (engine::RenderHost* host = engine::RenderHost::current; host && madeSlots_) host->SetReadSlots(0);
}

bool FramePipeline::Queues() {
    engine::RenderHost* host = engine::RenderHost::current;
    if (!host) return false;
    // Every worker busy on a mapped buffer, the reads behind the drawing, and the one being
    // queued; made at the first grab, so a pipeline fed only through Add holds none. The ring is
    // the renderer's: a pipeline kept for the next recording finds it resized (or freed) by the
    // recordings in between, and makes it again while it holds no read.
    const int slots = pool_.Workers() + setup_.lag + 1;
    if (!madeSlots_ || (reads_.empty() && host->ReadSlots() != slots)) {
        host->SetReadSlots(slots);
        madeSlots_ = true;
    }
    return host->ReadSlots() > 0;
}

bool FramePipeline::Grab(const engine::RenderTexture* target) {
    engine::RenderHost* host = engine::RenderHost::current;
    if (!Queues()) return false;
    ReleaseDone(false);
    while (static_cast<int>(reads_.size()) >= host->ReadSlots()) {
        // Every buffer is taken: wait for the oldest encoding, or, when none is encoding yet,
        // hand the oldest queued read to the encoders first.
        if (std::any_of(reads_.begin(), reads_.end(), [](const Read& r) { return r.mapped; }))
            ReleaseDone(true);
        else
            MapOldest();
    }
    const int slot = host->BeginRead(target, 0, 0, setup_.width, setup_.height);
    if (slot < 0) return false;
    reads_.push_back(Read{slot, 0, false});
    int queued = 0;
    for (const Read& r : reads_) queued += r.mapped ? 0 : 1;
    for (; queued > setup_.lag; --queued) MapOldest();
    return true;
}

void FramePipeline::MapOldest() {
    engine::RenderHost* host = engine::RenderHost::current;
    auto it = std::find_if(reads_.begin(), reads_.end(), [](const Read& r) { return !r.mapped; });
    if (it == reads_.end() || !host) return;
    const uint8_t* pixels = host->MapRead(it->slot);
    if (!pixels) {
        ++lostReads_;
        host->ReleaseRead(it->slot);
        reads_.erase(it);
        return;
    }
    it->seq = pool_.SubmitBorrowed(FrameView{pixels, setup_.width, setup_.height, 4, true}, setup_.quality);
    it->mapped = true;
}

void FramePipeline::ReleaseDone(bool wait) {
    engine::RenderHost* host = engine::RenderHost::current;
    bool waited = !wait;
    for (auto it = reads_.begin(); it != reads_.end();) {
        if (!it->mapped) {
            ++it;
            continue;
        }
        if (!waited) {
                    pool_.WaitForPixels(it->seq);
            waited = true;
        } else if (pool_.PixelsInUse(it->seq)) {
            ++it;
            continue;
        }
        if (host) host->ReleaseRead(it->slot);
        it = reads_.erase(it);
    }
}

void FramePipeline::Add(const FrameView& frame) {
    FrameBuffer& buffer = pool_.Acquire();
    buffer.bottomUp = frame.bottomUp;
    CopyIntoFrame(frame, buffer);
    pool_.Submit(setup_.quality);
}

void FramePipeline::Flush() {
    while (std::any_of(reads_.begin(), reads_.end(), [](const Read& r) { return !r.mapped; })) MapOldest();
}

void FramePipeline::BeforeDraw() {
    if (engine::RenderHost::current && engine::RenderHost::current->ReadsLate()) Flush();
}

void FramePipeline::Collect(const std::function<void(EncodedFrame&&)>& sink, bool waitAll) {
    if (waitAll) Flush();
    pool_.Collect(sink, waitAll);
    ReleaseDone(false);
}

}  // namespace capture
