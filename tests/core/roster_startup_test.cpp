// The roster on the headless editor scene: the fresh-install first scene, pooling after remove
// and add, selection after removal, and the floating numbers.

#include <gtest/gtest.h>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/World.h"
#include "FakePanels.h"
#include "TestSupport.h"
#include "ui/CharsGridCtrlr.h"
#include "ui/Panels.h"

namespace zendra {
namespace {

class RosterTest : public test::ZendraTest {
protected:
    // Builds the scene and runs one frame of 0.02 seconds; the tests look at the roster only after
    // that frame.
    void StartEditor() {
        scene = BuildEditorScene();
        engine::World::Frame(0.02f);
    }
    // The index covers hidden characters as well as shown ones. at() throws when the roster is
    // shorter than the test expects, instead of reading past its end.
    static engine::GameObject* CharObject(int i) { return SM::AnimsControllers.at(static_cast<size_t>(i))->gameObject(); }
    static std::string Message() { return DebugDisplay::lbl ? DebugDisplay::lbl->text() : std::string(); }
    EditorSceneObjects scene;
};

TEST_F(RosterTest, FreshInstallMakesTheFirstSceneWithTwoCharacters) {
    // The missing scenes folder is what makes this a fresh install, so it is checked before the
    // editor starts and creates it.
    ASSERT_FALSE(engine::Files::Exists(SM::ComputeScenesPath()));
    StartEditor();
    EXPECT_TRUE(engine::Files::IsDirectory(SM::ScenesPath));
    EXPECT_EQ(SM::SceneName, "Scene_00");
    EXPECT_EQ(SM::landName, "Scene_00_land");
    ASSERT_EQ(SM::CharactersCount(), 2);
    EXPECT_EQ(SM::ValidCharsCount, 2);
    EXPECT_TRUE(test::VecNear(CharObject(0)->transform().position(), {-0.6f, 3, 0}));
    EXPECT_TRUE(test::VecNear(CharObject(1)->transform().position(), {0.6f, 3, 0}));
    // The character added last is the active one: index 1 of two.
    EXPECT_EQ(SM::ActiveAnimController, 1);
    EXPECT_EQ(Message(), "First scene created");
    EXPECT_TRUE(SM::sceneReady);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(SM::AnimsControllers[static_cast<size_t>(i)]->AnimStructs.size(), 1u);
        EXPECT_EQ(SM::AnimsControllers[static_cast<size_t>(i)]->PersType, 15);
    }
    // Two new clips, one per character; the rest pose was recorded from the first character.
    EXPECT_EQ(Anims::Count(), 2);
    EXPECT_EQ(SM::InitEulerRots.size(), static_cast<size_t>(Constansts::BonesCount));
    EXPECT_EQ(CharObject(1)->name, "Character_1");
}

TEST_F(RosterTest, PoolingReusesTheHiddenObjectWithOutfitReset) {
    StartEditor();
    // Two characters from the first scene plus three adds make five. CharactersCount counts the
    // objects made, ValidCharsCount only those in use, so removal lowers the second and leaves the
    // first.
    SM::AddCharByUser();
    SM::AddCharByUser();
    SM::AddCharByUser();
    ASSERT_EQ(SM::CharactersCount(), 5);
    // Index 3 gets a prop and a hat here so that the zeros after its reuse prove a reset and not
    // an untouched default.
    SM::propTypes[3] = 4;
    SM::HatTypes[3] = 2;
    // Removal takes characters from the end: five become three, and objects 3 and 4 are hidden but
    // kept.
    SM::DelCharByUser();
    SM::DelCharByUser();
    EXPECT_EQ(SM::CharactersCount(), 5);
    EXPECT_EQ(SM::ValidCharsCount, 3);
    EXPECT_FALSE(CharObject(3)->activeSelf());
    EXPECT_FALSE(CharObject(4)->activeSelf());

    // The address is kept to tell reuse of the hidden object from a new object put at the same
    // index.
    engine::GameObject* before = CharObject(3);
    SM::AddCharByUser();
    EXPECT_EQ(SM::CharactersCount(), 5);
    EXPECT_EQ(CharObject(3), before);
    EXPECT_TRUE(CharObject(3)->activeSelf());
    EXPECT_EQ(SM::ActiveAnimController, 3);
    EXPECT_EQ(SM::propTypes[3], 0);
    EXPECT_EQ(SM::HatTypes[3], 0);
    EXPECT_EQ(SM::AnimsControllers[3]->AnimStructs.size(), 1u);

    // Removing the selected last one selects the one before it, never a hidden one.
    SM::DelCharByUser();
    // Three are left, indexes 0 to 2. Object 3 still exists, so a limit taken from CharactersCount
    // could leave the selection on a hidden character.
    EXPECT_EQ(SM::ActiveAnimController, 2);
    // A stray add past five does nothing.
    SM::AddCharByUser();
    SM::AddCharByUser();
    // From three in use, the two adds above reach five, so this third one is the stray.
    SM::AddCharByUser();
    EXPECT_EQ(SM::ValidCharsCount, 5);
}

TEST_F(RosterTest, RemovingKeepsOrMovesTheSelection) {
    StartEditor();
    SM::AddCharByUser();  // three, the third selected
    ASSERT_EQ(SM::ActiveAnimController, 2);
    SM::DelCharByUser();
    EXPECT_EQ(SM::ValidCharsCount, 2);
    EXPECT_EQ(SM::ActiveAnimController, 1);
    // Removal takes the last character, not the selected one, so with 0 selected, character 1 goes
    // and the selection stays.
    SM::SelectCharacter(0);
    SM::DelCharByUser();
    EXPECT_EQ(SM::ValidCharsCount, 1);
    EXPECT_EQ(SM::ActiveAnimController, 0);
    // With one left, removing only clears its queue to one entry.
    SM::DelCharByUser();
    EXPECT_EQ(SM::ValidCharsCount, 1);
    EXPECT_TRUE(CharObject(0)->activeSelf());
    EXPECT_EQ(SM::AnimsControllers[0]->AnimStructs.size(), 1u);
}

TEST_F(RosterTest, SelectingTheActiveCharacterOnlyRaisesFramesCountChanged) {
    StartEditor();
    // frames starts at -1, a value no frame count has, so a handler that never ran cannot pass for
    // one that reported a count.
    int raised = 0, frames = -1;
    GameEventManager::FramesCountChanged += [&](int n) {
        ++raised;
        frames = n;
    };
    // Character 1 is already active after the start; choosing it again must still report its
    // clip's two frames, and exactly once.
    SM::SelectCharacter(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(SM::ActiveAnimController, 1);
}

TEST_F(RosterTest, ClearingMakesEntryZeroCurrentThroughTheSetter) {
    StartEditor();
    // Whole lists are kept, not just the last value, so a repeated or extra event fails the test
    // too.
    std::vector<int> frameShown, framesCount;
    GameEventManager::FrameChanged += [&](int n) { frameShown.push_back(n); };
    GameEventManager::FramesCountChanged += [&](int n) { framesCount.push_back(n); };
    SM::ClearScene();
    // Character 0 is active again: the frames strip hears of its clip and key frame 0 is shown.
    EXPECT_EQ(framesCount, (std::vector<int>{2}));
    // The event counts frames from 1, so key frame 0 is reported as 1.
    EXPECT_EQ(frameShown, (std::vector<int>{1}));
    EXPECT_EQ(SM::ValidCharsCount, 1);
}

TEST_F(RosterTest, NumbersShowWithTwoCharactersOutsideLandEditing) {
    StartEditor();
    auto shown = [] { return SM::AnimsControllers[0]->CharNumText->activeSelf(); };
    EXPECT_TRUE(shown());
    SM::EditMode = EditModes::TerrainEdit;
    // The mode was changed by plain assignment, so the labels are refreshed by an explicit call
    // before they are checked.
    SM::ShowOrHideCharDigits();
    EXPECT_FALSE(shown());
    SM::EditMode = EditModes::AnimationEdit;
    // The mode is back to animation editing, so the labels now hide only because one character is
    // left.
    SM::DelCharByUser();
    EXPECT_FALSE(shown());
    // The characters control: one character hides the remove button and the labels.
    EXPECT_FALSE(scene.charsGrid->DelCharBtn->activeSelf());
    EXPECT_TRUE(scene.charsGrid->AddCharBtn->activeSelf());
    SM::AddCharByUser();
    EXPECT_TRUE(scene.charsGrid->DelCharBtn->activeSelf());
    EXPECT_TRUE(shown());
    for (int i : {0, 1}) {
        const auto* label = SM::AnimsControllers[static_cast<size_t>(i)]->CharNumText->GetComponent<engine::UILabel>();
        ASSERT_NE(label, nullptr);
        // Labels count from 1 while indexes count from 0: character 0 shows "1".
        EXPECT_EQ(label->text(), std::to_string(i + 1));
    }
    // The character just added is selected, so its number is red and the other stays white.
    EXPECT_EQ(scene.charsGrid->selCharTextMeshes[1]->color, engine::Vec4(1, 0, 0, 1));
    EXPECT_EQ(scene.charsGrid->selCharTextMeshes[0]->color, engine::Vec4(1, 1, 1, 1));
}

}  // namespace
}  // namespace zendra

