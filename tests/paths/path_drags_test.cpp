// Dragging the path handles through the input router: node handles, the position handle and the
// rotation handle write the character's path record on release.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/CameraPan.h"
#include "core/GameEventManager.h"
#include "engine/Gestures.h"
#include "engine/Physics.h"
#include "paths/CharPosCtrlr.h"
#include "paths/CharRotCtrlr.h"
#include "paths/GrabPathNode.h"
#include "paths/PathController.h"
#include "paths/PathNode.h"
#include "tests/rig/PosingScene.h"

namespace zendra::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Feeds simulated finger drags into a posed scene and compares the path record before and after.
// SetUp builds the scene, selects character 0 and switches to path editing; the current entry
// starts out standing, and OnPath puts it on a path for the tests that need nodes. Most drags
// start at a screen point worked out from a handle's world position, and the results are read from
// SM::AnimsPaths as well as from the handles and the character. The half-distance test calls
// press, drag and release on the node itself, to control the finger's exact position.
class PathDrags : public ZendraTest {
protected:
    std::unique_ptr<PosingScene> scene;
    AnimsController* c = nullptr;
    void SetUp() override {
        ZendraTest::SetUp();
        scene = std::make_unique<PosingScene>();
        c = PosingScene::Char(0);
        SM::SelectCharacter(0);
        SM::EditMode = EditModes::PathsEdit;
        SM::TogglePersonColliders(false, true);
    }
    // ChangeAnimMovMode is a toggle, so this works for an entry that is still standing; a second
    // call would take it off the path again.
    void OnPath() {
        SM::ChangeAnimMovMode(c->currentAnim());
        GameEventManager::TriggerShowPaths(1);
        ASSERT_TRUE(Path()->IsActive);
    }
    PathController* Path() const { return dynamic_cast<PathController*>(c->PathCtrlr); }
    CharPosCtrlr* Pos() const { return dynamic_cast<CharPosCtrlr*>(c->PosCtrlr); }
    // Returns a copy, so a list taken before a drag keeps the old positions while the record
    // changes.
    std::vector<Vec3> Nodes() const { return SM::AnimsPaths[0].PathNodePoses; }
};

}  // namespace

TEST_F(PathDrags, DraggingANodeKeepsItOnTheGroundAndWritesOnlyThatNode) {
    OnPath();
    const std::vector<Vec3> before = Nodes();
    ASSERT_EQ(before.size(), 3u);
    // Nodes and curve markers are handles: never in movies, shots or rendered frames.
    for (engine::Transform* t : Path()->transform()->children())
        EXPECT_EQ(t->gameObject()->layer, engine::Physics::kHandleLayer) << t->gameObject()->name;
    engine::GameObject* node = Path()->PathNodes[1]->gameObject();
    const Vec2 at = scene->ScreenOf(node);
    // Makes sure a press here really picks the middle node. With another handle in front of it,
    // the checks below would be about the wrong object.
    ASSERT_EQ(engine::Input::PickHandle(*scene->camera, at), node);
    PosingScene::Drag(at, Vec2(-80.0f, 60.0f), 6);
    EXPECT_FALSE(SM::wasTransform);
    EXPECT_EQ(CameraPan::TypeOfPan, PanType::Pan);
    const std::vector<Vec3> after = Nodes();
    EXPECT_TRUE(VecNear(after[0], before[0]));
    EXPECT_TRUE(VecNear(after[2], before[2]));
    EXPECT_GT(glm::length(after[1] - before[1]), 0.1f);
    EXPECT_NEAR(after[1].y, 3.0f, 1e-4f);  // the top of the ground
    EXPECT_TRUE(VecNear(after[1], node->transform().position()));
}

