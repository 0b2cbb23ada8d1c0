// Editing handles on the editor's screen only: drawn over the figure there, never in what the
// capture code reads (a recording's screen without widgets, shots and frame images drawn through
// RenderCamera, `zendra render`).
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/Physics.h"
#include "engine/RenderHost.h"
#include "render/Renderer.h"

using namespace engine;
using namespace zendra::test;

namespace {

const Vec4 kRed(255, 0, 0, 255);
const Vec4 kGreen(0, 255, 0, 255);

class HandlesGlTest : public RenderTest {
protected:
    Camera* cam = nullptr;
    GameObject* handle = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        cam = MakeCamera(Vec3(0, 0, -5));
        // A handle in front of the figure: wherever it is drawn, the centre turns red.
        MakeMeshObject("figure", QuadMesh(), "unlit", Vec4(0, 1, 0, 1), Vec3(0, 0, 0));
        handle = MakeMeshObject("handle", QuadMesh(), "unlit", Vec4(1, 0, 0, 1), Vec3(0, 0, -1));
        handle->layer = Physics::kHandleLayer;
        handle->transform().localScale = Vec3(0.3f);
    }
    void TearDown() override {
        render::Renderer::drawUi = true;
        RenderTest::TearDown();
    }
};

}  // namespace

TEST_F(HandlesGlTest, TheEditorsScreenShowsHandlesOverTheFigure) {
    handle->transform().localPosition = Vec3(0, 0, 1);  // behind the figure: still shown
    PixelImage img = Frame();
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2), kRed));
}

TEST_F(HandlesGlTest, ARecordingsScreenHasNoHandles) {
    render::Renderer::drawUi = false;  // a movie records without widgets
    PixelImage img = Frame();
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2), kGreen));
}

TEST_F(HandlesGlTest, ShotsAndRenderedFramesHaveNoHandles) {
    cam->targetTexture = std::make_shared<RenderTexture>(kShotW, kShotH, true);
    RenderHost::current->RenderCamera(*cam);
    PixelImage img;
    ASSERT_TRUE(RenderHost::current->ReadPixels(cam->targetTexture.get(), 0, 0, kShotW, kShotH, 4, img));
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2), kGreen));
    // The same camera drawn on the screen by RenderCamera (a shot without alpha) neither.
    cam->targetTexture.reset();
    RenderHost::current->RenderCamera(*cam);
    ASSERT_TRUE(RenderHost::current->ReadPixels(nullptr, 0, 0, kShotW, kShotH, 4, img));
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2), kGreen));
}
