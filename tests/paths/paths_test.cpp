// Path records, the quadratic curve, motion along it, and the handles' bookkeeping.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "animation/TimelineClass.h"
#include "core/GameEventManager.h"
#include "engine/Collider.h"
#include "engine/World.h"
#include "paths/PathNode.h"
#include "paths/QuadBezier.h"
#include "tests/animation/AnimTestRig.h"

namespace zendra::test {
namespace {

// Checks how queue entries, path nodes and yaws stay in step, mostly without any finger input:
// handles are moved through their transforms and the controller is then told to write the record.
// The entries of a character share one node list, in which a standing entry uses one node and a
// path entry three, the last being the start of the next entry. Yaws are stored per entry instead.
// SelectAnimation brings the character and its handles to the chosen entry, so the tests select
// first and then edit or compare. The playback tests fill the record by hand and advance the world
// in fixed steps.
PathController* Path(AnimsController* c) { return static_cast<PathController*>(c->PathCtrlr); }

class PathsTest : public ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        c = AddCharacter();
    }
    // A reference to the live record: tests that compare before and after copy it into a vector
    // first.
    const std::vector<engine::Vec3>& Nodes() const { return SM::AnimsPaths[0].PathNodePoses; }
    // Queue of three clips, entries on path as given, built through the queue operations.
    void BuildQueue(std::vector<bool> onPath) {
        // Starts from an empty queue and an empty record, so that node counts depend on onPath
        // alone.
        SetQueue(c, {});
        SM::AnimsPaths[0].ClearPath();
        for (size_t k = 0; k < onPath.size(); ++k) {
            AddClip("clip" + std::to_string(k), 2);
            SM::AddAnimation("clip" + std::to_string(k));
        }
        // Entries are added standing, then the marked ones are toggled once, in queue order. The
        // list ends with 1 node plus 2 for each path entry: {true, false, true} gives 1 + 2 + 0 +
        // 2 = 5.
        for (size_t k = 0; k < onPath.size(); ++k)
            if (onPath[k]) SM::ChangeAnimMovMode(static_cast<int>(k));
    }
    AnimsController* c = nullptr;
};

TEST_F(PathsTest, CurvePassesThroughItsEndsAndNotItsMiddleNode) {
    engine::Vec3 p0(0, 0, 0), p1(2, 0, 2), p2(4, 0, 0);
    EXPECT_TRUE(VecNear(QuadBezier::Evaluate(p0, p1, p2, 0), p0));
    EXPECT_TRUE(VecNear(QuadBezier::Evaluate(p0, p1, p2, 1), p2));
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 2 + 0.25 * 4 = 2 and z = 0.5 * 2
    // = 1: the curve gets half as far out as the middle node.
    EXPECT_TRUE(VecNear(QuadBezier::Evaluate(p0, p1, p2, 0.5f), engine::Vec3(2, 0, 1)));
    // At t = 2 the weights are 1, -4 and 4, so x = -4 * 2 + 4 * 4 = 8 and z = -4 * 2 = -8.
    EXPECT_TRUE(VecNear(QuadBezier::Evaluate(p0, p1, p2, 2), engine::Vec3(8, 0, -8)));  // not clamped
}

TEST_F(PathsTest, OneStandingEntryHasOneNodeAndOneYawAndStandsThere) {
    c->gameObject()->transform().SetPosition(engine::Vec3(1, 0, 2));
    c->gameObject()->transform().SetEulerAngles(engine::Vec3(0, 30, 0));
    // Queued after the character was placed, because node 0 takes over the place where the
    // character stands at that moment.
    BuildQueue({false});
    ASSERT_EQ(Nodes().size(), 1u);
    ASSERT_EQ(SM::AnimsPaths[0].RotsY.size(), 1u);
    SM::AnimsPaths[0].RotsY[0] = 75;
    // Moved far off so that the next check passes only if selecting the entry really puts the
    // character back on node 0.
    c->gameObject()->transform().SetPosition(engine::Vec3(9, 9, 9));
    c->SelectAnimation(0);
    EXPECT_TRUE(VecNear(c->gameObject()->transform().position(), engine::Vec3(1, 0, 2)));
    EXPECT_NEAR(c->gameObject()->transform().eulerAngles().y, 75.0f, 1e-3f);
    EXPECT_TRUE(c->PosCtrlr->IsActive);
    EXPECT_FALSE(c->PathCtrlr->IsActive);
}

