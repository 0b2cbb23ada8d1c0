// Widget logic without a window: anchors, sprites, buttons, text inputs, grids, scroll views.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "engine/UIGrid.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UITextInput.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Exercises widget layout, sprite lookup, text entry and scrolling by calling the components
// directly, with no window or drawing. SetUp pins the static Screen to 800 x 600 at density 1, so
// expected rectangles can be literal numbers: x, y, width, height, with y growing upwards from the
// bottom left. Make puts a component on a fresh object, under a parent if one is given, and the
// tests set anchor, size and offset before reading ScreenRect. The grid is the exception to
// reading straight away: its children get their offsets, and it gets its own size, when it is
// repositioned.
class UiWidgetsTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        // The base setup goes first so that the screen values below are the last ones written
        // before the test body; one test changes dpiScale and relies on this to start over.
        ZendraTest::SetUp();
        Screen::width = 800;
        Screen::height = 600;
        Screen::dpiScale = 1.0f;
    }
    template <class T>
    T* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<T>();
    }
};

::testing::AssertionResult RectIs(const Vec4& r, const Vec4& want) {
    // One tolerance covers all four components together: the length of the difference vector must
    // stay below 0.001, which absorbs float rounding.
    if (glm::length(r - want) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << r.x << ", " << r.y << ", " << r.z << ", " << r.w << ") vs ("
                                         << want.x << ", " << want.y << ", " << want.z << ", " << want.w << ")";
}

TEST_F(UiWidgetsTest, AnchorsPlaceWidgetsOnTheScreenAndScaleWithDpi) {
    struct Case {
        const char* name;
        Anchor anchor;
        Vec4 rect;  // at dpiScale 1, size 100 x 40, offset (10, -5)
    };
    // The offset is added after anchoring. Centre: 800/2 - 100/2 + 10 = 360 and 600/2 - 40/2 - 5 =
    // 275. Bottom right: 800 - 100 + 10 = 710 and 0 - 5 = -5, so a widget may hang off the screen
    // without being pushed back.
    const Case cases[] = {
        {"top left", Anchor::TopLeft, {10, 555, 100, 40}},
        {"centre", Anchor::Center, {360, 275, 100, 40}},
        {"bottom right", Anchor::BottomRight, {710, -5, 100, 40}},
        {"top", Anchor::Top, {360, 555, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = Make<UILabel>("w");
        w->anchor = c.anchor;
        w->size = Vec2(100, 40);
        w->offset = Vec2(10, -5);
        EXPECT_TRUE(RectIs(w->ScreenRect(), c.rect));
        GameObject::Destroy(w->gameObject());
    }
    // Twice the density: sizes and offsets double, the anchor point stays.
    Screen::dpiScale = 2.0f;
    auto* w = Make<UILabel>("w");
    w->anchor = Anchor::TopLeft;
    w->size = Vec2(100, 40);
    w->offset = Vec2(10, -5);
    // The size becomes 200 x 80 and the offset (20, -10), so y is 600 - 80 - 10 = 510.
    EXPECT_TRUE(RectIs(w->ScreenRect(), Vec4(20, 510, 200, 80)));
}

TEST_F(UiWidgetsTest, FillParentAnchorGivesChildrenTheParentsArea) {
    auto* panel = Make<UIButton>("panel");
    panel->anchor = Anchor::BottomLeft;
    panel->size = Vec2(300, 200);
    auto* anchorObj = Make<UILabel>("anchor", panel->gameObject());
    // With fillParent the rectangle comes from the parent, so this label needs no size of its own.
    anchorObj->fillParent = true;
    auto* child = Make<UILabel>("child", anchorObj->gameObject());
    child->anchor = Anchor::TopRight;
    child->size = Vec2(50, 20);
    EXPECT_TRUE(RectIs(anchorObj->ScreenRect(), Vec4(0, 0, 300, 200)));
    // Anchored to the filled 300 x 200 area and not to the screen: 300 - 50 = 250 and 200 - 20 =
    // 180.
    EXPECT_TRUE(RectIs(child->ScreenRect(), Vec4(250, 180, 50, 20)));
}

TEST_F(UiWidgetsTest, SpriteTakesOnlyNamesItsAtlasHasAndGivesTopDownUvs) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->texture = std::make_shared<Texture>(64, 32);
    atlas->sprites["CamOn"] = SpriteRect{0, 0, 16, 16};
    atlas->sprites["CamOff"] = SpriteRect{16, 16, 32, 16};
    auto* s = Make<UISprite>("s");
    s->atlas = atlas;
    EXPECT_TRUE(s->SetSprite("CamOff"));
    EXPECT_FALSE(s->SetSprite("Nope"));
    // A refused name leaves the earlier sprite in place.
    EXPECT_EQ(s->spriteName, "CamOff");
    Vec4 uv;
    ASSERT_TRUE(s->UvRect(uv));
    // The result holds two corners, not a corner and a size: u runs from 16/64 to 48/64 and v from
    // 16/32 to 32/32. Flipping v to count from the bottom would give 0 to 0.5 instead.
    EXPECT_TRUE(RectIs(uv, Vec4(0.25f, 0.5f, 0.75f, 1.0f)));
    s->MakePixelPerfect();
    EXPECT_EQ(s->size, Vec2(32, 16));
    // Writing the field directly skips the check in SetSprite, so UvRect has to cope with a name
    // the atlas lacks.
    s->spriteName = "Gone";
    EXPECT_FALSE(s->UvRect(uv));
}

TEST_F(UiWidgetsTest, TextInputKeepsWholeCharactersWithinItsLimit) {
    auto* in = Make<UITextInput>("name");
    in->characterLimit = 4;
    std::string changed, submitted;
    in->onChange = [&](const std::string& v) { changed = v; };
    in->onSubmit = [&](const std::string& v) { submitted = v; };
    EXPECT_TRUE(in->Insert("ab\n\x01"));  // control characters never enter
    EXPECT_EQ(in->value(), "ab");
    EXPECT_TRUE(in->Insert("\xC3\xA9\xC3\xA9\xC3\xA9"));  // three "é": only two fit
    EXPECT_EQ(in->value(), "ab\xC3\xA9\xC3\xA9");
    // The limit counts characters, not bytes: this value is six bytes long but four characters.
    EXPECT_EQ(UITextInput::CharCount(in->value()), 4);
    // Insert returns false when nothing was taken; a partial insert, as above, still returns true.
    EXPECT_FALSE(in->Insert("x"));
    in->Backspace();  // removes the whole two-byte character
    EXPECT_EQ(in->value(), "ab\xC3\xA9");
    EXPECT_EQ(changed, "ab\xC3\xA9");
    // 0xE2 announces a three-byte character but only two bytes follow the quote. The value holds
    // three of its four characters here, so the limit is not what keeps these bytes out.
    in->Insert("\xE2\x82");  // a cut-off sequence is dropped
    EXPECT_EQ(in->value(), "ab\xC3\xA9");
    in->Submit();
    EXPECT_EQ(submitted, "ab\xC3\xA9");
    in->SetValue("zz");
    EXPECT_EQ(changed, "ab\xC3\xA9") << "SetValue calls nothing";
}

TEST_F(UiWidgetsTest, GridLaysOutActiveChildrenInRowsAndFitsItsSize) {
    auto* grid = Make<UIGrid>("grid");
    grid->cellWidth = 50;
    grid->cellHeight = 30;
    grid->maxPerLine = 2;
    std::vector<UIButton*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Make<UIButton>("c" + std::to_string(i), grid->gameObject()));
        cells.back()->size = Vec2(40, 20);
    }
    cells[1]->gameObject()->SetActive(false);
    // The return value counts the children laid out; the inactive one takes no cell, so the later
    // ones close the gap.
    EXPECT_EQ(grid->Reposition(), 4);
    // Cells 0, 2 | 3, 4: centred in 50 x 30 cells below the grid's top-left corner.
    EXPECT_EQ(cells[0]->offset, Vec2(5, -5));
    // Margins are (50 - 40)/2 = 5 across and (30 - 20)/2 = 5 down. The second column adds 50 to x,
    // and the second row takes 30 more from y.
    EXPECT_EQ(cells[2]->offset, Vec2(55, -5));
    EXPECT_EQ(cells[3]->offset, Vec2(5, -35));
    EXPECT_EQ(cells[4]->offset, Vec2(55, -35));
    EXPECT_EQ(grid->size, Vec2(100, 60));
    // maxPerLine now limits a column: cells 0 and 2 fill the first, 3 and 4 the second.
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->Reposition();
    EXPECT_EQ(cells[2]->offset, Vec2(5, -35));
    EXPECT_EQ(cells[3]->offset, Vec2(55, -5));
    // repositionNow lays out at the end of the next frame.
    cells[1]->gameObject()->SetActive(true);
    grid->repositionNow = true;
    World::Frame(0.02f);
    EXPECT_FALSE(grid->repositionNow);
    // With all five active the columns are 0, 1 | 2, 3 | 4, which puts cell 1 second in the first
    // column.
    EXPECT_EQ(cells[1]->offset, Vec2(5, -35));
}

