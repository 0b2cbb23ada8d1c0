// The free prop: dragged over the ground by its handle, kept in scene files.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "appearance/SetFreeProp.h"
#include "core/CameraPan.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "tests/rig/PosingScene.h"

namespace zendra::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Each test starts from a posing scene whose free prop has been switched on. A failed ASSERT in
// SetUp keeps the test body from running, so the tests can use `prop` and SM::FreeProp without
// checking them.
class FreeProp : public ZendraTest {
protected:
    std::unique_ptr<PosingScene> scene;
    SetFreeProp* prop = nullptr;
    void SetUp() override {
        ZendraTest::SetUp();
        scene = std::make_unique<PosingScene>();
        ASSERT_NE(SM::FreeProp, nullptr);
        prop = SM::FreeProp->GetComponent<SetFreeProp>();
        ASSERT_NE(prop, nullptr);
        EXPECT_FALSE(SM::FreeProp->activeSelf());  // nothing chosen yet
        SM::FreeProp->SetActive(true);
    }
};

}  // namespace

TEST_F(FreeProp, DraggingItAcrossAStepLiftsItOntoTheHigherSurface) {
    // A raised block of ground to the right of the prop on the screen: its top at height 4.
    const Vec3 start = SM::FreeProp->transform().position();
    // The step is placed along the camera's right, the same direction as the drag, so the prop is
    // sure to meet it.
    const Vec3 right = scene->camera->transform()->right();
    engine::GameObject* step = engine::GameObject::Create("Step");
    step->layer = engine::Physics::kGroundLayer;
    // The centre is at height 3 + 0.5 and the box is 1 tall, so it spans 3 to 4: its underside is
    // level with the prop's start.
    step->transform().localPosition = start + right * 2.5f + Vec3(0.0f, 0.5f, 0.0f);
    step->AddComponent<engine::BoxCollider>()->size = Vec3(3.0f, 1.0f, 6.0f);
    EXPECT_NEAR(start.y, 3.0f, 1e-4f);
    const Vec2 at = scene->ScreenOf(prop->Mover);
    // If the press did not land on the handle, the drag would test something other than moving the
    // prop.
    ASSERT_EQ(engine::Input::PickHandle(*scene->camera, at), prop->Mover);
    const Vec2 to(scene->camera->WorldToScreenPoint(start + right * 5.0f));
    PosingScene::Drag(at, to - at, 12);
    const Vec3 end = SM::FreeProp->transform().position();
    EXPECT_GT(glm::dot(end - start, right), 1.5f);
    EXPECT_NEAR(end.y, 4.0f, 1e-4f);
    EXPECT_FALSE(SM::wasTransform);
    EXPECT_EQ(CameraPan::TypeOfPan, PanType::Pan);
}

TEST_F(FreeProp, PlaybackHidesItsHandle) {
    SM::ShowHandles(false);
    EXPECT_FALSE(prop->Mover->activeSelf());
    SM::ShowHandles(true);
    EXPECT_TRUE(prop->Mover->activeSelf());
}

TEST_F(FreeProp, PositionAndTurnSurviveSavingAndOpeningTheScene) {
    SM::FreeProp->transform().SetPosition(Vec3(-2.0f, 3.0f, 4.5f));
    SM::FreeProp->transform().SetEulerAngles(Vec3(0.0f, 40.0f, 0.0f));
    SM::SaveSceneToFile(SM::SceneName);
    // Both values are cleared after saving, so the ones found after reading can only come from the
    // file.
    SM::FreeProp->transform().SetPosition(Vec3(0.0f));
    SM::FreeProp->transform().SetEulerAngles(Vec3(0.0f));
    ASSERT_TRUE(SM::ReadSceneFile(SM::SceneName));
    EXPECT_TRUE(VecNear(SM::FreeProp->transform().position(), Vec3(-2.0f, 3.0f, 4.5f)));
    EXPECT_NEAR(SM::FreeProp->transform().eulerAngles().y, 40.0f, 1e-3f);
}

}  // namespace zendra::test
