// The editing side of the animation controller: showing, stepping, inserting, deleting and
// storing key frames, the shared undo, and the queue operations it owns.

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "TestSupport.h"
#include "animation/TimelineClass.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "engine/Log.h"
#include "ui/Panels.h"

namespace zendra::test {
namespace {

using GEM = GameEventManager;

// Frame events carry numbers that start at 1, while currFrameInd starts at 0, so index 3 is
// reported as frame 4. The two lists keep the reported values in order, which lets a test check
// the latest one or whether an event came at all.
class AnimsControllerTest : public ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        // The handlers capture this, so they must not be called once the fixture is gone.
        GEM::FrameChanged += [this](int n) { frameChanged.push_back(n); };
        GEM::FramesCountChanged += [this](int n) { countChanged.push_back(n); };
    }
    // Each call adds one more character, so the first has AnimCtrlrID 0 and the second 1. Tests
    // rely on that order when they pass an id or set SM::ActiveAnimController.
    AnimsController* CharWithClip(int frames, const std::string& name) {
        AnimsController* c = AddCharacter();
        SetQueue(c, {AddClip(name, frames)});
        return c;
    }
    std::vector<int> frameChanged;
    std::vector<int> countChanged;
};

TEST_F(AnimsControllerTest, FindsItsNineteenBonesByPath) {
    AnimsController* c = AddCharacter();
    for (size_t i = 0; i < c->bones.size(); ++i) ASSERT_NE(c->bones[i], nullptr) << i;
    EXPECT_EQ(c->TailBone2()->gameObject()->name, "tail02");
    EXPECT_EQ(c->AnimCtrlrID, 0);
    EXPECT_EQ(AddCharacter()->AnimCtrlrID, 1);
}

// Each character wraps by its own frame count. From index 0 a step of -1 gives 3 in the clip of
// four and 1 in the clip of two, and the step of +1 brings both back to 0.
TEST_F(AnimsControllerTest, SteppingWrapsAndMovesEveryCharacterWithinItsOwnClip) {
    AnimsController* a = CharWithClip(4, "A");
    AnimsController* b = CharWithClip(2, "B");
    GEM::TriggerChangeFrame(-1);
    EXPECT_EQ(a->currFrameInd, 3);
    EXPECT_EQ(b->currFrameInd, 1);
    EXPECT_EQ(ShownFixtureFrame(a), 3);
    EXPECT_EQ(ShownFixtureFrame(b), 1);
    EXPECT_EQ(frameChanged.back(), 4);  // only the active character reports
    GEM::TriggerChangeFrame(1);
    EXPECT_EQ(a->currFrameInd, 0);
    EXPECT_EQ(b->currFrameInd, 0);
}

TEST_F(AnimsControllerTest, GoToFrameMovesOthersOnlyWhenTheirClipIsLongEnough) {
    AnimsController* a = CharWithClip(12, "A");
    AnimsController* b = CharWithClip(10, "B");
    // Index 3 is neither the start nor the last frame of b's clip, so a reset to 0 or a clamp to 9
    // would both show up when frame 12 is asked for.
    b->currFrameInd = 3;
    GEM::TriggerGoToFrame(12);
    EXPECT_EQ(a->currFrameInd, 11);
    EXPECT_EQ(b->currFrameInd, 3);
    EXPECT_EQ(frameChanged.back(), 12);
    GEM::TriggerGoToFrame(5);
    EXPECT_EQ(b->currFrameInd, 4);
}

// The blend goes in at index 1, halfway between fixture frames 0 and 1, and the old frame 1 moves
// up to index 2.
TEST_F(AnimsControllerTest, PlusFrameInsertsTheInBetweenAfterTheCurrentFrame) {
    AnimsController* a = CharWithClip(3, "A");
    a->SetPoseToIntFrame(0);
    GEM::TriggerPlusFrame(1);
    AnimClass* clip = a->CurrClip();
    ASSERT_EQ(clip->FramesCount(), 4);
    EXPECT_TRUE(HalfWayBetweenFixtureFrames(clip->RotsFramesList[1], clip->PosFramesList[1], 0, 1));
    EXPECT_EQ(a->currFrameInd, 1);  // ChangeFrame(1) moved onto the new frame
    EXPECT_FALSE(clip->IsSaved);
    EXPECT_EQ(countChanged.back(), 4);  // the frame buttons follow this count
}

