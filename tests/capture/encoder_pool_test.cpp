// The encoder's thread count follows the CPUs the process may use, not the machine's count.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "capture/FrameEncoderPool.h"

namespace {

using capture::FrameEncoderPool;

// Affinity is per thread: a thread confined to one CPU sees a one-CPU process.
TEST(FrameEncoderPool, WorkersFollowTheAffinityMask) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    EXPECT_EQ(FrameEncoderPool::UsableCpus(), CPU_COUNT(&mine));
    int first = 0;
    while (!CPU_ISSET(first, &mine)) ++first;

    int cpus = -1, workers = -1;
    std::thread confined([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) return;
        cpus = FrameEncoderPool::UsableCpus();
        workers = FrameEncoderPool::DefaultWorkers();
    });
    confined.join();
    EXPECT_EQ(cpus, 1);
    EXPECT_EQ(workers, 1);  // never none, even with no CPU to spare beside the renderer
    if (CPU_COUNT(&mine) > 1) {
        EXPECT_EQ(FrameEncoderPool::DefaultWorkers(),
                  std::clamp(CPU_COUNT(&mine) - 1, 2, FrameEncoderPool::kMaxDefaultWorkers));
    }
}

}  // namespace

namespace {

// The first frame is held until three later ones have been encoded, so they overtake it.
struct Overtaking {
    std::mutex mutex;
    std::condition_variable changed;
    int laterDone = 0;
};

class OvertakenCodec : public capture::FrameCodec {
public:
    explicit OvertakenCodec(Overtaking& o) : o_(o) {}
    void Encode(const capture::FrameView& frame, int quality, capture::EncodedFrame& out) override {
        std::unique_lock lock(o_.mutex);
        if (quality == 0) {
            o_.changed.wait(lock, [&] { return o_.laterDone >= 3; });
        } else {
            ++o_.laterDone;
            o_.changed.notify_all();
        }
        out.chunk.assign(frame.pixels, frame.pixels + frame.Bytes());
    }

private:
    Overtaking& o_;
};

TEST(FrameEncoderPool, TheOrderedStageAndCollectSeeFramesInSubmissionOrder) {
    Overtaking overtaking;
    std::vector<uint64_t> ordered;
    std::vector<std::thread::id> stageThreads;
    FrameEncoderPool pool(
        4, 2, 1, 4, 0, [&overtaking] { return std::make_unique<OvertakenCodec>(overtaking); },
        [&](capture::EncodedFrame& f) {
            ordered.push_back(f.seq);  // one frame at a time: no lock needed
            stageThreads.push_back(std::this_thread::get_id());
        });
    std::vector<std::vector<uint8_t>> pixels;
    for (uint8_t i = 0; i < 8; ++i) pixels.push_back(std::vector<uint8_t>(8, i));
    std::vector<uint64_t> seqs;
    for (int i = 0; i < 8; ++i)
        seqs.push_back(pool.SubmitBorrowed(capture::FrameView{pixels[i].data(), 2, 1, 4, true}, i));
    std::vector<uint8_t> collected;
    pool.Collect([&](capture::EncodedFrame&& f) { collected.push_back(f.chunk.at(0)); }, true);
    for (uint64_t s : seqs) EXPECT_FALSE(pool.PixelsInUse(s));
    EXPECT_EQ(collected, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ordered, (std::vector<uint64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (std::thread::id t : stageThreads) EXPECT_NE(t, std::this_thread::get_id());  // off the drawing thread
}

}  // namespace
