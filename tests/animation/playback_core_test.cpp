// The pure playback core on plain data: a local clip library and queue, no scene and no registry
// (except the last test, which holds the core against the character controller that uses it).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnimTestRig.h"
#include "TestSupport.h"
#include "animation/PlaybackCore.h"
#include "animation/PoseBlend.h"
#include "animation/TimelineClass.h"
#include "engine/World.h"

namespace zendra::test {
namespace {

// Clip c's frame f turns every bone 10 * f degrees about x and puts the spine at (f, c, 0), so a
// pose tells its frame and its clip.
class PlaybackCoreTest : public ::testing::Test {
protected:
    std::vector<std::unique_ptr<AnimClass>> clips;
    std::vector<AnimStruct> entries;

    int Clip(int frames) {
        auto clip = std::make_unique<AnimClass>();
        int c = static_cast<int>(clips.size());
        for (int f = 0; f < frames; ++f) {
            BoneRots r;
            r.fill(engine::QuatFromEuler(engine::Vec3(10.0f * static_cast<float>(f), 0, 0)));
            clip->RotsFramesList.push_back(r);
            clip->PosFramesList.push_back(engine::Vec3(static_cast<float>(f), static_cast<float>(c), 0));
        }
        clips.push_back(std::move(clip));
        return c;
    }
    AnimStruct& Entry(int frames, int inbetweens, int cycles = 1, bool onPath = false) {
        AnimStruct e;
        e.AnimId = Clip(frames);
        e.InbetwCount = inbetweens;
        e.CyclesCount = cycles;
        e.OnPath = onPath;
        entries.push_back(e);
        return entries.back();
    }
    PlaybackQueue Queue() const { return PlaybackQueue{entries, clips}; }
};

float Angle(const PlaybackPose& p) { return engine::EulerFromQuat(p.rots[1]).x; }

TEST_F(PlaybackCoreTest, QueueWalksEntriesByTheirCyclesAndWrapsAfterTheLast) {
    Entry(2, 1, 2);  // A: two segments per cycle, two cycles
    Entry(3, 1);     // B: three segments
    Entry(1, 1);     // C: one frame, one segment
    struct Case {
        const char* name;
        bool single;
        std::vector<int> entryAfterStep;
        std::vector<int> changedAt;
    };
    const Case cases[] = {
        {"walking", false, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 0, 0, 0}, {8, 14, 16}},
        {"single", true, std::vector<int>(18, 0), {}},
    };
    for (const Case& k : cases) {
        QueuePlayback play(Queue(), PlaybackMode{k.single, false});
        std::vector<int> entry, changed;
        for (int s = 1; s <= 18; ++s) {
            ASSERT_TRUE(play.Step()) << k.name;
            entry.push_back(play.cursor().currAnim);
            if (play.lastStep().entryChanged) changed.push_back(s);
        }
        EXPECT_EQ(entry, k.entryAfterStep) << k.name;
        EXPECT_EQ(changed, k.changedAt) << k.name;
    }
}

TEST_F(PlaybackCoreTest, CyclesCountDownAtEachClipEndAndRefillOnEntering) {
    Entry(2, 0, 3);
    Entry(2, 0, 2);
    QueuePlayback play(Queue(), PlaybackMode{false, false});
    // InbetwCount 0: every step ends a segment; two segments per pass of a two-frame clip.
    std::vector<int> left;
    for (int s = 0; s < 12; ++s) {
        play.Step();
        left.push_back(play.cursor().cyclesLeft);
    }
    EXPECT_EQ(left, (std::vector<int>{3, 2, 2, 1, 1, 2, 2, 1, 1, 3, 3, 2}));
}

TEST_F(PlaybackCoreTest, SegmentShowsFactorsZeroToOneAndSteppedSwitchesAtHalf) {
    Entry(3, 4);
    QueuePlayback smooth(Queue(), PlaybackMode{true, false});
    QueuePlayback stepped(Queue(), PlaybackMode{true, true});
    std::vector<float> factors;
    std::vector<int> frames;
    for (int s = 0; s < 10; ++s) {
        smooth.Step();
        stepped.Step();
        factors.push_back(smooth.pose().lerpFact);
        ASSERT_TRUE(stepped.pose().keyFrame);
        frames.push_back(stepped.pose().frame);
    }
    EXPECT_EQ(factors, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f}));
    // Counter 0 and 1 show the current frame (below 4 / 2), 2 to 4 the next.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_NEAR(Angle(smooth.pose()), 20.0f, 1e-3f);  // factor 0 of the segment 2 -> 0
    EXPECT_TRUE(VecNear(smooth.pose().spinePos, engine::Vec3(2, 0, 0)));
}

