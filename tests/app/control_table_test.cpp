// The control table against the editor as it is built: every row names an object the editor
// has, laid out and tipped as its row says, and every key reaches the SDL keyboard.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport.h"
#include "app/EditorScene.h"
#include "app/Shortcuts.h"
#include "engine/UIWidget.h"
#include "engine/World.h"
#include "ui/ControlLayout.h"
#include "ui/Tooltip.h"
#include "ui/ViewRules.h"

namespace {

using zendra::ViewRule;

// Every test gets a freshly built editor: SetUp fixes the window first, builds the scene in it,
// then runs three frames of 0.02 s so that start-up work is done before any row is compared.
class ControlTableTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        zendra::test::UseEditorWindow();
        zendra::app::EditorScene::Build();
        for (int i = 0; i < 3; ++i) engine::World::Frame(0.02f);
    }
};

// Their owners move these as the queue grows: the row gives the place they start from.
bool MovedByOwner(const char* name) {
    // Only the layout check leaves these three out; their object, group and tooltip are still
    // checked.
    for (const char* n : {"AddAnimToListBtn", "NewDelAnimBtns", "AnimNameInput"})
        if (std::strcmp(n, name) == 0) return true;
    return false;
}

TEST_F(ControlTableTest, EveryRowNamesAnObjectLaidOutAndTippedAsItsRowSays) {
    for (const ViewRule& r : zendra::ViewRules()) {
        engine::GameObject* go = zendra::ControlObject(r);
        ASSERT_NE(go, nullptr) << r.name << ": the editor has no object of that name";
        if (r.in) {
            const engine::GameObject* group = zendra::ControlObject(*zendra::FindViewRule(r.in));
            bool inside = false;
            // Climbs from the control through its parents and stops at the group or past the root,
            // so a control nested several levels deep still counts as inside.
            for (const engine::GameObject* a = go; a && !inside; a = a->parent()) inside = a == group;
            EXPECT_TRUE(inside) << r.name << " does not lie in " << r.in;
        }
        if (r.tip) {
            const auto* tip = go->GetComponent<zendra::Tooltip>();
            ASSERT_NE(tip, nullptr) << r.name << " shows no tooltip";
            EXPECT_EQ(tip->action, r.tip) << r.name;
            // A row with a tip but no key must show an empty shortcut, so a leftover key text
            // fails too.
            EXPECT_EQ(tip->shortcut, r.key ? r.key : "") << r.name;
        }
        const auto* w = go->GetComponent<engine::UIWidget>();
        // A row of zero width gives no layout to compare, and only a row that gives one has to
        // have a UIWidget.
        if (r.size.x > 0.0f && !MovedByOwner(r.name)) {
            ASSERT_NE(w, nullptr) << r.name;
            EXPECT_EQ(w->anchor, r.anchor) << r.name;
            EXPECT_EQ(w->offset, r.at) << r.name << ": its maker moved it off its row";
            EXPECT_EQ(w->size, r.size) << r.name;
        }
    }
}

TEST_F(ControlTableTest, EveryKeyIsAKeyOfTheKeyboardAndPressesItsRowsControl) {
    for (const zendra::app::Shortcut& s : zendra::app::Shortcuts::Table()) {
        // A label that could not be turned into a key shows up here as SDLK_UNKNOWN.
        EXPECT_NE(s.key, SDLK_UNKNOWN) << s.label << " is no key SDL knows";
        if (!s.control.empty()) {
            EXPECT_NE(zendra::FindViewRule(s.control.c_str()), nullptr) << s.label;
        }
    }
    const zendra::app::Shortcut* redo = nullptr;
    for (const zendra::app::Shortcut& s : zendra::app::Shortcuts::Table())
        if (s.label == "Ctrl+Shift+Z") redo = &s;
    ASSERT_NE(redo, nullptr);
    // The modifiers must end up in the flags and leave the bare letter as the key, so
    // "Ctrl+Shift+Z" becomes SDLK_z with ctrl and shift set.
    EXPECT_EQ(redo->key, SDLK_z);
    EXPECT_TRUE(redo->ctrl && redo->shift);
}

}  // namespace