namespace zendra {
namespace {

TEST_F(RosterTest, RosterChangesReachTheQueuePanelAndSwitchTheTransformControlsOff) {
    auto* panels = engine::GameObject::Create("Panels");
    auto* twist = panels->AddComponent<test::FakeTwist>();
    auto* pad = panels->AddComponent<test::FakeTrsPad>();
    auto* grid = panels->AddComponent<test::FakeAnimsGrid>();
    // Hooked up before the start, because the columns for the first two characters are reported
    // while the first scene is being made.
    zendra::Panels::AnimBtnsCtrlr = grid;
    StartEditor();
    // These two are hooked up after the start, so they record only what the later roster changes
    // do.
    zendra::Panels::TwistCtrlr = twist;
    zendra::Panels::TrsBtnScript = pad;
    EXPECT_EQ(grid->grids, (std::vector<int>{0, 1}));  // one column per character object made

    SM::AddCharByUser();
    EXPECT_EQ(grid->grids.back(), 2);
    EXPECT_EQ(grid->shownColumn, 2);
    const int before = twist->disabled;
    SM::DelCharByUser();
    EXPECT_EQ(twist->disabled, before + 1);
    // The pad is held against the twist control's count, so both must have been switched off
    // equally often since they were hooked up.
    EXPECT_EQ(pad->disabled, before + 1);
    EXPECT_EQ(grid->shownColumn, 1);  // the character before the removed one is active
    SM::SelectCharacter(0);
    EXPECT_EQ(grid->shownColumn, 0);
}

}  // namespace
}  // namespace zendra