TEST_F(PlaybackCoreTest, FirstSegmentOfANewEntryBlendsTheLeftClipsFrameZeroToTheNewFrameOne) {
    Entry(2, 2);
    Entry(2, 2);
    QueuePlayback play(Queue(), PlaybackMode{false, false});
    play.SeekToStep(6);  // both segments of entry 0
    ASSERT_EQ(play.cursor().currAnim, 1);
    EXPECT_EQ(play.cursor().prevAmin, 0);
    play.Step();  // factor 1/2
    EXPECT_NEAR(Angle(play.pose()), 5.0f, 1e-3f);
    EXPECT_TRUE(VecNear(play.pose().spinePos, engine::Vec3(0.5f, 0.5f, 0)));
}

TEST_F(PlaybackCoreTest, OneFrameClipHoldsItsPose) {
    Entry(1, 3, 2);
    for (bool stepped : {false, true}) {
        QueuePlayback play(Queue(), PlaybackMode{false, stepped});
        for (int s = 0; s < 20; ++s) {
            ASSERT_TRUE(play.Step());
            EXPECT_EQ(play.cursor().nextFrameInd, 0);
            EXPECT_EQ(play.cursor().currFrameInd, 0);
            EXPECT_NEAR(Angle(play.pose()), 0.0f, 1e-4f);
        }
    }
}

TEST_F(PlaybackCoreTest, PathEntriesCountTheirSamplesInSmoothPlaybackOnly) {
    Entry(4, 7, 1, true);  // W = 4 + 1 * 7 * 4 = 32
    Entry(2, 1, 1, false);
    Entry(2, 1, 2, true);  // W = 2 + 2 * 1 * 2 = 6
    QueuePlayback smooth(Queue(), PlaybackMode{false, false});
    EXPECT_EQ(smooth.cursor().smoothSplineResolution, 32.0f);
    std::vector<int> points;
    for (;;) {
        smooth.Step();
        if (smooth.cursor().currAnim != 0) break;
        ASSERT_TRUE(smooth.lastStep().onPath);
        points.push_back(smooth.lastStep().pathPoint);
    }
    // Four segments of eight steps, the first of them a step short: it starts at counter 0.
    ASSERT_EQ(points.size(), 31u);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i], static_cast<int>(i));
    // Entry 1 stays in place; entry 2 starts its own samples.
    while (smooth.cursor().currAnim != 2) {
        smooth.Step();
        if (smooth.cursor().currAnim == 1) {
            EXPECT_FALSE(smooth.lastStep().onPath);
        }
    }
    EXPECT_EQ(smooth.lastStep().pathPoint, 0);
    EXPECT_EQ(smooth.cursor().smoothSplineResolution, 6.0f);

    QueuePlayback stepped(Queue(), PlaybackMode{false, true});
    for (int s = 0; s < 40; ++s) {
        stepped.Step();
        EXPECT_FALSE(stepped.lastStep().onPath);
    }
    EXPECT_EQ(stepped.cursor().smoothCurrPoint, 0);
}

TEST_F(PlaybackCoreTest, EntryWithoutFramesIsLeftAtOnceOrHoldsWhenRepeated) {
    Entry(2, 1);
    AnimStruct missing;
    missing.AnimId = static_cast<int>(clips.size());
    clips.push_back(std::make_unique<AnimClass>());  // its file was missing: no frames
    entries.push_back(missing);
    Entry(2, 1);
    EXPECT_EQ(TotalFrames(Queue()), 2 + 2);

    QueuePlayback play(Queue(), PlaybackMode{false, false});
    std::vector<int> entry;
    for (int s = 0; s < 10; ++s) {
        ASSERT_TRUE(play.Step());
        entry.push_back(play.cursor().currAnim);
        EXPECT_TRUE(play.hasPose());
    }
    EXPECT_EQ(entry, (std::vector<int>{0, 0, 0, 1, 2, 2, 2, 2, 0, 0}));

    PlaybackCursor held;
    held.currAnim = 1;
    PlaybackStep step = StepPlayback(Queue(), PlaybackMode{true, false}, true, held);
    EXPECT_FALSE(step.played);
    PlaybackPose pose;
    EXPECT_FALSE(SamplePose(Queue(), held, false, pose));
    EXPECT_FALSE(SamplePose(Queue(), held, true, pose));
}

