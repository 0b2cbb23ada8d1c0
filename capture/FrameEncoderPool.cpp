/*
 * Encodes frames on worker threads and hands them back in the order they were submitted. Each job
 * gets a sequence number; workers finish in whatever order they like and file results under that
 * number, and Collect releases them one number at a time. A single mutex guards the queue, free
 * list, results and spare chunks, while the slow parts (allocating, encoding and the sink) run
 * outside it.
 */
#include "capture/FrameEncoderPool.h"

#include <sched.h>

#include <algorithm>
#include <cassert>

#include "capture/AviLayout.h"
#include "capture/JpegEncoder.h"

namespace capture {

namespace {

constexpr size_t kRawBufferBudget = size_t{256} << 20;  // bytes of raw frames held at most

}  // namespace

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
    const int cpus = UsableCpus();
    // With 4 CPUs this gives 3 workers, with 16 it gives 6, and with a single CPU still 1.
    return std::clamp(cpus - 1, 1, kMaxDefaultWorkers);
}

FrameEncoderPool::FrameEncoderPool(int workers, int width, int height, int channels, int buffers)
    : width_(width), height_(height), channels_(channels == 4 ? 4 : 3), buffersAsked_(buffers) {
    workers = std::max(1, workers);
    const size_t frameBytes =
        std::max<size_t>(1, static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels_));
    // Two buffers per worker keep every worker busy while the main thread fills the next one.
    const size_t wanted = buffers > 0 ? static_cast<size_t>(buffers) : static_cast<size_t>(workers) * 2;
    // For 3840x2160 RGBA a frame is 33,177,600 bytes, so the budget holds 8; six workers would
    // want 12 and get 8. The lower limit of 2 wins even when two frames exceed the budget.
    maxBuffers_ = std::max<size_t>(2, std::min(wanted, kRawBufferBudget / frameBytes));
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

void FrameEncoderPool::Submit(int quality) {
    {
        std::lock_guard lock(mutex_);
        assert(acquired_ && "FrameEncoderPool::Submit: no buffer acquired");
        queue_.push_back(Job{acquired_->View(), acquired_, quality, nextSubmit_++});
        acquired_ = nullptr;
    }
    workReady_.notify_one();
}

void FrameEncoderPool::SubmitBorrowed(const FrameView& frame, int quality) {
    {
        std::lock_guard lock(mutex_);
        // The null buffer tells the worker that there is nothing to put back on the free list.
        queue_.push_back(Job{frame, nullptr, quality, nextSubmit_++});
    }
    workReady_.notify_one();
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

void FrameEncoderPool::WorkerLoop() {
    JpegEncoder encoder;
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Checked before the queue, so stopping takes precedence over remaining jobs.
        if (stop_) return;
        Job job = queue_.front();
        queue_.pop_front();
        EncodedFrame result;
        if (!spareChunks_.empty()) {
            result.chunk = std::move(spareChunks_.back());
            spareChunks_.pop_back();
        }
        lock.unlock();

        auto jpeg = encoder.Encode(job.pixels, job.quality);
        // A failed frame still produces a result under its number; without one, Collect would wait
        // for that number forever.
        if (jpeg.empty()) result.error = encoder.Error();
        MakeVideoChunk(jpeg, result.chunk);
        result.jpegBytes = static_cast<int32_t>(jpeg.size());

        lock.lock();
        if (job.buffer) free_.push_back(job.buffer);
        finished_.emplace(job.seq, std::move(result));
        // Acquire and Collect wait on this same condition for different things, so all waiters are
        // woken.
        workDone_.notify_all();
    }
}

}  // namespace capture
