// Where the dressing and frame controls show, on values: the rows that depend on the scene's facts.

#include <gtest/gtest.h>

#include "core/Constansts.h"
#include "ui/ViewRules.h"

namespace {

using zendra::FindViewRule;
using zendra::Shows;
using zendra::ViewFacts;
using zendra::ViewMode;

ViewMode Menu(int panel) {
    ViewMode v;
    v.menu = true;
    v.panel = panel;
    return v;
}

TEST(ViewRules, FactDependentRowsShowWhereTheirFactHolds) {
    ViewFacts hat;
    hat.hatWorn = true;
    ViewFacts prop;
    prop.propInHand = true;
    ViewFacts textured = prop;
    textured.propTextures = true;
    ViewFacts full;
    full.frames = zendra::Constansts::MaxFrames;
    ViewFacts two;
    two.frames = 2;
    struct Case {
        const char* name;
        const char* row;
        ViewMode v;
        ViewFacts f;
        bool shows;
    } cases[] = {
        {"hat height on the hats panel with a hat", "TweakHatBtns", Menu(7), hat, true},
        {"no hat height without a hat", "TweakHatBtns", Menu(7), {}, false},
        {"no hat height on the props panel", "TweakHatBtns", Menu(2), hat, false},
        {"prop textures on the props panel", "PropUvOffsetBtns", Menu(2), textured, true},
        {"no prop textures on the hats panel", "PropUvOffsetBtns", Menu(7), textured, false},
        {"no prop textures for a one-texture prop", "PropUvOffsetBtns", Menu(2), prop, false},
        {"size buttons for a worn hat", "SizeTweakBtns", Menu(7), hat, true},
        {"size buttons for a user prop", "SizeTweakBtns", Menu(6), prop, true},
        {"no size buttons on the objects panel", "SizeTweakBtns", Menu(3), prop, false},
        {"take it off: the hat", "NonePropBtn", Menu(7), hat, true},
        {"take it off: nothing held", "NonePropBtn", Menu(2), {}, false},
        {"no frame added past the last", "AddFrameBtn", ViewMode{}, full, false},
        {"a frame added below the last", "AddFrameBtn", ViewMode{}, two, true},
        {"frame buttons wait under the menu", "AddFrameBtn", Menu(1), two, false},
        {"next ghost needs three frames", "GhostNextBtn", ViewMode{}, two, false},
    };
    for (const Case& c : cases) {
        const zendra::ViewRule* r = FindViewRule(c.row);
        ASSERT_NE(r, nullptr) << c.row;
        EXPECT_EQ(Shows(*r, c.v, c.f), c.shows) << c.name;
    }
}

}  // namespace
