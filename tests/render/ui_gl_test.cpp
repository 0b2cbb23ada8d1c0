// The widget tree drawn over the scene: widgets appear at their anchored rectangles, sprites show
// the right part of their atlas, scroll views clip, labels draw their text.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"

using namespace engine;
using namespace zendra::test;

namespace {

// Draws widgets over a black background and judges the result by reading pixels back from the
// finished image. Each test builds its widgets, calls Frame() for a snapshot and probes it with
// At() or counts bright pixels with Bright(). Image rows run bottom-up and channels read 0 to 255,
// while widget colours are given as 0 to 1. A snapshot does not follow later changes to a widget,
// so every change needs a new Frame().
class UiGlTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The black clear colour is what lets the tests read (0, 0, 0, 255) as "no widget here".
        MakeCamera(Vec3(0, 0, -5), Vec3(0), Vec4(0, 0, 0, 1));
    }
    UIButton* Panel(const std::string& name, Anchor a, const Vec2& size, const Vec4& colour) {
        auto* b = GameObject::Create(name)->AddComponent<UIButton>();
        b->anchor = a;
        b->size = size;
        b->color = colour;
        return b;
    }
    // Pixels brighter than `level` in every channel inside [x0, x1) x [y0, y1) (bottom-up).
    static int Bright(const PixelImage& img, int x0, int y0, int x1, int y1, float level = 200) {
        // The bounds are half-open, so neighbouring rectangles share no pixel. All three channels
        // must exceed the level: white counts, but yellow (255, 255, 0) does not.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Vec4 c = At(img, x, y);
                if (c.r > level && c.g > level && c.b > level) ++n;
            }
        return n;
    }
};

TEST_F(UiGlTest, ButtonIsDrawnAtItsAnchoredRectangle) {
    UIButton* b = Panel("b", Anchor::BottomRight, Vec2(60, 40), Vec4(0, 1, 0, 1));
    // Negative x moves left and positive y moves up: the right edge is 320 - 10 = 310 and the left
    // edge 310 - 60 = 250.
    b->offset = Vec2(-10, 10);
    PixelImage img = Frame();
    // Rectangle x 250..310, y 10..50 (bottom-up).
    EXPECT_TRUE(ColourNear(At(img, 280, 30), Vec4(0, 255, 0, 255)));
    // Both probes lie 10 px outside: 240 is left of the edge at 250, and 60 is above the edge at
    // 50.
    EXPECT_TRUE(ColourNear(At(img, 240, 30), Vec4(0, 0, 0, 255)));
    EXPECT_TRUE(ColourNear(At(img, 280, 60), Vec4(0, 0, 0, 255)));
    b->gameObject()->SetActive(false);
    EXPECT_TRUE(ColourNear(At(Frame(), 280, 30), Vec4(0, 0, 0, 255))) << "hidden widgets are not drawn";
}

TEST_F(UiGlTest, LabelTextLiesInsideItsAnchoredRectangle) {
    auto* label = GameObject::Create("msg")->AddComponent<UILabel>();
    label->anchor = Anchor::TopLeft;
    label->size = Vec2(160, 40);
    label->align = UILabel::Align::Left;
    label->fontSize = 28;
    // White text is needed because Bright() wants more than 200 in every channel.
    label->SetText("[FFFFFF]HELLO[-]");
    PixelImage img = Frame();
    SavePng(img, "label_top_left");
    EXPECT_GT(Bright(img, 0, kShotH - 40, 160, kShotH), 40) << "text in the top-left rectangle";
    // The strips start 4 px below and 10 px right of the rectangle, so a soft glyph edge just
    // outside it does not fail the test.
    EXPECT_EQ(Bright(img, 0, 0, kShotW, kShotH - 44), 0) << "nothing below it";
    EXPECT_EQ(Bright(img, 170, 0, kShotW, kShotH), 0) << "nothing to its right";
    // Faded out (alpha 0): nothing at all.
    label->SetAlpha(0);
    EXPECT_EQ(Bright(Frame(), 0, 0, kShotW, kShotH), 0);
}

TEST_F(UiGlTest, SpriteShowsItsPartOfTheAtlasUpright) {
    auto atlas = std::make_shared<SpriteAtlas>();
    // 4 x 4 atlas: the top two rows red, the bottom two green.
    atlas->texture = std::make_shared<Texture>(4, 4);
    // The two rows of "top" fill 80 px, so the lower probe, 70 px down, reads row 1.75. Smooth
    // filtering would mix in the green row below it; point filtering keeps pure red.
    atlas->texture->filterMode = FilterMode::Point;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) atlas->texture->SetPixel(x, y, y < 2 ? Vec4(1, 0, 0, 1) : Vec4(0, 1, 0, 1));
    atlas->sprites["top"] = SpriteRect{0, 0, 4, 2};
    atlas->sprites["whole"] = SpriteRect{0, 0, 4, 4};
    auto* s = GameObject::Create("s")->AddComponent<UISprite>();
    s->atlas = atlas;
    s->size = Vec2(80, 80);
    ASSERT_TRUE(s->SetSprite("top"));
    PixelImage img = Frame();
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2 + 30), Vec4(255, 0, 0, 255)));
    // Red here too shows that the piece is stretched over the full height without its green
    // neighbours.
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2 - 30), Vec4(255, 0, 0, 255)));
    s->SetSprite("whole");
    img = Frame();
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2 + 30), Vec4(255, 0, 0, 255))) << "image top at the top";
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2 - 30), Vec4(0, 255, 0, 255)));
}

TEST_F(UiGlTest, ScrollViewClipsWhatLiesOutsideIt) {
    auto* view = GameObject::Create("view")->AddComponent<UIScrollView>();
    view->anchor = Anchor::BottomLeft;
    view->size = Vec2(100, 100);
    auto* item = GameObject::Create("item", view->gameObject())->AddComponent<UIButton>();
    item->anchor = Anchor::TopLeft;
    item->size = Vec2(100, 150);  // reaches 50 below the view
    item->offset = Vec2(0, 0);
    item->color = Vec4(1, 1, 0, 1);
    item->gameObject()->transform().SetParent(&view->gameObject()->transform());
    // The view sits 60 px up so the overflow is on screen.
    view->offset = Vec2(0, 60);
    PixelImage img = Frame();
    // The view covers y 60 to 160 and the item hangs from its top down to y 10. Both probes are
    // inside the item, so only clipping can make the one at y 30 black.
    EXPECT_TRUE(ColourNear(At(img, 50, 100), Vec4(255, 255, 0, 255)));
    EXPECT_TRUE(ColourNear(At(img, 50, 30), Vec4(0, 0, 0, 255))) << "below the view: clipped";
}

TEST_F(UiGlTest, UiIsLeftOutWhenDrawUiIsOff) {
    Panel("b", Anchor::Center, Vec2(100, 100), Vec4(1, 1, 1, 1));
    // The flag is static and outlives the test, so it is turned back on before the second frame,
    // and later tests draw their widgets again.
    render::Renderer::drawUi = false;
    Vec4 off = At(Frame(), kShotW / 2, kShotH / 2);
    render::Renderer::drawUi = true;
    Vec4 on = At(Frame(), kShotW / 2, kShotH / 2);
    EXPECT_TRUE(ColourNear(off, Vec4(0, 0, 0, 255)));
    EXPECT_TRUE(ColourNear(on, Vec4(255, 255, 255, 255)));
}

}  // namespace
