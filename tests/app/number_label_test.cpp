// A character's floating number: clear above any hat it wears, however high the hat is raised,
// and drawn under every control and panel (the menu's backdrop dims it with the scene).

#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "animation/AnimsController.h"
#include "app/EditorScene.h"
#include "appearance/HatsLoader.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/Screen.h"
#include "engine/UIWidget.h"
#include "engine/World.h"

namespace {

using zendra::SM;

class NumberLabelTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        zendra::test::UseEditorWindow();
        scene = zendra::app::EditorScene::Build();
        engine::World::Frame(0.02f);  // the first scene: two characters
    }
    // The highest screen row of the hat's box, pixels from the bottom.
    float HatTopOnScreen(engine::GameObject& hat) const {
        const engine::Bounds& b = hat.GetComponent<engine::MeshFilter>()->mesh->bounds;
        float top = -1e30f;
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
            top = std::max(top, scene.camera->WorldToScreenPoint(hat.transform().TransformPoint(corner)).y);
        }
        return top;
    }
    zendra::app::EditorScene scene;
};

TEST_F(NumberLabelTest, StandsClearAboveEveryHatRaisedOrNot) {
    zendra::AnimsController* c = SM::CurrAnimController();
    ASSERT_TRUE(c && c->Hat && c->CharNumText && SM::HatsStoreScript);
    auto* number = c->CharNumText->GetComponent<engine::UIWidget>();
    ASSERT_TRUE(number);
    const float bare = number->ScreenRect().y;
    int checked = 0;
    for (int hat = 1; hat < static_cast<int>(SM::HatsStoreScript->HatsInfos.size()); ++hat) {
        SM::SetupHat(hat);
        if (!c->Hat->activeSelf()) continue;
        SCOPED_TRACE("hat " + SM::HatsStoreScript->HatsInfos[static_cast<size_t>(hat)].PropMeshResource);
        const engine::Vec3 rest = c->Hat->transform().localPosition;
        for (float raise : {0.0f, 1.5f}) {  // 1.5: as high as the height buttons go
            c->Hat->transform().localPosition = rest + engine::Vec3(0.0f, raise, 0.0f);
            engine::World::Frame(0.02f);
            EXPECT_GE(number->ScreenRect().y, HatTopOnScreen(*c->Hat)) << "raised " << raise;
        }
        c->Hat->transform().localPosition = rest;
        ++checked;
    }
    EXPECT_GE(checked, 9);
    // Without a hat it stands where it always did.
    SM::SetupHat(0);
    engine::World::Frame(0.02f);
    EXPECT_FLOAT_EQ(number->ScreenRect().y, bare);
}

TEST_F(NumberLabelTest, DrawsUnderEveryControlAndPanel) {
    std::vector<const engine::UIWidget*> numbers;
    for (zendra::AnimsController* c : SM::AnimsControllers)
        if (c && c->CharNumText) numbers.push_back(c->CharNumText->GetComponent<engine::UIWidget>());
    ASSERT_EQ(numbers.size(), 2u);
    for (const engine::UIWidget* w : engine::UIWidget::All()) {
        if (std::find(numbers.begin(), numbers.end(), w) != numbers.end()) continue;
        for (const engine::UIWidget* n : numbers)
            EXPECT_GT(w->depth, n->depth) << w->gameObject()->name << " draws under a character's number";
    }
}

}  // namespace