TEST_F(PathsTest, EntriesShareNodesAndTogglingKeepsThemInStep) {
    BuildQueue({true, false, true});
    EXPECT_EQ(Nodes().size(), 5u);
    // The start index is twice the number of path entries before the one asked for: 0 for A, 2 for
    // B, and still 2 for C, since the standing B adds no nodes.
    EXPECT_EQ(SM::GetSplineStartPosInd(0, 0), 0);
    EXPECT_EQ(SM::GetSplineStartPosInd(0, 1), 2);
    EXPECT_EQ(SM::GetSplineStartPosInd(0, 2), 2);

    // B onto a path: two nodes at 3 and 4; C now runs 4-5-6.
    std::vector<engine::Vec3> before = Nodes();
    // The return value is the new state: true once the entry is on a path, false once it stands
    // again.
    EXPECT_TRUE(SM::ChangeAnimMovMode(1));
    ASSERT_EQ(Nodes().size(), 7u);
    EXPECT_EQ(SM::GetSplineStartPosInd(0, 2), 4);
    EXPECT_TRUE(VecNear(Nodes()[5], before[3]));
    EXPECT_TRUE(VecNear(Nodes()[6], before[4]));

    // A off its path again: nodes 2 and 1 go; the others keep theirs and start from node 0.
    std::vector<engine::Vec3> mid = Nodes();
    EXPECT_FALSE(SM::ChangeAnimMovMode(0));
    ASSERT_EQ(Nodes().size(), 5u);
    // With nodes 1 and 2 gone, the old node 3 moves down to index 1.
    EXPECT_TRUE(VecNear(Nodes()[1], mid[3]));
    EXPECT_EQ(SM::GetSplineStartPosInd(0, 1), 0);
}

TEST_F(PathsTest, NewPathNodesLieAheadOfTheCharacterAlongWorldZ) {
    c->gameObject()->transform().SetPosition(engine::Vec3(3, 0, 1));
    BuildQueue({true});
    ASSERT_EQ(Nodes().size(), 3u);
    // The two new nodes follow at 1 and 2 units in z from the start at z = 1, while x and y stay
    // those of the character.
    EXPECT_TRUE(VecNear(Nodes()[1], engine::Vec3(3, 0, 2)));
    EXPECT_TRUE(VecNear(Nodes()[2], engine::Vec3(3, 0, 3)));
    EXPECT_TRUE(VecNear(c->gameObject()->transform().position(), engine::Vec3(3, 0, 1)));
    EXPECT_TRUE(c->PathCtrlr->IsActive);
}

TEST_F(PathsTest, MovingAnEntrysEndHandleMovesWhereTheNextEntryStarts) {
    BuildQueue({true, false});
    c->SelectAnimation(0);
    PathNode* end = Path(c)->PathNodes[2];
    end->transform()->SetPosition(engine::Vec3(5, 0, 5));
    // Moving the handle's transform does not count as a drag, so UpdatePath is called to carry the
    // positions over into the record. Node 2 ends entry 0 and starts entry 1, which is why entry 1
    // then stands at (5, 0, 5).
    Path(c)->UpdatePath(true);
    EXPECT_TRUE(VecNear(Nodes()[2], engine::Vec3(5, 0, 5)));
    c->SelectAnimation(1);
    EXPECT_TRUE(VecNear(c->gameObject()->transform().position(), engine::Vec3(5, 0, 5)));
}

TEST_F(PathsTest, PlayingThirtyTwoStepsWalksTheCurveFromItsStart) {
    // 4 key frames, 1 cycle, 7 in-betweens: W = 32; counter value 16 stands at B(15/32).
    SetQueue(c, {AddClip("walk", 4)});
    // Set directly instead of through ChangeAnimMovMode, so the three nodes must be supplied by
    // hand too, before SelectAnimation reads them.
    c->AnimStructs[0].OnPath = true;
    AnimsPath& p = SM::AnimsPaths[0];
    p.PathNodePoses = {engine::Vec3(0, 0, 0), engine::Vec3(4, 0, 4), engine::Vec3(8, 0, 0)};
    c->SelectAnimation(0);
    // 4 key frames times 8 steps each (the frame and its 7 in-betweens) times 1 cycle makes 32.
    EXPECT_EQ(c->smoothSplineResolution, 32.0f);
    EXPECT_TRUE(VecNear(c->gameObject()->transform().position(), engine::Vec3(0, 0, 0)));
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    engine::World::Frame(0.0f);
    for (int i = 0; i < 17; ++i) engine::World::FixedStep();  // counters 0 .. 16
    engine::Vec3 expected = QuadBezier::Evaluate(p.PathNodePoses[0], p.PathNodePoses[1], p.PathNodePoses[2], 15.0f / 32);
    EXPECT_TRUE(VecNear(c->gameObject()->transform().position(), expected));
    // The character faces the next sample on the curve. Here it stands at about (3.75, 0, 1.99)
    // and looks towards (4, 0, 2).
    engine::Vec3 ahead = QuadBezier::Evaluate(p.PathNodePoses[0], p.PathNodePoses[1], p.PathNodePoses[2], 16.0f / 32);
    EXPECT_TRUE(VecNear(c->gameObject()->transform().forward(), glm::normalize(ahead - expected)));
}

TEST_F(PathsTest, SteppedPlayStaysOnTheStartNode) {
    SetQueue(c, {AddClip("walk", 4)});
    c->AnimStructs[0].OnPath = true;
    SM::AnimsPaths[0].PathNodePoses = {engine::Vec3(1, 0, 0), engine::Vec3(4, 0, 4), engine::Vec3(8, 0, 0)};
    c->SelectAnimation(0);
    // SteppedMode keeps the value it has after SetUp, unlike in the test before, which switches it
    // off.
    TimelineClass::Play = true;
    engine::World::Frame(0.0f);
    for (int i = 0; i < 20; ++i) engine::World::FixedStep();
    EXPECT_TRUE(VecNear(c->gameObject()->transform().position(), engine::Vec3(1, 0, 0)));
}

