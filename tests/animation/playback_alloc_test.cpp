// The fixed step of a five-character scene must not allocate. Global operator new counts while
// `counting` is set; the rest of the test program is unaffected.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AnimTestRig.h"
#include "TestSupport.h"
#include "animation/TimelineClass.h"
#include "engine/World.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replacements below pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace zendra::test {
namespace {

class PlaybackAllocTest : public ZendraTest {};

TEST_F(PlaybackAllocTest, TenThousandStepsOfFiveCharactersAllocateNothing) {
    for (int i = 0; i < 5; ++i) {
        AnimsController* c = AddCharacter();
        SetQueue(c, {AddClip("a" + std::to_string(i), 5 + i), AddClip("b" + std::to_string(i), 3)});
        c->AnimStructs[0].CyclesCount = 2;
        c->AnimStructs[1].OnPath = i % 2 == 0;
        c->AnimStructs[1].InbetwCount = 3 + i;
        AnimsPath& p = SM::AnimsPaths[static_cast<size_t>(i)];
        p.PathNodePoses = {engine::Vec3(i, 0, 0), engine::Vec3(i, 0, 1), engine::Vec3(i, 0, 2)};
        c->SelectAnimation(0);
    }
    // The counter itself works.
    static int* volatile sink = nullptr;  // volatile keeps the compiler from eliding the pair
    counting = true;
    sink = new int(1);
    counting = false;
    delete sink;
    ASSERT_EQ(allocations.load(), 1);

    TimelineClass::SingleAnimation = false;
    TimelineClass::Play = true;
    for (bool stepped : {false, true}) {
        TimelineClass::SteppedMode = stepped;
        engine::World::Frame(0.0f);
        engine::World::FixedStep();  // warm-up: first entries of every routine
        allocations = 0;
        counting = true;
        for (int s = 0; s < 10000; ++s) engine::World::FixedStep();
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << (stepped ? "stepped" : "smooth");
    }
    // The queue really moved on during the run.
    EXPECT_GT(SM::AnimsControllers[0]->TotalFrames(), 0);
}

}  // namespace
}  // namespace zendra::test
