// Script names on the editor scene: the alias table, character-scoped names, paths, and what
// counts as shown, hidden, unknown or ambiguous.

#include "app/ScriptTargets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "ui/MenuCtrlr.h"
#include "animation/AnimsController.h"
#include "app/EditorScene.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "engine/UIWidget.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "ui/Panels.h"

namespace {

using engine::GameObject;
using zendra::SM;
using zendra::app::FindScriptTarget;
using zendra::app::ScriptTarget;
using zendra::app::TargetLookup;

// Every test starts on a newly built editor scene. target and detail hold the result of the latest
// Find, so a test that compares two lookups has to copy the first one.
class ScriptTargetsTest : public zendra::test::ZendraTest {
protected:
    // The window comes first, then the scene, then one frame. That frame makes the characters the
    // numbered names refer to, so a lookup before it would not find them.
    void SetUp() override {
        ZendraTest::SetUp();
        zendra::test::UseEditorWindow();
        zendra::app::EditorScene::Build();
        engine::World::Frame(0.02f);  // the first scene: two characters
    }
    void TearDown() override {
        // drawUi is static and outlives the test, so it goes back to true here even if a test
        // stops while it is off.
        render::Renderer::drawUi = true;
        ZendraTest::TearDown();
    }
    TargetLookup Find(const std::string& name) {
        // Clearing detail keeps an earlier message from passing for this lookup's. target is not
        // cleared, so after Unknown it may still hold the previous object.
        detail.clear();
        return FindScriptTarget(name, target, detail);
    }
    ScriptTarget target;
    std::string detail;
};

TEST_F(ScriptTargetsTest, FieldNamesReachTheObjectsTheFieldsHold) {
    ASSERT_EQ(Find("EditModeFwdBtnSprite"), TargetLookup::Shown) << detail;
    GameObject* mode = GameObject::Find("UIRoot/EditModeFwdBtnSprite");
    EXPECT_EQ(target.object, mode);
    const engine::Vec4 r = mode->GetComponent<engine::UIWidget>()->ScreenRect();
    // A widget's screen point is the middle of its rectangle, whose z and w are width and height:
    // x 100 with width 40 gives 120.
    EXPECT_FLOAT_EQ(target.screen.x, r.x + r.z * 0.5f);
    EXPECT_FLOAT_EQ(target.screen.y, r.y + r.w * 0.5f);
    // A registry slot names the object that carries the registered component.
    EXPECT_EQ(Find("ScenesBrowserScript"), TargetLookup::Hidden);  // closed once the first scene is made
    // A hidden target is still resolved, so the object can be checked as for a shown one.
    EXPECT_EQ(target.object, GameObject::Find("UI/ScenesBrowser"));
    ASSERT_EQ(Find("BtnsCtrlr"), TargetLookup::Shown);
    EXPECT_EQ(target.object, GameObject::Find("UI/ButtonsPanel"));
    // Through an interface that is not the component's first base, whatever its object is called.
    ASSERT_NE(zendra::Panels::TwistCtrlr, nullptr);
    // Visibility does not matter here, so anything but Unknown will do. It is an ASSERT because
    // the object is written to right after.
    ASSERT_NE(Find("TwistCtrlr"), TargetLookup::Unknown) << detail;
    GameObject* twist = target.object;
    twist->name = "CalledOtherwise";
    EXPECT_NE(Find("TwistCtrlr"), TargetLookup::Unknown) << detail;
    // The same object under a new name proves that the lookup went through the slot and not
    // through the object's name.
    EXPECT_EQ(target.object, twist);
}

TEST_F(ScriptTargetsTest, ObjectNamesAndPaths) {
    EXPECT_EQ(Find("AddFrameBtn"), TargetLookup::Shown) << detail;
    EXPECT_EQ(Find("UndoBtn"), TargetLookup::Hidden);
    EXPECT_EQ(detail, "UIRoot/SingleAnimPanel/TimelineBar/UndoBtn");
    EXPECT_EQ(Find("NoSuchBtn"), TargetLookup::Unknown);
    EXPECT_EQ(detail, "unknown name NoSuchBtn");
    EXPECT_EQ(Find("AddFrameButton"), TargetLookup::Unknown);
    // A near miss gets a suggestion, while NoSuchBtn above gets the bare message.
    EXPECT_EQ(detail, "unknown name AddFrameButton (did you mean AddFrameBtn?)");
    SM::TrsRestore = nullptr;  // its object is called otherwise
    EXPECT_EQ(Find("TrsRestore"), TargetLookup::Unknown);
    EXPECT_EQ(detail, "TrsRestore holds nothing yet");
    EXPECT_EQ(Find("TrsRestor"), TargetLookup::Unknown);  // an empty slot is still a known spelling
    EXPECT_EQ(detail, "unknown name TrsRestor (did you mean TrsRestore?)");
    EXPECT_EQ(Find("Knob"), TargetLookup::Hidden);  // the joysticks fly the camera in paths and land modes
    zendra::MenuCtrlr::Current()->ChangeEditMode(true);
    EXPECT_EQ(Find("Knob"), TargetLookup::Ambiguous);
    // More than one Knob is shown in this mode, so the bare name cannot pick one and detail gives
    // the paths. Putting the parent in front settles it.
    EXPECT_NE(detail.find("UIRoot/NavigatPanel/JoystickL/Knob"), std::string::npos) << detail;
    ASSERT_EQ(Find("JoystickL/Knob"), TargetLookup::Shown);
    EXPECT_EQ(target.object, GameObject::Find("UIRoot/NavigatPanel/JoystickL/Knob"));
    EXPECT_EQ(Find("oystickL/Knob"), TargetLookup::Unknown);  // whole names only
}

TEST_F(ScriptTargetsTest, CharacterNamesAndNumberLabels) {
    ASSERT_EQ(SM::CharactersCount(), 2);
    ASSERT_EQ(Find("char:1"), TargetLookup::Shown) << detail;
    // Names count characters from 1 and the controllers count from 0, so char:1 is controller 0.
    // With two characters char:3 is out of range, and char:x is no number.
    EXPECT_EQ(target.object, SM::AnimsControllers[0]->CharNumText);
    EXPECT_EQ(Find("char:3"), TargetLookup::Unknown);
    EXPECT_EQ(Find("char:x"), TargetLookup::Unknown);

    // A bone of character 1, projected through the main camera into the window.
    ASSERT_EQ(Find("1:spine_Bone"), TargetLookup::Shown) << detail;
    GameObject* root1 = SM::AnimsControllers[0]->gameObject();
    EXPECT_EQ(target.object, root1->transform().Find("floor_Bone/spine_Bone")->gameObject());
    // A point behind the camera can also project into the window, so the range checks below need
    // inFront to mean anything.
    EXPECT_TRUE(target.inFront);
    EXPECT_GT(target.screen.x, 0.0f);
    EXPECT_LT(target.screen.x, 1280.0f);
    EXPECT_GT(target.screen.y, 0.0f);
    EXPECT_LT(target.screen.y, 720.0f);
    const engine::Vec2 first = target.screen;
    // Without a number the active character's is meant.
    ASSERT_EQ(Find("spine_Bone"), TargetLookup::Shown) << detail;
    GameObject* active = SM::CurrAnimController()->gameObject();
    EXPECT_EQ(target.object, active->transform().Find("floor_Bone/spine_Bone")->gameObject());
    ASSERT_EQ(Find("2:spine_Bone"), TargetLookup::Shown);
    EXPECT_NE(target.screen, first);
    EXPECT_EQ(Find("4:spine_Bone"), TargetLookup::Unknown);
    EXPECT_EQ(Find("1:NoSuchBone"), TargetLookup::Unknown);
    EXPECT_EQ(Find("1:spine_bone"), TargetLookup::Unknown);
    // Letter case matters in bone names, and the suggestion repeats the character number so that
    // it is a complete name again.
    EXPECT_EQ(detail, "character 1 has no spine_bone (did you mean 1:spine_Bone?)");
}

TEST_F(ScriptTargetsTest, ThreeDObjectsAreShownWhileTheirLookOrColliderIsOnWidgetsWhileTheInterfaceIs) {
    GameObject* probe = GameObject::Create("Probe");
    auto* r = probe->AddComponent<engine::MeshRenderer>();
    auto* c = probe->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(Find("Probe"), TargetLookup::Shown);
    r->SetEnabled(false);
    EXPECT_EQ(Find("Probe"), TargetLookup::Shown);  // still pressable
    c->SetEnabled(false);
    // Either part is enough to count as shown; with renderer and collider both off there is
    // nothing left to see or press.
    EXPECT_EQ(Find("Probe"), TargetLookup::Hidden);
    r->SetEnabled(true);
    probe->SetActive(false);
    EXPECT_EQ(Find("Probe"), TargetLookup::Hidden);

    render::Renderer::drawUi = false;  // a movie records
    EXPECT_EQ(Find("PlayBtn"), TargetLookup::Hidden);
    render::Renderer::drawUi = true;
    EXPECT_EQ(Find("PlayBtn"), TargetLookup::Shown);
}

}  // namespace

namespace {

TEST(ScriptNames, TheReadmeListsEveryAlias) {
    std::ifstream in(std::string(ZENDRA_TEST_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "README.md";
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The backquotes in the search stop an alias from matching inside a longer word, and EXPECT
    // lets one run report all the missing names.
    for (const std::string& name : zendra::app::ScriptAliasNames())
        EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name << " is not in the README";
}

}  // namespace