// The clip is treated as a loop. Frame number 3 is index 2 and has nothing after it, so its
// in-between is made with frame 0 and stored at index 3.
TEST_F(AnimsControllerTest, PlusFrameOnTheLastFrameAppendsTheBlendWithTheFirst) {
    AnimsController* a = CharWithClip(3, "A");
    GEM::TriggerGoToFrame(3);
    GEM::TriggerPlusFrame(1);
    AnimClass* clip = a->CurrClip();
    ASSERT_EQ(clip->FramesCount(), 4);
    EXPECT_TRUE(HalfWayBetweenFixtureFrames(clip->RotsFramesList[3], clip->PosFramesList[3], 2, 0));
    EXPECT_EQ(a->currFrameInd, 3);
}

// With a single frame the following frame is the same one, so the blend equals the pose itself.
// Bone 4 stands in for the whole pose here.
TEST_F(AnimsControllerTest, PlusFrameOnAOneFrameClipCopiesTheUnchangedPose) {
    AnimsController* a = CharWithClip(1, "A");
    a->SetPoseToIntFrame(0);
    GEM::TriggerPlusFrame(1);
    AnimClass* clip = a->CurrClip();
    ASSERT_EQ(clip->FramesCount(), 2);
    EXPECT_TRUE(QuatNear(clip->RotsFramesList[1][4], clip->RotsFramesList[0][4]));
    EXPECT_EQ(a->currFrameInd, 1);
}

TEST_F(AnimsControllerTest, PlusFrameIsRefusedAtSixtyFourFrames) {
    AnimsController* a = CharWithClip(64, "A");
    // Setting up the clip may already have raised count events, so the size is noted here and only
    // events from the refused insert would change it.
    const size_t before = countChanged.size();
    GEM::TriggerPlusFrame(1);
    EXPECT_EQ(a->CurrAnimFramesCount(), 64);
    EXPECT_EQ(countChanged.size(), before);
}

TEST_F(AnimsControllerTest, OnlyTheActiveCharacterAddsAFrame) {
    AnimsController* a = CharWithClip(2, "A");
    AnimsController* b = CharWithClip(2, "B");
    // The active character is chosen here and not by the event's argument: the other tests send
    // the same 1 while character 0 is active.
    SM::ActiveAnimController = 1;
    GEM::TriggerPlusFrame(1);
    EXPECT_EQ(a->CurrAnimFramesCount(), 2);
    EXPECT_EQ(b->CurrAnimFramesCount(), 3);
}

// ShownFixtureFrame tells frames apart by their pose, so it can differ from currFrameInd. Deleting
// index 3 of 0, 1, 2, 3 leaves index 2 showing fixture frame 2. Deleting index 1 of 0, 1, 2 then
// leaves 0 and 2, so index 1 shows fixture frame 2.
TEST_F(AnimsControllerTest, DeletingShowsTheNeighbourUnderTheRightNumber) {
    AnimsController* a = CharWithClip(4, "A");
    // Last frame: the frame before it is shown.
    GEM::TriggerGoToFrame(4);
    GEM::TriggerDeleteFrame(1);
    EXPECT_EQ(a->CurrAnimFramesCount(), 3);
    EXPECT_EQ(a->currFrameInd, 2);
    EXPECT_EQ(ShownFixtureFrame(a), 2);
    // Middle frame: the one that followed takes its number.
    GEM::TriggerGoToFrame(2);
    GEM::TriggerDeleteFrame(1);
    EXPECT_EQ(a->currFrameInd, 1);
    EXPECT_EQ(ShownFixtureFrame(a), 2);
    EXPECT_EQ(frameChanged.back(), 2);
    EXPECT_EQ(countChanged.back(), 2);
    EXPECT_FALSE(a->CurrClip()->IsSaved);
}

