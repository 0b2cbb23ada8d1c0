// Copy, paste, mirror and rest pose on the active character, and the scratch bones.

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "TestSupport.h"
#include "core/GameEventManager.h"
#include "ui/MenuCtrlr.h"
#include "ui/Panels.h"

namespace zendra::test {
namespace {

// Stands in for the real menu and keeps the flag of each call in order, so a test can tell "never
// called" (empty list) from "called with false".
struct RecordingMenu : MenuCtrlr {
    std::vector<bool> posesPanel;
    void DeActivatePosesBtns(bool show) override { posesPanel.push_back(show); }
};

// Two characters, each with a queue of one two-frame clip. Tests drive them through
// GameEventManager triggers and pick the target with SM::ActiveAnimController; where a test leaves
// that alone, the edits land on a.
class PoseTest : public ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        // The triggers below reach the pose code through these subscriptions, so they must be in
        // place before a test fires one.
        SM::SubscribePoseEvents();
        menu = engine::GameObject::Create("menu")->AddComponent<RecordingMenu>();
        zendra::Panels::MenuCtrlrScript = menu;
        a = AddCharacter();
        b = AddCharacter();
        SetQueue(a, {AddClip("A", 2)});
        SetQueue(b, {AddClip("B", 2)});
    }
    // Gives each bone its own angles, so a swapped or skipped bone shows up in a comparison. With
    // seed 10, bone 2 gets (12, 18, 11) degrees. The root position is the same for any seed.
    void Pose(AnimsController* c, float seed) {
        for (size_t i = 0; i < c->bones.size(); ++i)
            c->bones[i]->localRotation = engine::QuatFromEuler(engine::Vec3(seed + i, 2 * seed - i, seed * 0.5f + 3 * i));
        c->bones[0]->localPosition = engine::Vec3(0.3f, 1.2f, -0.4f);
    }
    RecordingMenu* menu = nullptr;
    AnimsController* a = nullptr;
    AnimsController* b = nullptr;
};

// Argument 0 copies and 1 pastes. The paste has to reach both the live bones and key frame 0 of
// the target's clip, or the pose would be lost at the next sampling of that frame.
TEST_F(PoseTest, CopyOnOneCharacterPasteOnAnotherStoresItsKeyFrame) {
    Pose(a, 10);
    GameEventManager::TriggerCopyPastePose(0);
    EXPECT_TRUE(menu->posesPanel.empty());  // copy leaves the panel open

    // Switching the active character between the two triggers shows that the copied pose is not
    // tied to its source.
    SM::ActiveAnimController = 1;
    GameEventManager::TriggerCopyPastePose(1);
    for (size_t i = 0; i < a->bones.size(); ++i) {
        EXPECT_TRUE(QuatNear(b->bones[i]->localRotation, a->bones[i]->localRotation, 1e-5f)) << i;
        EXPECT_TRUE(QuatNear(b->CurrClip()->RotsFramesList[0][i], a->bones[i]->localRotation, 1e-5f)) << i;
    }
    EXPECT_TRUE(VecNear(b->bones[0]->localPosition, engine::Vec3(0.3f, 1.2f, -0.4f)));
    // Exactly one call, with false: the paste closes the panel once.
    EXPECT_EQ(menu->posesPanel, std::vector<bool>{false});
}

// The state comes from the start of the drag, and the paste adds none of its own. Bone 8 starts at
// (13, 2, 26.5), is dragged to (0, 0, 90), copied, re-posed and pasted back to (0, 0, 90); one
// undo returns it to (13, 2, 26.5).
TEST_F(PoseTest, UndoAfterPasteRestoresThePoseBeforeTheLastDrag) {
    Pose(a, 5);
    engine::Quat beforeDrag = a->bones[8]->localRotation;
    GameEventManager::TriggerTransformationStarted(0, nullptr);
    a->bones[8]->localRotation = engine::QuatFromEuler(engine::Vec3(0, 0, 90));
    GameEventManager::TriggerCopyPastePose(0);
    // Moves the live pose away from the copied one, so the paste has something to overwrite.
    Pose(a, 40);
    GameEventManager::TriggerCopyPastePose(1);
    GameEventManager::TriggerUnDo(1);
    EXPECT_TRUE(QuatNear(a->bones[8]->localRotation, beforeDrag));
}

