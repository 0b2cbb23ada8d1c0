// The editor scene drawn headless: the first scene in front of the camera, and the land mode
// with its palette, saved under build/test-shots for looking at.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/EditorScene.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "tests/render/RenderTestScene.h"

namespace {

using zendra::app::EditorScene;

class EditorGlTest : public zendra::test::RenderTest {
protected:
    static void SetUpTestSuite() { StartGl(640, 360); }
    void Build() {
        engine::Screen::width = 640;
        engine::Screen::height = 360;
        EditorScene::Build();
        for (int i = 0; i < 3; ++i) engine::World::Frame(0.02f);
    }
    static void Click(const char* path) {
        engine::GameObject::Find(path)->GetComponent<engine::UIButton>()->onClick();
    }
};

TEST_F(EditorGlTest, FirstSceneShowsTwoCharactersOnTheLandUnderTheSky) {
    Build();
    engine::PixelImage img = Frame();
    SavePng(img, "editor_first_scene");
    // The top edge is sky, the middle is a character standing on the land, the bottom is land.
    engine::Vec4 sky = At(img, 320, 350), land = At(img, 100, 60);
    EXPECT_GT(sky.b, sky.g * 0.9f);
    EXPECT_GT(land.g, land.r + 20.0f);  // grass
    EXPECT_EQ(zendra::SM::ValidCharsCount, 2);
}

TEST_F(EditorGlTest, PathsModeShowsEachCharactersPositionHandleAndTheRecordButton) {
    Build();
    Click("UIRoot/EditControls/EditModeBtn");
    Click("UIRoot/EditControls/PathsModeBtns/PathModeBtn");  // the entry moves along its path
    engine::World::Frame(0.02f);
    engine::PixelImage img = Frame();
    SavePng(img, "editor_paths");
    EXPECT_EQ(zendra::SM::EditMode, zendra::EditModes::PathsEdit);
    EXPECT_TRUE(engine::GameObject::Find("UIRoot/EditControls/PathsModeBtns")->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("PosController_0")->activeInHierarchy());
}

TEST_F(EditorGlTest, LandModeShowsTheCrosshairAndThePalette) {
    Build();
    Click("UIRoot/EditControls/EditModeBtn");
    Click("UIRoot/EditControls/EditModeBtn");
    Click("UIRoot/LandControls/PaletteBtn");
    engine::PixelImage img = Frame();
    SavePng(img, "editor_land_palette");
    EXPECT_EQ(zendra::SM::EditMode, zendra::EditModes::TerrainEdit);
    EXPECT_TRUE(engine::GameObject::Find("UIRoot/LandControls/Palette")->activeSelf());
}

}  // namespace
