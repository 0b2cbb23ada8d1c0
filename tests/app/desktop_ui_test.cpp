// The desktop's additions over the touch interface: tooltips after a short rest of the mouse, and
// the window title that names the scene and marks unsaved work.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "app/DesktopUi.h"
#include "app/EditorScene.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UIWidget.h"
#include "engine/World.h"

namespace {

using engine::Vec2;
using zendra::app::DesktopUi;
using zendra::app::EditorScene;

// Builds the editor and then the desktop layer on its UI root, in that order because
// DesktopUi::Build needs the root the scene returns. The layer is reset before the base class
// tears down.
class DesktopUiTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        zendra::test::UseEditorWindow();
        EditorScene scene = EditorScene::Build();
        DesktopUi::Build(scene.uiRoot);
        for (int i = 0; i < 3; ++i) engine::World::Frame(0.02f);
    }
    void TearDown() override {
        DesktopUi::Reset();
        ZendraTest::TearDown();
    }
    // The rectangle holds a corner in x and y and the size in z and w, so (100, 20, 40, 30) gives
    // (120, 35). A hidden widget of the same name is passed over.
    static Vec2 CentreOf(const std::string& name) {
        for (engine::UIWidget* w : engine::UIWidget::All())
            if (w->gameObject()->name == name && w->isActiveAndEnabled()) {
                const engine::Vec4 r = w->ScreenRect();
                return Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
            }
        // FAIL() would not compile in a function that returns a value, so the failure is recorded
        // and a zero point returned.
        ADD_FAILURE() << name << " is not shown";
        return Vec2(0.0f);
    }
    static bool TipShown() { return DesktopUi::tooltip() && DesktopUi::tooltip()->gameObject()->activeInHierarchy(); }
};

TEST_F(DesktopUiTest, AToolTipNamesTheActionAndItsKeyAfterAShortRestAndGoesOnAPress) {
    const Vec2 play = CentreOf("PlayBtn");
    // The test hands in its own clock: the mouse rests from 10 s, half the wait shows nothing, and
    // 0.05 s past the full wait shows the tip.
    DesktopUi::MouseMoved(play, 10.0f);
    DesktopUi::Update(10.0f + DesktopUi::kHoverSeconds * 0.5f);
    EXPECT_FALSE(TipShown());
    DesktopUi::Update(10.0f + DesktopUi::kHoverSeconds + 0.05f);
    ASSERT_TRUE(TipShown());
    const std::string text = DesktopUi::tooltip()->text();
    EXPECT_NE(text.find("Space"), std::string::npos) << text;
    DesktopUi::MousePressed();
    EXPECT_FALSE(TipShown());
    // No tip comes back until the mouse moves and rests again.
    DesktopUi::Update(20.0f);
    EXPECT_FALSE(TipShown());
}

TEST_F(DesktopUiTest, TheTitleNamesTheSceneAndMarksUnsavedWork) {
    // A fresh first scene is not on disk yet.
    EXPECT_EQ(DesktopUi::Title(), "Zendra - " + zendra::SM::SceneName + " *");
    zendra::SM::SaveSceneAndAnims();
    EXPECT_EQ(DesktopUi::Title(), "Zendra - " + zendra::SM::SceneName);
    // Adding a frame is an edit, so the mark that saving removed must return; one frame runs
    // before the title is read again.
    const Vec2 add = CentreOf("AddFrameBtn");
    engine::Input::PointerDown(0, add);
    engine::Input::PointerUp(0, add);
    engine::World::Frame(0.02f);
    EXPECT_EQ(DesktopUi::Title(), "Zendra - " + zendra::SM::SceneName + " *");
}

}  // namespace