// The mirror negates x of the root position and swaps left and right bones. Both steps are their
// own inverse, so a second run must restore the start.
TEST_F(PoseTest, MirroringTwiceGivesBackThePoseAndFlipsTheSpine) {
    Pose(a, 20);
    std::array<engine::Quat, 19> before;
    for (size_t i = 0; i < 19; ++i) before[i] = a->bones[i]->localRotation;
    GameEventManager::TriggerMirrorBones(1);
    EXPECT_TRUE(VecNear(a->bones[0]->localPosition, engine::Vec3(-0.3f, 1.2f, -0.4f)));
    // Left takes the reflected right and the other way round; props, ears and tail stay.
    engine::Quat r = before[6];
    // Reflection across the plane x = 0 keeps w and x of the quaternion and negates y and z. Bone
    // 5 takes its value from bone 6.
    EXPECT_TRUE(QuatNear(a->bones[5]->localRotation, engine::Quat(r.w, r.x, -r.y, -r.z)));
    for (int i = 13; i < 19; ++i) EXPECT_TRUE(QuatNear(a->bones[i]->localRotation, before[i]));
    EXPECT_TRUE(QuatNear(a->CurrClip()->RotsFramesList[0][5], a->bones[5]->localRotation));
    GameEventManager::TriggerMirrorBones(1);
    for (size_t i = 0; i < 19; ++i) EXPECT_TRUE(QuatNear(a->bones[i]->localRotation, before[i])) << i;
    EXPECT_TRUE(VecNear(a->bones[0]->localPosition, engine::Vec3(0.3f, 1.2f, -0.4f)));
}

// The rest pose is shared data, not the active character's own: b, at index 1, must take it on.
// Bone 9 goes from (12, -3, 28.5) to (30, 0, 0).
TEST_F(PoseTest, RestPoseUsesTheRecordedFirstCharacterPose) {
    SM::InitEulerRots.assign(19, engine::Vec3(0.0f));
    SM::InitEulerRots[9] = engine::Vec3(30, 0, 0);
    SM::InitPos = engine::Vec3(0, 0.9f, 0);
    SM::ActiveAnimController = 1;
    Pose(b, 3);
    GameEventManager::TriggerSetPoseToZero(1);
    EXPECT_TRUE(QuatNear(b->bones[9]->localRotation, engine::QuatFromEuler(engine::Vec3(30, 0, 0))));
    EXPECT_TRUE(VecNear(b->bones[0]->localPosition, engine::Vec3(0, 0.9f, 0)));
    EXPECT_TRUE(VecNear(b->CurrClip()->PosFramesList[0], engine::Vec3(0, 0.9f, 0)));
}

// No copy comes before this paste, so there is no pose to write and the bone must keep its
// rotation.
TEST_F(PoseTest, PasteWithAnEmptyBufferChangesNothing) {
    Pose(a, 7);
    engine::Quat q = a->bones[3]->localRotation;
    GameEventManager::TriggerCopyPastePose(1);
    EXPECT_TRUE(QuatNear(a->bones[3]->localRotation, q));
}

TEST_F(PoseTest, ScratchBonesAreNamedByTwoDigits) {
    // The parent has to exist before the bones are created, as they are attached to its transform.
    SM::TempTrsParent = engine::GameObject::Create("SM");
    SM::CreateBonesForNextFrame();
    // An assert rather than an expect, because the checks below index up to 18.
    ASSERT_EQ(SM::BonesForNextFrameList.size(), 19u);
    EXPECT_EQ(SM::BonesForNextFrameList[0]->gameObject()->name, "00_bfnf");
    EXPECT_EQ(SM::BonesForNextFrameList[18]->gameObject()->name, "18_bfnf");
    EXPECT_EQ(SM::BonesForNextFrameList[5]->parent(), &SM::TempTrsParent->transform());
}

}  // namespace
}  // namespace zendra::test
