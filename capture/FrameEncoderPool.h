#pragma once
// Worker threads that compress frames to JPEG while the capture goes on. The main thread fills a
// raw frame buffer, submits it, and later collects the finished video chunks strictly in
// submission order, so the movie's frame order and bytes are those of a one-thread encoder.
// The raw buffers are made as needed up to a fixed number and recycled; when every buffer is
// waiting to be encoded, Acquire blocks, which bounds memory to a few raw frames plus the
// compressed movie. A caller whose pixels outlive the encoding (a mapped file, a mapped read-back
// buffer) can submit them borrowed, without any copy.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture/FrameImage.h"

namespace capture {

struct EncodedFrame {
    std::vector<uint8_t> chunk;  // the complete "00dc" chunk; "00dc" with length 0 on failure
    int32_t jpegBytes = 0;       // J
    std::string error;           // empty unless the encoder failed
};

class FrameEncoderPool {
public:
    // `workers` threads (at least 1); raw buffers of width x height x channels (3 RGB, 4 RGBA),
    // `buffers` of them (0 = two per worker) within a memory budget, but at least two.
    FrameEncoderPool(int workers, int width, int height, int channels = 3, int buffers = 0);
    ~FrameEncoderPool();
    FrameEncoderPool(const FrameEncoderPool&) = delete;
    FrameEncoderPool& operator=(const FrameEncoderPool&) = delete;

    // The buffer the next frame goes into (the same one until it is submitted). Main thread.
    FrameBuffer& Acquire();
    // Queues the acquired buffer as the next frame, to be encoded at `quality` (1 to 100).
    void Submit(int quality);
    // Queues borrowed pixels as the next frame; they must stay valid and unchanged until the
    // frame has been collected.
    void SubmitBorrowed(const FrameView& frame, int quality);
    // Hands finished frames to `sink` in submission order; with waitAll it returns only when every
    // submitted frame has been handed over. Main thread; `sink` runs outside the pool's lock.
    void Collect(const std::function<void(EncodedFrame&&)>& sink, bool waitAll);
    // Gives back a collected chunk's buffer once its bytes are stored elsewhere, so the next
    // frames are written into memory already mapped instead of a fresh allocation each.
    void Recycle(std::vector<uint8_t>&& chunk);

    int Workers() const { return static_cast<int>(threads_.size()); }
    int Buffers() const { return static_cast<int>(buffers_.size()); }  // made so far
    // Whether this pool serves a recording of that shape, so it can be kept for the next one.
    bool Fits(int workers, int width, int height, int channels, int buffers) const {
        return Workers() == workers && width == width_ && height == height_ && channels == channels_ &&
               buffers == buffersAsked_;
    }
    // One thread per usable CPU but one, which is left to the main thread's rendering, and at
    // most kMaxDefaultWorkers.
    static int DefaultWorkers();
    // Every frame is copied in by the one main thread (a read-back is a copy); that copy costs
    // about a fifth of a frame's encoding at any frame size (bench/avi_encode_bench: ~1300 frames/s
    // of 1280x720 fed, ~250 encoded per worker), so more workers only wait and contend.
    static constexpr int kMaxDefaultWorkers = 6;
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

    std::mutex mutex_;
    std::condition_variable workReady_;  // a job was queued, or stop
    std::condition_variable workDone_;   // a buffer was freed and a result is ready
    std::vector<std::unique_ptr<FrameBuffer>> buffers_;
    size_t maxBuffers_ = 2;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 3;
    int buffersAsked_ = 0;
    std::vector<FrameBuffer*> free_;
    FrameBuffer* acquired_ = nullptr;
    std::deque<Job> queue_;
    std::map<uint64_t, EncodedFrame> finished_;  // done, waiting for their turn
    std::vector<std::vector<uint8_t>> spareChunks_;  // recycled chunk buffers
    uint64_t nextSubmit_ = 0;
    uint64_t nextCollect_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace capture