TEST_F(AnimsControllerTest, TransformationEndedStoresThePoseOfItsOwnCharacterOnly) {
    AnimsController* a = CharWithClip(2, "A");
    AnimsController* b = CharWithClip(2, "B");
    // Both clips are marked saved first, so that a cleared flag shows which one was written to.
    a->CurrClip()->IsSaved = true;
    b->CurrClip()->IsSaved = true;
    b->bones[6]->localRotation = engine::QuatFromEuler(engine::Vec3(0, 0, 70));
    b->bones[0]->localPosition = engine::Vec3(0, 2, 0);
    // Here the first argument is the id of the character that was moved. Character 1 stores its
    // pose although it was never made the active one.
    GEM::TriggerTransformationEnded(1, nullptr);
    EXPECT_TRUE(QuatNear(b->CurrClip()->RotsFramesList[0][6], b->bones[6]->localRotation));
    EXPECT_TRUE(VecNear(b->CurrClip()->PosFramesList[0], engine::Vec3(0, 2, 0)));
    EXPECT_FALSE(b->CurrClip()->IsSaved);
    EXPECT_TRUE(a->CurrClip()->IsSaved);
    EXPECT_TRUE(EditorDocument::Unsaved());
}

// There is one snapshot for all characters. It is taken from a with bone 3 at 15 degrees, and a is
// then turned to 80. Undo with b active puts the 15 degrees on b's bone and into b's stored frame,
// while a stays at 80.
TEST_F(AnimsControllerTest, UndoAppliesTheLastSnapshotToTheActiveCharacterWhoeverTookIt) {
    AnimsController* a = CharWithClip(2, "A");
    AnimsController* b = CharWithClip(2, "B");
    engine::Quat before = engine::QuatFromEuler(engine::Vec3(0, 15, 0));
    a->bones[3]->localRotation = before;
    GEM::TriggerTransformationStarted(0, nullptr);
    a->bones[3]->localRotation = engine::QuatFromEuler(engine::Vec3(0, 80, 0));
    SM::ActiveAnimController = 1;
    GEM::TriggerUnDo(1);
    EXPECT_TRUE(QuatNear(b->bones[3]->localRotation, before));
    EXPECT_TRUE(QuatNear(b->CurrClip()->RotsFramesList[0][3], before));
    EXPECT_FALSE(QuatNear(a->bones[3]->localRotation, before));
}

TEST_F(AnimsControllerTest, UndoBeforeAnySnapshotChangesNothing) {
    AnimsController* a = CharWithClip(2, "A");
    engine::Quat pose = engine::QuatFromEuler(engine::Vec3(0, 33, 0));
    a->bones[2]->localRotation = pose;
    GEM::TriggerUnDo(1);
    EXPECT_TRUE(QuatNear(a->bones[2]->localRotation, pose));
}

TEST_F(AnimsControllerTest, CharactersSharingAClipSeeEachOthersEdits) {
    AnimsController* a = AddCharacter();
    AnimsController* b = AddCharacter();
    int id = AddClip("shared", 3);
    SetQueue(a, {id});
    SetQueue(b, {id});
    a->bones[7]->localRotation = engine::QuatFromEuler(engine::Vec3(0, 0, 50));
    GEM::TriggerTransformationEnded(0, nullptr);
    // The frames belong to the clip and not to the character, so loading frame 0 into b's bones
    // brings in the rotation that a stored.
    b->SetPoseToIntFrame(0);
    EXPECT_TRUE(QuatNear(b->bones[7]->localRotation, a->bones[7]->localRotation));
}

// After a's delete the clip has two frames, and b's index 2 lies past its end. b's delete must
// first come back inside the clip: it removes index 1, leaving only frame 0 for b to stand on.
TEST_F(AnimsControllerTest, DeletingOnASharedClipShortenedByAnotherCharacterStaysInside) {
    AnimsController* a = AddCharacter();
    AnimsController* b = AddCharacter();
    int id = AddClip("shared", 3);
    SetQueue(a, {id});
    SetQueue(b, {id});
    GEM::TriggerGoToFrame(3);
    GEM::TriggerDeleteFrame(1);  // a deletes the last frame; b still stands on index 2
    ASSERT_EQ(b->currFrameInd, 2);
    SM::ActiveAnimController = 1;
    GEM::TriggerDeleteFrame(1);
    EXPECT_EQ(Anims::At(id)->FramesCount(), 1);
    // Positions are kept in a list of their own, which must shrink together with the rotations.
    EXPECT_EQ(Anims::At(id)->PosFramesList.size(), 1u);
    EXPECT_EQ(b->currFrameInd, 0);
    EXPECT_EQ(ShownFixtureFrame(b), 0);
}