TEST_F(PathDrags, TheNodeMovesHalfAsFarAsTheFinger) {
    OnPath();
    // Snapping is off so that the expected position is the bare half step, without a correction of
    // the height.
    SM::SnapToFloor = false;
    auto* grab = Path()->PathNodes[2]->gameObject()->GetComponent<GrabPathNode>();
    engine::Transform* t = grab->transform();
    const Vec3 start = t->position();
    const Vec2 at = scene->ScreenOf(t->gameObject());
    engine::Gestures::TouchDown(0, at);
    engine::PointerEvent e;
    e.position = at;
    grab->OnPress(e);
    // The finger's point two units to the right, at the node's depth.
    const Vec3 right = scene->camera->transform()->right();
    // A shift along the camera's right axis keeps the depth, so this screen point stands for
    // exactly 2 units in the node's plane, and the node has to end 1 unit to the right. The
    // tolerance of 1e-3 below leaves room for rounding on the way to the screen and back.
    const Vec3 s = scene->camera->WorldToScreenPoint(start + right * 2.0f);
    e.position = Vec2(s);
    grab->OnDrag(e);
    EXPECT_TRUE(VecNear(t->position(), start + right * 1.0f, 1e-3f));
    grab->OnRelease(e);
    engine::Gestures::TouchUp(0, at);
}

TEST_F(PathDrags, ThePositionHandleMovesTheEntrysStandingPlace) {
    CharPosCtrlr* pos = Pos();
    ASSERT_TRUE(pos->IsActive);
    GameEventManager::TriggerShowPaths(1);
    const Vec3 start = pos->transform()->position();
    PosingScene::Drag(scene->ScreenOf(pos->gameObject()), Vec2(60.0f, 0.0f), 5);
    const Vec3 moved = pos->transform()->position();
    EXPECT_GT(glm::length(moved - start), 0.1f);
    EXPECT_NEAR(moved.y, 3.0f, 1e-4f);
    EXPECT_TRUE(VecNear(Nodes()[0], moved));
    // The character stands where the handle was let go.
    EXPECT_TRUE(VecNear(c->transform()->position(), moved));
}

TEST_F(PathDrags, TurningTheRotationHandleChangesOnlyTheYaw) {
    CharPosCtrlr* pos = Pos();
    GameEventManager::TriggerShowPaths(1);
    CharRotCtrlr* rot = pos->CharRotScript;
    ASSERT_NE(rot, nullptr);
    const Vec3 place = pos->transform()->position();
    // Yaws are kept per queue entry, not per node, hence the index by current entry.
    const float yaw0 = SM::AnimsPaths[0].RotsY[static_cast<size_t>(c->currentAnim())];
    PosingScene::Drag(scene->ScreenOf(rot->gameObject()), Vec2(120.0f, 0.0f), 6);
    const float yaw = SM::AnimsPaths[0].RotsY[static_cast<size_t>(c->currentAnim())];
    // DeltaAngle measures the short way round: from 350 to 10 degrees counts as 20, not 340.
    EXPECT_GT(std::abs(engine::DeltaAngle(yaw0, yaw)), 5.0f);
    EXPECT_TRUE(VecNear(pos->transform()->position(), place));
    EXPECT_TRUE(VecNear(Nodes()[0], place));
    // Back under its position handle, in front of the new facing.
    EXPECT_EQ(rot->transform()->parent(), pos->transform());
    EXPECT_TRUE(VecNear(rot->transform()->localPosition, rot->localPos));
    EXPECT_NEAR(c->transform()->eulerAngles().y, engine::EulerFromQuat(pos->transform()->rotation()).y, 1e-2f);
}

TEST_F(PathDrags, ADragAwayFromTheHandlesMovesNone) {
    OnPath();
    const std::vector<Vec3> before = Nodes();
    PosingScene::Drag(Vec2(100.0f, 600.0f), Vec2(80.0f, 0.0f), 5);
    // Compares without a tolerance, so even a rewrite with slightly rounded positions would fail.
    EXPECT_EQ(Nodes(), before);
}

}  // namespace zendra::test
