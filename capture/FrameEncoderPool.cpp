#include "capture/FrameEncoderPool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cassert>

#include "capture/AviLayout.h"
#include "capture/JpegEncoder.h"

namespace capture {

namespace {

constexpr size_t kRawBufferBudget = size_t{256} << 20;  // bytes of raw frames held at most

class JpegChunk : public FrameCodec {
public:
    void Encode(const FrameView& frame, int quality, EncodedFrame& out) override {
        auto jpeg = encoder_.Encode(frame, quality);
        if (jpeg.empty()) out.error = encoder_.Error();
        MakeVideoChunk(jpeg, out.chunk);
        out.jpegBytes = static_cast<int32_t>(jpeg.size());
    }

private:
    JpegEncoder encoder_;
};

}  // namespace

FrameCodecFactory JpegChunkCodec() {
    return [] { return std::make_unique<JpegChunk>(); };
}

int FrameEncoderPool::UsableCpus() {
    // A process confined by taskset, a container or a cgroup cpuset runs on fewer CPUs than the
    // machine has; more threads than that only take turns.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the fallback to 1.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

int FrameEncoderPool::DefaultWorkers() {
    // Two on two CPUs all the same: the drawing waits for the rasteriser part of the time, and a
    // second encoder fills it (a render on two cores took 0.93 times as long as with one).
    const int cpus = UsableCpus();
    return std::clamp(cpus - 1, std::min(2, cpus), kMaxDefaultWorkers);
}

FrameEncoderPool::FrameEncoderPool(int workers, int width, int height, int channels, int buffers,
                                   FrameCodecFactory codec, FrameOrderedStage ordered)
    : width_(width),
      height_(height),
      channels_(channels == 4 ? 4 : 3),
      buffersAsked_(buffers),
      jpeg_(!codec && !ordered),
      codec_(codec ? std::move(codec) : JpegChunkCodec()),
      ordered_(std::move(ordered)) {
    workers = std::max(1, workers);
    const size_t frameBytes =
        std::max<size_t>(1, static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels_));
    // Two buffers per worker keep every worker busy while the main thread fills the next one.
    const size_t wanted = buffers > 0 ? static_cast<size_t>(buffers) : static_cast<size_t>(workers) * 2;
    maxBuffers_ = std::max<size_t>(2, std::min(wanted, kRawBufferBudget / frameBytes));
    maxInFlight_ = static_cast<uint64_t>(workers) + 2;
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

FrameEncoderPool::~FrameEncoderPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a worker about to wait can't miss it. Queued jobs are
        // dropped, while a frame already being encoded is finished before its thread joins.
        stop_ = true;
        queue_.clear();
    }
    workReady_.notify_all();
    for (auto& t : threads_) t.join();
}

FrameBuffer& FrameEncoderPool::Acquire() {
    std::unique_lock lock(mutex_);
    if (acquired_) return *acquired_;
    if (free_.empty() && buffers_.size() < maxBuffers_) {
        // Only this (main) thread touches buffers_; the workers see a buffer once it is submitted.
        auto fresh = std::make_unique<FrameBuffer>();
        // Allocate zero-fills a whole frame, so the lock is released meanwhile to let workers take
        // jobs and return buffers.
        lock.unlock();
        fresh->Allocate(width_, height_, channels_);
        lock.lock();
        buffers_.push_back(std::move(fresh));
        acquired_ = buffers_.back().get();
        return *acquired_;
    }
    // Workers free a buffer as soon as it is encoded, so this wait ends without anyone calling
    // Collect.
    workDone_.wait(lock, [this] { return !free_.empty(); });
    acquired_ = free_.back();
    free_.pop_back();
    return *acquired_;
}

void FrameEncoderPool::WaitForRoom(std::unique_lock<std::mutex>& lock) {
    // Encoded frames waiting for a slow ordered stage (a sequential video encoder) would pile up
    // without bound while the drawing runs ahead.
    if (ordered_) workDone_.wait(lock, [this] { return nextSubmit_ - nextOrdered_ < maxInFlight_; });
}

