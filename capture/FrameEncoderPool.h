#pragma once
// Worker threads that encode frames while the capture goes on, for every movie format. The main
// thread submits a frame (pixels in a pool buffer it filled, or borrowed pixels such as a mapped
// read-back buffer, which are used where they are, without a copy); a worker runs the format's
// codec on it; an optional ordered stage (writing a file, feeding a sequential encoder) then runs
// on a worker, one frame at a time in submission order; the main thread collects the results
// strictly in submission order. Each frame is encoded on its own, so its bytes do not depend on
// which worker took it or on the frames before it.
// The pool's raw buffers are made as needed up to a fixed number and recycled; when every buffer
// is waiting to be encoded, Acquire blocks, and a submission waits while a few frames per worker
// wait for the ordered stage, which bounds memory to a few frames.

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "capture/FrameImage.h"

namespace capture {

struct EncodedFrame {
    std::vector<uint8_t> chunk;  // the format's bytes: an AVI's "00dc" chunk, a PNG file, yuv planes
    int32_t jpegBytes = 0;       // AVI: J
    uint64_t seq = 0;            // 0-based submission number
    std::string error;           // empty unless the codec or the ordered stage failed
};

// One per worker, so a codec may keep its scratch memory between frames (never its pictures).
class FrameCodec {
public:
    virtual ~FrameCodec() = default;
    // Encodes `frame` at `quality` into `out.chunk` (which may hold a recycled buffer to reuse);
    // sets out.error on failure.
    virtual void Encode(const FrameView& frame, int quality, EncodedFrame& out) = 0;
};
using FrameCodecFactory = std::function<std::unique_ptr<FrameCodec>()>;
// Runs on a worker, one frame at a time, in submission order, before the frame is collected.
using FrameOrderedStage = std::function<void(EncodedFrame&)>;

// The AVI's codec: a JPEG in a "00dc" chunk.
FrameCodecFactory JpegChunkCodec();

class FrameEncoderPool {
public:
    // `workers` threads (at least 1) running `codec` (the JPEG chunk codec when empty); raw
    // buffers of width x height x channels (3 RGB, 4 RGBA), `buffers` of them (0 = two per
    // worker) within a memory budget, but at least two.
    FrameEncoderPool(int workers, int width, int height, int channels = 3, int buffers = 0,
                     FrameCodecFactory codec = {}, FrameOrderedStage ordered = {});
    ~FrameEncoderPool();
    FrameEncoderPool(const FrameEncoderPool&) = delete;
    FrameEncoderPool& operator=(const FrameEncoderPool&) = delete;

    // The buffer the next frame goes into (the same one until it is submitted). Main thread.
    FrameBuffer& Acquire();
    // Queues the acquired buffer as the next frame, to be encoded at `quality` (1 to 100).
    void Submit(int quality);
    // Queues borrowed pixels as the next frame; they must stay valid and unchanged until
    // PixelsInUse(seq) turns false. Returns the frame's seq.
    uint64_t SubmitBorrowed(const FrameView& frame, int quality);
    // Whether the codec still reads frame `seq`'s borrowed pixels; WaitForPixels blocks until not.
    bool PixelsInUse(uint64_t seq);
    void WaitForPixels(uint64_t seq);
    // Hands finished frames to `sink` in submission order; with waitAll it returns only when every
    // submitted frame has been handed over. Main thread; `sink` runs outside the pool's lock.
    void Collect(const std::function<void(EncodedFrame&&)>& sink, bool waitAll);
    // Gives back a collected chunk's buffer once its bytes are stored elsewhere, so the next
    // frames are written into memory already mapped instead of a fresh allocation each.
    void Recycle(std::vector<uint8_t>&& chunk);

    int Workers() const { return static_cast<int>(threads_.size()); }
    int Buffers() const { return static_cast<int>(buffers_.size()); }  // made so far
    uint64_t Submitted() const { return nextSubmit_; }
    // Whether this pool serves a recording of that shape, so it can be kept for the next one.
    bool Fits(int workers, int width, int height, int channels, int buffers) const {
        return jpeg_ && Workers() == workers && width == width_ && height == height_ && channels == channels_ &&
               buffers == buffersAsked_;
    }
    // Encoders for a recording that draws on the same CPUs: one per usable CPU, less the share
    // the drawing takes (the main thread and the rasteriser's threads, about one CPU), but two
    // where there are two CPUs, and at least one.
    static int DefaultWorkers();
    // Encoders for JPEG frames: those keep the pieces their encoder's last frame had, so they cost
    // a fraction of the drawing and two keep up; more would each hold a picture of their own and
    // compare with older frames.
    static int JpegWorkers() { return std::min(2, DefaultWorkers()); }
    static constexpr int kMaxDefaultWorkers = 16;
    // The CPUs this process may run on (its affinity mask), not the machine's count.
    static int UsableCpus();

private:
    struct Job {
        FrameView pixels;
        FrameBuffer* buffer;  // returned to the free list after encoding; null when borrowed
        int quality;
        uint64_t seq;
    };
    void WorkerLoop();
    void WaitForRoom(std::unique_lock<std::mutex>& lock);
    // Runs the ordered stage on every frame whose turn has come; called with the lock held.
    void RunOrdered(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable workReady_;  // a job was queued, or stop
    std::condition_variable workDone_;   // a buffer was freed, pixels released or a result is ready
    std::vector<std::unique_ptr<FrameBuffer>> buffers_;
    size_t maxBuffers_ = 2;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 3;
    int buffersAsked_ = 0;
    bool jpeg_ = true;  // the default codec, no ordered stage
    FrameCodecFactory codec_;
    FrameOrderedStage ordered_;
    std::vector<FrameBuffer*> free_;
    FrameBuffer* acquired_ = nullptr;
    std::deque<Job> queue_;
    std::set<uint64_t> borrowed_;                // borrowed pixels not encoded yet
    std::map<uint64_t, EncodedFrame> encoded_;   // waiting for the ordered stage
    std::map<uint64_t, EncodedFrame> finished_;  // done, waiting to be collected in turn
    std::vector<std::vector<uint8_t>> spareChunks_;  // recycled chunk buffers
    uint64_t nextSubmit_ = 0;
    uint64_t nextOrdered_ = 0;
    uint64_t maxInFlight_ = 4;  // frames submitted and not through the ordered stage, at most
    bool ordering_ = false;  // a worker runs the ordered stage
    uint64_t nextCollect_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace capture
