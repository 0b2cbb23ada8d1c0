// Where the dressing and frame controls show, on values: the rows that depend on the scene's facts.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Constansts.h"
#include "ui/ViewRules.h"

namespace {

using zendra::FindViewRule;
using zendra::Shows;
using zendra::ViewFacts;
using zendra::ViewMode;

// Checks the table of view rules on plain values, without building any controls. The first test
// looks rows up by name and asks Shows() whether they appear for a given mode and set of facts.
// The second walks the whole table for consistency, so a new row needs a name of its own, a listed
// container if it names one, a tooltip if it is a control, and a key that is not taken.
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
    // Copied from prop, so the prop is still in hand; the two differ only in propTextures, which
    // decides the row for prop textures.
    ViewFacts textured = prop;
    textured.propTextures = true;
    ViewFacts full;
    // Exactly at the limit, where adding a frame must already be off.
    full.frames = zendra::Constansts::MaxFrames;
    ViewFacts two;
    two.frames = 2;
    // Many neighbouring cases change just one input, the panel or the fact, to show that the row
    // depends on both.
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
        // Stops at a name without a row, since r is dereferenced next.
        ASSERT_NE(r, nullptr) << c.row;
        EXPECT_EQ(Shows(*r, c.v, c.f), c.shows) << c.name;
    }
}

// The table itself: what every consumer (the layout, the scripts, the keys, the tooltips) relies on.
TEST(ControlTable, RowsAreUniqueLieInRowsAndEveryControlHasATooltipAndOneKey) {
    // Both sets outlive the first loop's rounds, and keys is used again for the key commands
    // below.
    std::set<std::string> names, keys;
    for (const zendra::ViewRule& r : zendra::ViewRules()) {
        // insert() reports false in second when the name is already there.
        EXPECT_TRUE(names.insert(r.name).second) << r.name << " has two rows";
        if (r.in) {
            EXPECT_NE(FindViewRule(r.in), nullptr) << r.name << " lies in " << r.in << ", which has no row";
        }
        if (r.kind == zendra::RowKind::control) {
            // A null tip and an empty one both fail.
            EXPECT_TRUE(r.tip && *r.tip) << r.name << " is a control without a tooltip";
        }
        if (r.key) {
            EXPECT_TRUE(keys.insert(r.key).second) << r.key << " presses two controls";
        }
        if (r.keyRepeats || r.keyAction) {
            EXPECT_NE(r.key, nullptr) << r.name << " has a key action but no key";
        }
    }
    // The set already holds the keys of the rows, so a command clashing with a row fails here, as
    // do two commands on the same key.
    for (const zendra::KeyCommand& k : zendra::KeyCommands())
        EXPECT_TRUE(keys.insert(k.key).second) << k.key << " is taken by a control";
}

}  // namespace
