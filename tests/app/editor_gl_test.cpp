// The editor scene drawn headless: the first scene in front of the camera, and the land mode
// with its palette, saved under build/test-shots for looking at.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/EditorScene.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIButton.h"
#include "engine/UIInput.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "tests/render/RenderTestScene.h"

namespace {

using zendra::app::EditorScene;

class EditorGlTest : public zendra::test::RenderTest {
protected:
    static void SetUpTestSuite() { StartGl(1024, 600); }
    void Build() {
        engine::Screen::width = 1024;
        engine::Screen::height = 600;
        EditorScene::Build();
        for (int i = 0; i < 3; ++i) engine::World::Frame(0.02f);
    }
    // A tap through the tap router on the shown control of that name.
    static void Click(const char* name) {
        for (engine::UIWidget* w : engine::UIWidget::All())
            if (w->gameObject()->name == name && w->isActiveAndEnabled()) {
                const engine::Vec4 r = w->ScreenRect();
                const engine::Vec2 at(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
                engine::Input::PointerDown(0, at);
                engine::Input::PointerUp(0, at);
                engine::World::Frame(0.02f);
                return;
            }
        FAIL() << name << " is not shown";
    }
};

TEST_F(EditorGlTest, FirstSceneShowsTwoCharactersOnTheLandUnderTheSky) {
    Build();
    engine::PixelImage img = Frame();
    SavePng(img, "editor_first_scene");
    // The top edge is sky, the middle is a character standing on the land, the bottom is land.
    engine::Vec4 sky = At(img, 512, 590), land = At(img, 100, 60);
    EXPECT_GT(sky.b, sky.g * 0.9f);
    EXPECT_GT(land.g, land.r + 20.0f);  // grass
    EXPECT_EQ(zendra::SM::ValidCharsCount, 2);
}

TEST_F(EditorGlTest, PathsModeShowsEachCharactersPositionHandleAndTheRecordButton) {
    Build();
    Click("EditModeFwdBtnSprite");
    Click("AnimMode_00");  // the entry moves along its path
    engine::World::Frame(0.02f);
    engine::PixelImage img = Frame();
    SavePng(img, "editor_paths");
    EXPECT_EQ(zendra::SM::EditMode, zendra::EditModes::PathsEdit);
    EXPECT_TRUE(engine::GameObject::Find("UIRoot/PathsModeBtns")->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("PosController_0")->activeInHierarchy());
}

TEST_F(EditorGlTest, LandModeShowsTheCrosshairAndThePalette) {
    Build();
    Click("EditModeBackwdBtnSprite");
    Click("PaletteBtn");
    engine::PixelImage img = Frame();
    SavePng(img, "editor_land_palette");
    EXPECT_EQ(zendra::SM::EditMode, zendra::EditModes::TerrainEdit);
    EXPECT_TRUE(engine::GameObject::Find("UIRoot/LandBuildPanel/Palette")->activeSelf());
}

}  // namespace
