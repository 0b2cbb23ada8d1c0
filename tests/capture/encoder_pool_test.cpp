// The encoder's thread count follows the CPUs the process may use, not the machine's count.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <thread>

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
                  std::min(CPU_COUNT(&mine) - 1, FrameEncoderPool::kMaxDefaultWorkers));
    }
}

}  // namespace
