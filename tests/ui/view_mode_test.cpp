// The view's mode value and its transitions, on values alone.

#include <gtest/gtest.h>

#include <vector>

#include "ui/ViewMode.h"

namespace {

using zendra::Browser;
using zendra::EditModes;
using zendra::Next;
using zendra::ViewAction;
using zendra::ViewContext;
using zendra::ViewMode;

// Runs sequences of view actions through Next(), which turns a mode value, an action and a context
// into a new mode value, so no scene or controls are built. Small helpers make the start and
// expected values, and a table pairs them with the actions to apply. An action that is not allowed
// in a state is expected to give the same value back. A last test checks how an open menu changes
// the reported mode.
ViewMode Posing() { return {}; }
ViewMode Paths() {
    ViewMode v;
    v.mode = EditModes::PathsEdit;
    return v;
}
// The mode under the menu stays the default, posing; cases with another mode under it set that
// through With().
ViewMode Menu(int panel) {
    ViewMode v;
    v.menu = true;
    v.panel = panel;
    return v;
}
// Takes the value by copy and returns it with one field changed, so calls can be nested to set
// several fields.
ViewMode With(ViewMode v, auto ViewMode::*field, auto value) {
    v.*field = value;
    return v;
}

// The actions are applied in order, starting at from; context stays the same for the whole
// sequence.
struct Case {
    const char* name;
    ViewMode from;
    std::vector<ViewAction> actions;
    ViewContext context;
    ViewMode to;
};

TEST(ViewMode, TransitionsFollowTheEditorsRules) {
    // With this context the panel after 3 is 4; with the default one it is 6, as the skins panels
    // 4 and 5 are skipped.
    const ViewContext skinned{true};
    // Three modes form a ring, so three steps forward end where they began and one step back from
    // posing gives the terrain. Panels run from 0 to 8 and wrap the same way. Closing the menu
    // keeps the panel number, so an expected value without a menu may still carry one, such as 3
    // after closing Menu(3).
    const Case cases[] = {
        {"arrows cycle forward", Posing(), {ViewAction::NextMode}, {}, Paths()},
        {"arrows wrap forward", Posing(), {ViewAction::NextMode, ViewAction::NextMode, ViewAction::NextMode}, {}, Posing()},
        {"arrows wrap back", Posing(), {ViewAction::PrevMode}, {}, With(Posing(), &ViewMode::mode, EditModes::TerrainEdit)},
        {"arrows wait while playing", With(Posing(), &ViewMode::playing, true), {ViewAction::NextMode}, {},
         With(Posing(), &ViewMode::playing, true)},
        {"arrows wait under the menu", Menu(2), {ViewAction::NextMode}, {}, Menu(2)},
        {"arrows wait in the clip files", With(Paths(), &ViewMode::browser, Browser::clips), {ViewAction::PrevMode}, {},
         With(Paths(), &ViewMode::browser, Browser::clips)},
        {"menu keeps the mode under it", Paths(), {ViewAction::OpenMenu}, {}, With(Menu(0), &ViewMode::mode, EditModes::PathsEdit)},
        {"menu closes back to its mode", With(Menu(3), &ViewMode::mode, EditModes::TerrainEdit), {ViewAction::CloseMenu}, {},
         With(With(Posing(), &ViewMode::mode, EditModes::TerrainEdit), &ViewMode::panel, 3)},
        {"no menu while playing", With(Posing(), &ViewMode::playing, true), {ViewAction::OpenMenu}, {},
         With(Posing(), &ViewMode::playing, true)},
        {"no menu while recording", With(Paths(), &ViewMode::recording, true), {ViewAction::OpenMenu}, {},
         With(Paths(), &ViewMode::recording, true)},
        {"panels skip the skins for a plain character", Menu(3), {ViewAction::NextPanel}, {}, Menu(6)},
        {"panels skip the skins backwards", Menu(6), {ViewAction::PrevPanel}, {}, Menu(3)},
        {"a skinned character has the skins", Menu(3), {ViewAction::NextPanel}, skinned, Menu(4)},
        {"panels wrap forward", Menu(8), {ViewAction::NextPanel}, {}, Menu(0)},
        {"panels wrap back", Menu(0), {ViewAction::PrevPanel}, {}, Menu(8)},
        {"a skins panel left for a plain character reopens on the characters",
         With(Posing(), &ViewMode::panel, 5), {ViewAction::OpenMenu}, {}, Menu(1)},
        {"panels turn only in the menu", Posing(), {ViewAction::NextPanel}, {}, Posing()},
        {"clip files only in the paths mode", Posing(), {ViewAction::OpenClips}, {}, Posing()},
        {"clip files open and close", Paths(), {ViewAction::OpenClips, ViewAction::CloseClips}, {}, Paths()},
        {"scenes browser closes the menu", Menu(2), {ViewAction::OpenScenes}, {},
         With(With(Posing(), &ViewMode::panel, 2), &ViewMode::browser, Browser::scenes)},
        {"closing the scenes leaves the clip files", With(Paths(), &ViewMode::browser, Browser::clips),
         {ViewAction::CloseScenes}, {}, With(Paths(), &ViewMode::browser, Browser::clips)},
        {"no play in the land", With(Posing(), &ViewMode::mode, EditModes::TerrainEdit), {ViewAction::Play}, {},
         With(Posing(), &ViewMode::mode, EditModes::TerrainEdit)},
        {"play and stop", Paths(), {ViewAction::Play, ViewAction::Stop}, {}, Paths()},
        {"record only in the paths mode", Posing(), {ViewAction::Record}, {}, Posing()},
        {"record until the controls are back", Paths(), {ViewAction::Record}, {}, With(Paths(), &ViewMode::recording, true)},
        {"a record ends", With(Paths(), &ViewMode::recording, true), {ViewAction::RecordDone}, {}, Paths()},
        {"an opened scene is posed", With(Menu(0), &ViewMode::mode, EditModes::TerrainEdit), {ViewAction::SetPosing}, {},
         Posing()},
    };
    for (const Case& c : cases) {
        ViewMode v = c.from;
        // Each result is the start of the next step: opening and then closing the clip files goes
        // from the paths mode through the clips browser and back.
        for (ViewAction a : c.actions) v = Next(v, a, c.context);
        // All cases share this line, so the name tells which one failed.
        EXPECT_EQ(v, c.to) << c.name;
    }
}

// Menu(1) has posing underneath yet reports IsMenu. The stored mode is not overwritten, which is
// what lets closing the menu return to it.
TEST(ViewMode, ReportedModeIsTheMenuWhileItIsOpen) {
    EXPECT_EQ(Menu(1).ReportedMode(), EditModes::IsMenu);
    EXPECT_EQ(Paths().ReportedMode(), EditModes::PathsEdit);
}

}  // namespace