TEST_F(PlaybackCoreTest, QueueFiguresFollowTheEntries) {
    Entry(4, 7, 2, true);
    Entry(2, 3, 1, false);
    Entry(3, 1, 1, true);
    EXPECT_EQ(TotalFrames(Queue()), 4 * 2 * 7 + 2 * 3 + 3);
    EXPECT_EQ(SplineStartNode(Queue(), 0), 0);
    EXPECT_EQ(SplineStartNode(Queue(), 1), 2);
    EXPECT_EQ(SplineStartNode(Queue(), 2), 2);
    entries[1].OnPath = true;
    EXPECT_EQ(SplineStartNode(Queue(), 2), 4);
    EXPECT_EQ(SplineResolution(Queue(), 0), 4.0f + 2 * 7 * 4);
    EXPECT_EQ(SplineResolution(Queue(), 5), 0.0f);
}

TEST_F(PlaybackCoreTest, RetimedKeysLastTheirDurationsAndTheQueueFiguresFollow) {
    Entry(3, 4, 2, true);
    KeyTiming slow, quick;
    slow.duration = 2.0f;   // 8 in-betweens
    quick.duration = 0.5f;  // 2
    clips[0]->SetTiming(0, slow);
    clips[0]->SetTiming(1, quick);
    EXPECT_EQ(TotalFrames(Queue()), 2 * (8 + 2 + 4));
    EXPECT_EQ(SplineResolution(Queue(), 0), 3.0f + 2 * (8 + 2 + 4));
    QueuePlayback smooth(Queue(), PlaybackMode{true, false});
    QueuePlayback stepped(Queue(), PlaybackMode{true, true});
    std::vector<float> factors;
    std::vector<int> frames;
    for (int s = 0; s < 8 + 3 + 5; ++s) {
        smooth.Step();
        stepped.Step();
        factors.push_back(smooth.pose().lerpFact);
        frames.push_back(stepped.pose().frame);
    }
    EXPECT_EQ(factors, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f,  // key 0
                                           0.0f, 0.5f, 1.0f,                                       // key 1
                                           0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));                       // key 2
    // Stepped switches at half of each segment's own count.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0}));
}

