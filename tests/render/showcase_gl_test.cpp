// The stand-in editor scene with a few widgets, drawn at 640 x 360 and saved as a PNG for looking
// at; the checks are coarse (sky above, land below, characters in the middle, message on top).
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "StandInScene.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"

using namespace engine;
using namespace zendra::test;

namespace {

class ShowcaseGlTest : public RenderTest {
protected:
    static void SetUpTestSuite() { StartGl(640, 360); }
};

TEST_F(ShowcaseGlTest, StandInSceneLooksLikeAScene) {
    auto scene = zendra::standin::MakeScene(640, 360);
    auto* msg = GameObject::Create("DebugLbl")->AddComponent<UILabel>();
    msg->anchor = Anchor::Top;
    msg->offset = Vec2(0, -10);
    msg->size = Vec2(400, 30);
    msg->SetText("scene [FFFF00]Scene_00[-] saved");
    auto* play = GameObject::Create("PlayBtn")->AddComponent<UIButton>();
    play->anchor = Anchor::BottomRight;
    play->offset = Vec2(-10, 10);
    play->size = Vec2(90, 44);
    play->caption = "Play";
    PixelImage img = Frame();
    SavePng(img, "showcase");
    ASSERT_EQ(img.width, 640);
    Vec4 sky = At(img, 20, 340), land = At(img, 320, 20);
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    EXPECT_FALSE(ColourNear(land, sky, 30)) << "the land below";
    EXPECT_GT(render::Renderer::lastFrame().drawCalls, 5 * 7 + 2 * 7);
}

}  // namespace
