// The editor's tool bar and land mode, pressed as a user would: through the tap router.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/TimelineClass.h"
#include "app/EditorScene.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "lands/ChunksCtrlr.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using zendra::SM;
using zendra::app::EditorScene;

class EditControlsTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Screen::dpiScale = 1.0f;
        EditorScene::Build();
        engine::World::Frame(0.02f);  // start-up: the first scene
    }
    // A tap at the centre of the named control, through the router like a finger.
    void Tap(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* w = go->GetComponent<engine::UIWidget>();
        const engine::Vec4 r = w->ScreenRect();
        const Vec2 at(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
        ASSERT_TRUE(engine::UIInput::PointerDown(0, at)) << path << " did not take the tap";
        engine::UIInput::PointerUp(0, at);
    }
};

TEST_F(EditControlsTest, FrameButtonsAddAndStepKeyFramesAndTheLabelFollows) {
    auto* label = GameObject::Find("UIRoot/EditControls/FrameNumLbl")->GetComponent<engine::UILabel>();
    Tap("UIRoot/EditControls/AddFrameBtn");
    EXPECT_EQ(label->text(), "2 / 3");  // a frame after the first of the two-frame clip
    Tap("UIRoot/EditControls/NextFrameBtn");
    EXPECT_EQ(label->text(), "3 / 3");
    Tap("UIRoot/EditControls/DelFrameBtn");
    EXPECT_EQ(label->text().substr(label->text().find('/')), "/ 2");
}

TEST_F(EditControlsTest, PlayAndGhostButtons) {
    Tap("UIRoot/EditControls/PlayBtn");
    EXPECT_TRUE(zendra::TimelineClass::Play);
    Tap("UIRoot/EditControls/PlayBtn");
    EXPECT_FALSE(zendra::TimelineClass::Play);
    Tap("UIRoot/EditControls/GhostPrevBtn");
    EXPECT_TRUE(zendra::GhostsManager::GhostPrevOn);
    EXPECT_TRUE(zendra::GhostsManager::GhostPrevActive());
    Tap("UIRoot/EditControls/GhostPrevBtn");
    EXPECT_FALSE(zendra::GhostsManager::GhostPrevActive());
}

TEST_F(EditControlsTest, ModesCycleAndTheLandModeEditsBricksWhereTheCrosshairAims) {
    GameObject* record = GameObject::Find("UIRoot/EditControls/PathsModeBtns");
    GameObject* land = GameObject::Find("UIRoot/LandControls");
    EXPECT_FALSE(record->activeSelf());
    Tap("UIRoot/EditControls/EditModeBtn");
    EXPECT_EQ(SM::EditMode, zendra::EditModes::PathsEdit);
    EXPECT_TRUE(record->activeSelf());  // the record button lives with the paths
    // The path button puts the current entry on a path: its handles show.
    Tap("UIRoot/EditControls/PathsModeBtns/PathModeBtn");
    zendra::AnimsController* active = SM::CurrAnimController();
    EXPECT_TRUE(active->AnimStructs[static_cast<size_t>(active->currentAnim())].OnPath);
    GameObject* node = GameObject::Find("PathController_" + std::to_string(SM::ActiveAnimController) + "/Node_0");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->GetComponent<engine::MeshRenderer>()->enabled());
    Tap("UIRoot/EditControls/EditModeBtn");
    EXPECT_EQ(SM::EditMode, zendra::EditModes::TerrainEdit);
    EXPECT_FALSE(node->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(land->activeSelf());

    zendra::Chunk* chunk = zendra::Chunk::LandChunk();
    const size_t before = chunk->FaceCount();
    Tap("UIRoot/LandControls/DelBrickBtn");  // digs the ground brick under the crosshair
    EXPECT_GT(chunk->FaceCount(), before);
    EXPECT_FALSE(chunk->isSaved);

    // The palette picks the brick to add: its top-left tile is code 1.
    Tap("UIRoot/LandControls/PaletteBtn");
    GameObject* palette = GameObject::Find("UIRoot/LandControls/Palette");
    ASSERT_TRUE(palette->activeSelf());
    const engine::Vec4 r = palette->GetComponent<engine::UIWidget>()->ScreenRect();
    const Vec2 topLeftTile(r.x + 10.0f, r.y + r.w - 10.0f);
    ASSERT_TRUE(engine::UIInput::PointerDown(0, topLeftTile));
    engine::UIInput::PointerUp(0, topLeftTile);
    EXPECT_FALSE(palette->activeSelf());
    EXPECT_EQ(land->GetComponent<zendra::ChunksCtrlr>()->selectedInventory, 1);

    Tap("UIRoot/EditControls/EditModeBtn");  // back to posing: the edited land is stored
    EXPECT_EQ(SM::EditMode, zendra::EditModes::AnimationEdit);
    EXPECT_FALSE(land->activeSelf());
    EXPECT_TRUE(chunk->isSaved);
}

}  // namespace