TEST_F(PlaybackCoreTest, EasedKeysShapeRotationAndRootByTheSameFactor) {
    Entry(2, 4);
    struct Case {
        EaseKind ease;
        std::vector<float> spineX;  // after steps 1 to 4: counter 1 to 4 of segment 0 -> 1
    };
    const Case cases[] = {
        {EaseKind::Linear, {0.25f, 0.5f, 0.75f, 1.0f}},
        {EaseKind::Hold, {0.0f, 0.0f, 0.0f, 1.0f}},
        {EaseKind::BounceOut, {0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
        {EaseKind::BackIn, {-0.06413656f, -0.08769750f, 0.18259031f, 1.0f}},
    };
    for (const Case& c : cases) {
        KeyTiming t;
        t.ease = c.ease;
        clips[0]->SetTiming(0, t);
        QueuePlayback play(Queue(), PlaybackMode{true, false});
        for (size_t s = 0; s < c.spineX.size(); ++s) {
            play.Step();
            EXPECT_NEAR(play.pose().spinePos.x, c.spineX[s], 1e-6f) << EaseName(c.ease) << " step " << s;
            // Every bone turns 10 degrees between the keys: the same eased share of it.
            // (linear keeps today's normalised blend, 0.002 degrees off the arc here)
            EXPECT_NEAR(Angle(play.pose()), 10.0f * c.spineX[s], 2e-3f) << EaseName(c.ease) << " step " << s;
        }
    }
}

TEST_F(PlaybackCoreTest, SmoothKeysPassThroughTheirKeysOnACurve) {
    Entry(4, 4);
    // The spine rises 0, 1, 2, 3 in x; make key 2 jump so the curve must bend towards it.
    clips[0]->PosFramesList[2].y = 4.0f;
    KeyTiming smooth;
    smooth.ease = EaseKind::Smooth;
    for (int k = 0; k < 4; ++k) clips[0]->SetTiming(k, smooth);
    QueuePlayback play(Queue(), PlaybackMode{true, false});
    play.SeekToStep(4);  // the end of segment 0 -> 1: exactly key 1
    EXPECT_TRUE(VecNear(play.pose().spinePos, engine::Vec3(1, 0, 0), 1e-6f));
    for (int s = 0; s < 3; ++s) play.Step();  // counter 0, 1, 2 of key 1 -> 2: halfway
    const engine::Vec3 mid = play.pose().spinePos;
    EXPECT_NEAR(mid.x, 1.5f, 1e-5f);
    // A straight blend gives y = 2 at the half; Catmull-Rom weights the neighbours as well.
    EXPECT_NEAR(mid.y, CatmullRom(engine::Vec3(0), engine::Vec3(0), engine::Vec3(0, 4, 0), engine::Vec3(0), 0.5f).y, 1e-5f);
    EXPECT_NE(mid.y, 2.0f);
}

// A fingerprint of every pose a mixed queue shows, smooth and stepped, taken from the playback of
// clips without timing: a clip of defaults must keep playing exactly as it always has.
TEST_F(PlaybackCoreTest, ClipOfDefaultsPlaysBitForBitAsBefore) {
    Entry(4, 7, 2, true);
    Entry(1, 3);
    Entry(3, 2, 1, true);
    Entry(5, 0);
    const auto hash = [](uint64_t h, const void* data, size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
        return h;
    };
    struct Case {
        const char* name;
        bool stepped;
        uint64_t expected;
    };
    const Case cases[] = {{"smooth", false, 0xe34ecb90662ab1fbull}, {"stepped", true, 0x7b1a3b24b6fb4ec7ull}};
    for (const Case& k : cases) {
        QueuePlayback play(Queue(), PlaybackMode{false, k.stepped});
        uint64_t h = 1469598103934665603ull;
        for (int s = 0; s < 2 * TotalFrames(Queue()); ++s) {
            play.Step();
            h = hash(h, play.pose().rots.data(), sizeof(BoneRots));
            h = hash(h, &play.pose().spinePos, sizeof(engine::Vec3));
            h = hash(h, &play.lastStep().pathPoint, sizeof(int));
        }
        EXPECT_EQ(h, k.expected) << k.name << std::hex << " 0x" << h;
    }
}

// The controller plays through the core: a recording's steps (Play with the flag off) leave the
// bones exactly where the headless playback of the same queue puts them.
class PlaybackCoreControllerTest : public ZendraTest {};

TEST_F(PlaybackCoreControllerTest, HeadlessPlaybackMatchesTheControllerBitForBit) {
    AnimsController* c = AddCharacter();
    SetQueue(c, {AddClip("A", 3), AddClip("B", 1), AddClip("C", 4)});
    c->AnimStructs[0].CyclesCount = 2;
    c->AnimStructs[0].OnPath = true;
    c->AnimStructs[1].InbetwCount = 2;
    c->AnimStructs[2].InbetwCount = 5;
    SM::AnimsPaths[0].PathNodePoses = {engine::Vec3(0, 0, 0), engine::Vec3(1, 0, 1), engine::Vec3(2, 0, 0)};
    SM::AnimsPaths[0].RotsY = {0.0f, 30.0f, 60.0f};
    for (bool stepped : {false, true}) {
        TimelineClass::SteppedMode = stepped;
        TimelineClass::SingleAnimation = false;
        c->inbetwNum = 0.0f;
        c->SelectAnimation(0);
        QueuePlayback play(c->Queue(), PlaybackMode{false, stepped});
        int total = c->TotalFrames();
        ASSERT_EQ(total, TotalFrames(c->Queue()));
        for (int s = 0; s < 2 * total; ++s) {
            c->Play();
            play.Step();
            ASSERT_EQ(c->currAnim, play.cursor().currAnim) << s;
            ASSERT_EQ(c->smoothCurrPoint, play.cursor().smoothCurrPoint) << s;
            for (size_t i = 0; i < c->bones.size(); ++i)
                ASSERT_EQ(c->bones[i]->localRotation, play.pose().rots[i]) << "step " << s << " bone " << i;
            ASSERT_EQ(c->bones[0]->localPosition, play.pose().spinePos) << s;
        }
    }
}

TEST_F(PlaybackCoreControllerTest, QueueWithAMissingClipPlaysPastIt) {
    // A scene whose clip file is gone keeps an entry with an empty clip in the queue.
    AnimsController* c = AddCharacter();
    SetQueue(c, {AddClip("A", 2), Anims::Append("gone"), AddClip("B", 2)});
    for (AnimStruct& e : c->AnimStructs) e.InbetwCount = 1;
    c->SelectAnimation(0);
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    TimelineClass::SingleAnimation = false;
    std::vector<int> entries;
    engine::World::Frame(0.0f);  // starts the components
    for (int s = 0; s < 12; ++s) {
        engine::World::FixedStep();
        if (entries.empty() || entries.back() != c->currAnim) entries.push_back(c->currAnim);
    }
    EXPECT_EQ(entries, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
}  // namespace zendra::test
