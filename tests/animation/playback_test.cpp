// Fixed-step playback: segment counting, stepped and smooth modes, the queue and its cycles,
// entry changes, leaving play.

#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestRig.h"
#include "TestSupport.h"
#include "animation/TimelineClass.h"
#include "core/GameEventManager.h"
#include "engine/World.h"

namespace zendra::test {
namespace {

class PlaybackTest : public ZendraTest {
protected:
    AnimsController* c = nullptr;
    void SetUp() override {
        ZendraTest::SetUp();
        c = AddCharacter();
    }
    void Step(int n = 1) {
        engine::World::Frame(0.0f);  // runs Start of new components; no fixed step
        for (int i = 0; i < n; ++i) engine::World::FixedStep();
    }
};

TEST_F(PlaybackTest, SteppedSegmentOfSevenInBetweensShowsCurrentForThreeStepsThenNextForFive) {
    SetQueue(c, {AddClip("A", 4)});
    c->SetPoseToIntFrame(0);
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = true;
    // The counter starts at 0; its first step makes it 1. Record the frame shown per step of
    // the segment 0 -> 1, with counter values 1..7 and then the wrap to 0 (next segment).
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        Step();
        shown.push_back(ShownFixtureFrame(c));
    }
    // Counter 1 and 2 show frame 0; 3..7 show frame 1; the eighth step starts segment 1 -> 2 at
    // counter 0, which shows the new current frame 1.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(c->currFrameInd, 1);
    EXPECT_EQ(c->nextFrameInd, 2);
    // A whole segment, counter 0 to 7: three steps of frame 1, five of frame 2.
    shown.clear();
    for (int i = 0; i < 8; ++i) {
        shown.push_back(ShownFixtureFrame(c));
        Step();
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 2}));
}

TEST_F(PlaybackTest, SegmentTakesInBetweenPlusOneStepsWithFactorsZeroToOne) {
    SetQueue(c, {AddClip("A", 3)});
    c->AnimStructs[0].InbetwCount = 4;
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    std::vector<float> factors;
    for (int i = 0; i < 5; ++i) {
        Step();
        factors.push_back(c->lerpFact);
    }
    EXPECT_EQ(factors, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.0f}));
    EXPECT_EQ(ShownFixtureFrame(c), 1);  // factor 0 of segment 1 -> 2
}

// The entry index after every segment of a queue, one value per segment.
std::vector<int> EntriesPerSegment(AnimsController* c, int segments) {
    std::vector<int> out;
    int steps = c->AnimStructs[0].InbetwCount + 1;
    engine::World::Frame(0.0f);
    for (int s = 0; s < segments; ++s) {
        for (int i = 0; i < steps; ++i) engine::World::FixedStep();
        out.push_back(c->currentAnim());
    }
    return out;
}

TEST_F(PlaybackTest, QueueOfCyclesTwoAndOnePlaysFirstTwiceThenSecondThenWraps) {
    SetQueue(c, {AddClip("A", 2), AddClip("B", 2)});
    c->AnimStructs[0].CyclesCount = 2;
    for (auto& e : c->AnimStructs) e.InbetwCount = 1;
    c->SelectAnimation(0);
    TimelineClass::Play = true;
    TimelineClass::SingleAnimation = false;
    // Each clip plays 2 segments per cycle (0 -> 1, 1 -> 0).
    EXPECT_EQ(EntriesPerSegment(c, 8), (std::vector<int>{0, 0, 0, 1, 1, 0, 0, 0}));
}

TEST_F(PlaybackTest, SingleAnimationRepeatsTheEntryWhateverItsCycles) {
    SetQueue(c, {AddClip("A", 2), AddClip("B", 2)});
    for (auto& e : c->AnimStructs) e.InbetwCount = 1;
    c->SelectAnimation(0);
    TimelineClass::Play = true;
    TimelineClass::SingleAnimation = true;
    for (int v : EntriesPerSegment(c, 10)) EXPECT_EQ(v, 0);
}