TEST_F(AnimsControllerTest, SelectAnimationStartsTheEntryAndRefusesMissingOnes) {
    AnimsController* a = AddCharacter();
    SetQueue(a, {AddClip("A", 3), AddClip("B", 1)});
    a->currFrameInd = 2;
    a->SelectAnimation(1);
    EXPECT_EQ(a->currentAnim(), 1);
    EXPECT_EQ(a->currFrameInd, 0);
    EXPECT_EQ(a->nextFrameInd, 0);  // a one-frame clip has no next frame
    EXPECT_EQ(a->prevAmin, 1);
    EXPECT_TRUE(a->wasPlay);
    // The queue has entries 0 and 1, so 5 is refused: the current entry stays and the log gets a
    // line, compared letter for letter.
    a->SelectAnimation(5);
    EXPECT_EQ(a->currentAnim(), 1);
    EXPECT_EQ(engine::Log::Tail().back(), "!!! can Not go to animation ind 5 couse AnimStructs.Count = 2");
}

TEST_F(AnimsControllerTest, AddAndReplaceLookClipsUpByNameBeforeReadingFiles) {
    AnimsController* a = CharWithClip(2, "A");
    int b = AddClip("B", 3);
    // B is already in the library, so the queue gains an entry with the existing id and the
    // library stays at two clips. The new entry also becomes the current one.
    a->AddAnimation("B");
    EXPECT_EQ(a->AnimStructs.size(), 2u);
    EXPECT_EQ(a->AnimStructs[1].AnimId, b);
    EXPECT_EQ(a->currentAnim(), 1);
    EXPECT_EQ(Anims::Count(), 2);

    QueueEvents grid;
    // The replacement changes the clip id of the current queue entry from 1 to 2. The queue keeps
    // its length, and B stays in the library.
    a->ReplaceCurrentAnimation("C");  // not in memory: appended and read (missing file)
    EXPECT_EQ(Anims::Count(), 3);
    EXPECT_EQ(a->AnimStructs[1].AnimId, 2);
    EXPECT_EQ(grid.calls.back(), "rename C");
}

}  // namespace
}  // namespace zendra::test

namespace zendra::test {
namespace {

// Two undo steps result: the easing of key 0 and the merged drag of key 1. The first undo takes
// the duration from 2.5 straight back to 1.0, not to 2.0, and leaves key 0 alone. The second
// restores key 0, and two redos bring both back.
TEST_F(AnimsControllerTest, KeyTimingChangesAreUndoneOneByOneAndADragAsOne) {
    AnimsController* c = CharWithClip(3, "walk");
    AnimClass* clip = c->CurrClip();
    ASSERT_NE(clip, nullptr);
    clip->IsSaved = true;
    KeyTiming bounce;
    bounce.ease = EaseKind::BounceOut;
    ASSERT_TRUE(c->SetKeyTiming(0, bounce));
    EXPECT_FALSE(clip->IsSaved);
    EXPECT_FALSE(c->SetKeyTiming(0, bounce));  // nothing changed: no step
    // A drag: three changes of one key's duration, merged into one step.
    for (float d : {1.5f, 2.0f, 2.5f}) {
        KeyTiming t = clip->Timing(1);
        t.duration = d;
        ASSERT_TRUE(c->SetKeyTiming(1, t, true));
    }
    KeyTiming tooLong = clip->Timing(1);
    tooLong.duration = 40.0f;
    // Keys run from 0 to 2 here. The refused call must add no undo step either, or the next undo
    // would not reach the drag.
    EXPECT_FALSE(c->SetKeyTiming(5, tooLong));  // no such key
    ASSERT_TRUE(EditorDocument::Undo());
    EXPECT_EQ(clip->Timing(1).duration, 1.0f);
    EXPECT_EQ(clip->Timing(0).ease, EaseKind::BounceOut);
    ASSERT_TRUE(EditorDocument::Undo());
    EXPECT_TRUE(clip->Timing(0).IsDefault());
    ASSERT_TRUE(EditorDocument::Redo());
    ASSERT_TRUE(EditorDocument::Redo());
    EXPECT_EQ(clip->Timing(1).duration, 2.5f);
    // A duration above the limit is accepted but clamped: 40 is stored as kMaxDuration.
    ASSERT_TRUE(c->SetKeyTiming(1, tooLong));
    EXPECT_EQ(clip->Timing(1).duration, KeyTiming::kMaxDuration);
}

}  // namespace
}  // namespace zendra::test