TEST_F(PathsTest, NewPathControllerIsAStraightLineOfHiddenHandles) {
    PathController* pc = Path(c);
    ASSERT_EQ(pc->PathNodes.size(), 3u);
    EXPECT_TRUE(VecNear(pc->PathNodes[1]->transform()->position(), engine::Vec3(0, 3, 2)));
    EXPECT_EQ(pc->PathNodes[2]->gameObject()->name, "Node_2");
    ASSERT_EQ(pc->points.size(), 12u);
    for (auto* m : pc->points) {
        EXPECT_NEAR(m->transform().position().x, 0.0f, 1e-5f);
        EXPECT_NEAR(m->transform().position().y, 3.0f, 1e-5f);
    }
    // The nodes lie evenly on a line, so marker k sits at k/12 of its 4 units. The last one, at
    // 11/12, stops short of the end node.
    EXPECT_TRUE(VecNear(pc->points[11]->transform().position(), engine::Vec3(0, 3, 4.0f * 11 / 12)));
    EXPECT_EQ(pc->points[3]->name, "p_3");
    EXPECT_FALSE(pc->PathNodes[0]->gameObject()->GetComponent<engine::Collider>()->enabled());
}

TEST_F(PathsTest, HandlesShowOnlyInPathEditingWithTheMatchingSetAndNothingPlaying) {
    BuildQueue({true, false});
    // An enabled collider stands for a shown handle here.
    auto nodeShown = [&] { return Path(c)->PathNodes[0]->gameObject()->GetComponent<engine::Collider>()->enabled(); };
    c->SelectAnimation(0);
    EXPECT_FALSE(nodeShown());  // animation editing
    SM::EditMode = EditModes::PathsEdit;
    // Assigning EditMode or Play changes no handle by itself; ShowPathsCtrls applies the new
    // state.
    SM::ShowPathsCtrls();
    EXPECT_TRUE(nodeShown());
    TimelineClass::Play = true;
    SM::ShowPathsCtrls();
    EXPECT_FALSE(nodeShown());
    TimelineClass::Play = false;
    GameEventManager::TriggerShowPaths(0);
    EXPECT_FALSE(nodeShown());
    c->SelectAnimation(1);  // standing entry: the other set
    EXPECT_FALSE(nodeShown());
    EXPECT_TRUE(c->PosCtrlr->IsActive);
}

TEST_F(PathsTest, PositionAndRotationHandlesWriteTheCurrentEntry) {
    BuildQueue({false, false});
    c->SelectAnimation(1);
    c->PosCtrlr->transform()->SetPosition(engine::Vec3(6, 0, 1));
    // Called by hand because the handle was moved without a drag. It writes the shared node and
    // takes the character along.
    static_cast<CharPosCtrlr*>(c->PosCtrlr)->PositionChanged();
    EXPECT_TRUE(VecNear(Nodes()[0], engine::Vec3(6, 0, 1)));  // both standing entries share node 0
    EXPECT_TRUE(VecNear(c->gameObject()->transform().position(), engine::Vec3(6, 0, 1)));
    c->PosCtrlr->transform()->SetEulerAngles(engine::Vec3(0, -40, 0));
    static_cast<CharPosCtrlr*>(c->PosCtrlr)->RotationChanged();
    // The yaw is stored signed, as -40 and not as 320, and the other entry keeps its own although
    // both share the node.
    EXPECT_NEAR(SM::AnimsPaths[0].RotsY[1], -40.0f, 1e-3f);
    EXPECT_NEAR(SM::AnimsPaths[0].RotsY[0], 0.0f, 1e-3f);
    EXPECT_TRUE(VecNear(c->PosCtrlr->transform()->position(), engine::Vec3(6, 0, 1)));
}

TEST_F(PathsTest, RemovingTheLastPathEntryDropsItsYawAndNodes) {
    BuildQueue({false, true});
    ASSERT_EQ(Nodes().size(), 3u);
    // The path entry takes its two nodes with it; node 0 stays because the standing entry still
    // uses it.
    SM::RemoveLastAnim();
    EXPECT_EQ(Nodes().size(), 1u);
    EXPECT_EQ(SM::AnimsPaths[0].RotsY.size(), 1u);
    EXPECT_EQ(c->AnimStructs.size(), 1u);
}

TEST_F(PathsTest, PathRecordIsAddedOnlyForTheNewestCharacter) {
    size_t n = SM::AnimsPaths.size();
    SM::AddPathStructForCharacter(0);
    EXPECT_EQ(SM::AnimsPaths.size(), n + 1);  // character 0 is the newest of one
    AddCharacter();
    // Counted again, so that whatever AddCharacter added itself does not affect the comparison.
    // Character 1 is now the newest, so the call for 0 adds nothing.
    n = SM::AnimsPaths.size();
    SM::AddPathStructForCharacter(0);
    EXPECT_EQ(SM::AnimsPaths.size(), n);
}

}  // namespace
}  // namespace zendra::test