void FrameEncoderPool::Submit(int quality) {
    {
        std::unique_lock lock(mutex_);
        WaitForRoom(lock);
        assert(acquired_ && "FrameEncoderPool::Submit: no buffer acquired");
        queue_.push_back(Job{acquired_->View(), acquired_, quality, nextSubmit_++});
        acquired_ = nullptr;
    }
    workReady_.notify_one();
}

uint64_t FrameEncoderPool::SubmitBorrowed(const FrameView& frame, int quality) {
    uint64_t seq;
    {
        std::unique_lock lock(mutex_);
        WaitForRoom(lock);
        seq = nextSubmit_++;
        borrowed_.insert(seq);
        queue_.push_back(Job{frame, nullptr, quality, seq});
    }
    workReady_.notify_one();
    return seq;
}

bool FrameEncoderPool::PixelsInUse(uint64_t seq) {
    std::lock_guard lock(mutex_);
    return borrowed_.count(seq) != 0;
}

void FrameEncoderPool::WaitForPixels(uint64_t seq) {
    std::unique_lock lock(mutex_);
    workDone_.wait(lock, [&] { return borrowed_.count(seq) == 0; });
}

void FrameEncoderPool::Collect(const std::function<void(EncodedFrame&&)>& sink, bool waitAll) {
    std::unique_lock lock(mutex_);
    while (nextCollect_ < nextSubmit_) {
        auto it = finished_.find(nextCollect_);
        if (it == finished_.end()) {
            // If frames 1 and 2 are finished but 0 is not, nothing is handed over yet.
            if (!waitAll) return;
            workDone_.wait(lock, [this] { return finished_.count(nextCollect_) != 0; });
            continue;
        }
        EncodedFrame frame = std::move(it->second);
        finished_.erase(it);
        ++nextCollect_;
        // Unlocked so that the sink may call Recycle, which takes the same mutex, and so that
        // workers aren't held up by it.
        lock.unlock();
        sink(std::move(frame));
        lock.lock();
    }
}

void FrameEncoderPool::Recycle(std::vector<uint8_t>&& chunk) {
    std::lock_guard lock(mutex_);
    // More than one per worker and buffer would only sit idle.
    if (spareChunks_.size() < threads_.size() + maxBuffers_) spareChunks_.push_back(std::move(chunk));
}

void FrameEncoderPool::RunOrdered(std::unique_lock<std::mutex>& lock) {
    // One worker at a time walks the frames whose turn has come; the others go back to encoding.
    if (ordering_) return;
    ordering_ = true;
    for (auto it = encoded_.find(nextOrdered_); it != encoded_.end(); it = encoded_.find(nextOrdered_)) {
        EncodedFrame frame = std::move(it->second);
        encoded_.erase(it);
        lock.unlock();
        ordered_(frame);
        lock.lock();
        finished_.emplace(nextOrdered_++, std::move(frame));
        workDone_.notify_all();
    }
    ordering_ = false;
}

void FrameEncoderPool::WorkerLoop() {
    pthread_setname_np(pthread_self(), "encoder");  // for profiles and top
    std::unique_ptr<FrameCodec> codec = codec_();
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Job job = queue_.front();
        queue_.pop_front();
        EncodedFrame result;
        result.seq = job.seq;
        if (!spareChunks_.empty()) {
            result.chunk = std::move(spareChunks_.back());
            spareChunks_.pop_back();
        }
        lock.unlock();

        codec->Encode(job.pixels, job.quality, result);

        lock.lock();
        if (job.buffer) free_.push_back(job.buffer);
        borrowed_.erase(job.seq);
        if (ordered_) {
            encoded_.emplace(job.seq, std::move(result));
            workDone_.notify_all();  // the pixels are free
            RunOrdered(lock);
        } else {
            finished_.emplace(job.seq, std::move(result));
            workDone_.notify_all();
        }
    }
}

}  // namespace capture