TEST_F(PlaybackTest, FirstSmoothSegmentAfterAnEntryChangeBlendsOldFrameZeroToNewFrameOne) {
    int a = AddClip("A", 2);
    int b = Anims::Append("B");
    for (int f = 0; f < 2; ++f) {
        BoneRots r;
        r.fill(engine::QuatFromEuler(engine::Vec3(40.0f + 20.0f * f, 0, 0)));
        Anims::At(b)->RotsFramesList.push_back(r);
        Anims::At(b)->PosFramesList.push_back(engine::Vec3(0, 4.0f * f, 0));
    }
    SetQueue(c, {a, b});
    for (auto& e : c->AnimStructs) e.InbetwCount = 2;
    c->SelectAnimation(0);
    TimelineClass::Play = true;
    TimelineClass::SingleAnimation = false;
    TimelineClass::SteppedMode = false;
    Step(6);  // both segments of A
    ASSERT_EQ(c->currentAnim(), 1);
    EXPECT_EQ(c->prevAmin, 0);
    Step();  // half-way from A's frame 0 to B's frame 1 (60 degrees about x, y 4)
    const engine::Quat b1 = engine::QuatFromEuler(engine::Vec3(60, 0, 0));
    EXPECT_TRUE(BonesHold(
        c->bones, [&](int bone) { return engine::Slerp(engine::QuatFromEuler(FixtureEuler(0, bone)), b1, 0.5f); },
        (FixturePosition(0) + engine::Vec3(0, 4, 0)) * 0.5f, 1e-2f));
}

TEST_F(PlaybackTest, LeavingPlaySnapsToTheCurrentKeyFrameOnce) {
    SetQueue(c, {AddClip("A", 3)});
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    Step(3);
    EXPECT_EQ(ShownFixtureFrame(c), -1);  // between key frames
    TimelineClass::Play = false;
    std::vector<int> frames;
    GameEventManager::FrameChanged += [&](int n) { frames.push_back(n); };
    Step();
    EXPECT_EQ(ShownFixtureFrame(c), 0);
    EXPECT_FALSE(c->wasPlay);
    Step(3);
    EXPECT_EQ(frames, std::vector<int>{1});
}

TEST_F(PlaybackTest, OneFrameClipHoldsItsPose) {
    SetQueue(c, {AddClip("still", 1)});
    c->SelectAnimation(0);
    c->bones[1]->localRotation = engine::QuatFromEuler(engine::Vec3(0, 0, 45));
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_EQ(c->nextFrameInd, 0);
        EXPECT_EQ(ShownFixtureFrame(c), 0);
    }
}

TEST_F(PlaybackTest, ClipWithoutFramesIsSkippedSafely) {
    SetQueue(c, {AddClip("A", 3), Anims::Append("missing"), AddClip("B", 2)});
    for (auto& e : c->AnimStructs) e.InbetwCount = 1;
    c->SelectAnimation(0);
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    TimelineClass::SingleAnimation = false;
    std::vector<int> entries;
    for (int i = 0; i < 40; ++i) {
        Step();
        if (entries.empty() || entries.back() != c->currentAnim()) entries.push_back(c->currentAnim());
        ASSERT_TRUE(std::isfinite(c->bones[1]->localRotation.w)) << "step " << i;
    }
    // The queue goes on past the empty clip and comes round again.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(std::vector<int>(entries.begin(), entries.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(PlaybackTest, SmoothPlaybackOfAnEntryWithoutInBetweensKeepsFinitePoses) {
    // A scene file may carry an in-between count of 0.
    SetQueue(c, {AddClip("A", 3)});
    c->AnimStructs[0].InbetwCount = 0;
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_TRUE(std::isfinite(c->lerpFact));
        EXPECT_TRUE(std::isfinite(c->bones[1]->localRotation.w));
        EXPECT_TRUE(std::isfinite(c->bones[0]->localPosition.x));
    }
}

TEST_F(PlaybackTest, TotalFramesAndSplineResolutionFollowTheQueue) {
    SetQueue(c, {AddClip("A", 4), AddClip("B", 2)});
    c->AnimStructs[0].CyclesCount = 2;
    c->AnimStructs[1].InbetwCount = 3;
    EXPECT_EQ(c->TotalFrames(), 4 * 2 * 7 + 2 * 1 * 3);
    c->smoothCurrPoint = 9;
    c->SetSplineResolution();
    EXPECT_EQ(c->smoothSplineResolution, 4.0f + 2 * 7 * 4);
    EXPECT_EQ(c->smoothCurrPoint, 0);
}

}  // namespace
}  // namespace zendra::test