struct ScrollFixture {
    UIScrollView* view;
    UIGrid* grid;
};

ScrollFixture MakeList(int items) {
    auto* view = GameObject::Create("view")->AddComponent<UIScrollView>();
    view->anchor = Anchor::BottomLeft;
    view->size = Vec2(100, 100);
    auto* grid = GameObject::Create("grid", view->gameObject())->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 40;
    grid->maxPerLine = 1;
    for (int i = 0; i < items; ++i) {
        auto* b = GameObject::Create("item" + std::to_string(i), grid->gameObject())->AddComponent<UIButton>();
        b->size = Vec2(100, 40);
    }
    // Sets the grid's size to 100 x (40 * items), the content height that scrolling is limited by.
    grid->Reposition();
    return {view, grid};
}

TEST_F(UiWidgetsTest, ScrollViewKeepsContentWithinItsLimits) {
    auto [view, grid] = MakeList(5);  // 200 tall in a 100 tall view
    // The list starts with its top at the view's top: 100 - 200 = -100.
    EXPECT_TRUE(RectIs(grid->ScreenRect(), Vec4(0, -100, 100, 200)));
    view->Scroll(Vec2(30, -50));  // sideways is not allowed, and the top cannot come down
    EXPECT_TRUE(RectIs(grid->ScreenRect(), Vec4(0, -100, 100, 200)));
    view->Scroll(Vec2(0, 60));
    EXPECT_TRUE(RectIs(grid->ScreenRect(), Vec4(0, -40, 100, 200)));
    view->Scroll(Vec2(0, 500));  // stops with the bottom item at the bottom
    EXPECT_TRUE(RectIs(grid->ScreenRect(), Vec4(0, 0, 100, 200)));
    view->ResetPosition();
    EXPECT_TRUE(RectIs(grid->ScreenRect(), Vec4(0, -100, 100, 200)));
    // Content shorter than the view stays at the top.
    auto [small, smallGrid] = MakeList(1);
    small->Scroll(Vec2(0, 80));
    EXPECT_TRUE(RectIs(smallGrid->ScreenRect(), Vec4(0, 60, 100, 40)));
}

TEST_F(UiWidgetsTest, ClipRectIsTheIntersectionOfScrollViewsAbove) {
    auto [view, grid] = MakeList(5);
    // The last of five items lies at y -100 to -60, wholly below the view, yet its clip rectangle
    // is still the full view.
    auto* item = grid->transform()->GetChild(4)->gameObject()->GetComponent<UIButton>();
    Vec4 clip;
    ASSERT_TRUE(UIScrollView::ClipRectOf(*item, clip));
    EXPECT_TRUE(RectIs(clip, Vec4(0, 0, 100, 100)));
    EXPECT_FALSE(UIScrollView::ClipRectOf(*view, clip)) << "a view does not clip itself";
    // With clipping off, the view no longer counts, and the item has no other scroll view above
    // it.
    view->clip = false;
    EXPECT_FALSE(UIScrollView::ClipRectOf(*item, clip));
}

}  // namespace
