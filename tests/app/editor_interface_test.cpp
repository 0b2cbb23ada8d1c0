// The editor's interface, pressed as a user would: controls found by their script names and
// tapped through the tap router.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/TimelineClass.h"
#include "app/EditorScene.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Host.h"
#include "engine/Light.h"
#include "engine/Renderers.h"
#include "engine/UIButton.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "lands/ChunksCtrlr.h"
#include "rig/TrsRestorer.h"
#include "ui/TwistController.h"
#include "ui/AnimBtnCtrlr.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/ButtonsController.h"
#include "ui/FilesGridCtrl.h"
#include "ui/KadresGridCtrlr.h"
#include "ui/MenuCtrlr.h"
#include "ui/SmallControls.h"
#include "ui/ScenesFileCtrlr.h"
#include "ui/UnsavedChangesDialog.h"
#include "ui/View.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using zendra::EditModes;
using zendra::SM;
using zendra::app::EditorScene;

// Records each address it is asked to open and reports success, so a test can check the help links
// without starting a browser. The other calls do nothing or return an empty answer.
struct UrlHost : engine::Host {
    std::vector<std::string> urls;
    std::string ExternStorDir() override { return ""; }
    void AddImageToGallery(const std::string&) override {}
    void ShareText(const std::string&, const std::string&, const std::string&) override {}
    void LoadImageFromGallery(const std::string&, const std::string&) override {}
    bool PollMessage(engine::HostMessage&) override { return false; }
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    engine::ScreenOrientation Orientation() const override { return engine::ScreenOrientation::AutoRotation; }
    void SetOrientation(engine::ScreenOrientation) override {}
};

// Drives the editor by control name. Tap finds the shown widget, presses it through engine::Input
// and runs a frame, so a test can check the result on the next line. The three pointers are
// fetched only after the start-up frames, and a test that changes the global host or help address
// has it put back in TearDown.
class EditorInterfaceTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        zendra::test::UseEditorWindow();
        EditorScene::Build();
        Step(3);  // start-up: the first scene, and the menu's short routines
        menu = zendra::MenuCtrlr::Current();
        btns = zendra::ButtonsController::Current();
        queue = zendra::AnimsGridCtrlr::Current();
    }
    void TearDown() override {
        // A test may have pointed this at a host on its own stack, which is gone by now, so it is
        // cleared before the base class tears down.
        engine::Host::current = nullptr;
        zendra::MenuCtrlr::HelpBaseUrl.clear();
        ZendraTest::TearDown();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Frame(0.02f);
    }
    // The shown control of that name, as a script finds it.
    static engine::UIWidget* Control(const std::string& name) {
        // Returns the first active widget of that name and null when there is none, so hidden
        // namesakes are never picked and Shown can rest on the same search.
        for (engine::UIWidget* w : engine::UIWidget::All())
            if (w->gameObject()->name == name && w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    static bool Shown(const std::string& name) { return Control(name) != nullptr; }
    void Tap(const std::string& name) {
        engine::UIWidget* w = Control(name);
        ASSERT_NE(w, nullptr) << name << " is not shown";
        const engine::Vec4 r = w->ScreenRect();
        const Vec2 at(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
        // The hit test must give this very widget; without it a tap on a covered control would
        // press whatever lies on top and the test would go on with the wrong effect. A failed
        // assertion here ends only Tap, not the test that called it.
        ASSERT_EQ(engine::UIInput::HitTest(at), w) << name << " is covered";
        engine::Input::PointerDown(0, at);
        engine::Input::PointerUp(0, at);
        Step();
    }
    // Gives an empty string both for a control that is not shown and for one that is not a button,
    // so comparing with a real sprite name also checks that the button is there.
    std::string Sprite(const std::string& name) {
        engine::UIWidget* w = Control(name);
        auto* b = w ? dynamic_cast<engine::UIButton*>(w) : nullptr;
        return b ? b->spriteName : "";
    }
    zendra::AnimsController* Active() { return SM::CurrAnimController(); }
    int Frames() { return Active()->CurrAnimFramesCount(); }

    zendra::MenuCtrlr* menu = nullptr;
    zendra::ButtonsController* btns = nullptr;
    zendra::AnimsGridCtrlr* queue = nullptr;
};

TEST_F(EditorInterfaceTest, StartsInPosingWithTheFirstScene) {
    EXPECT_EQ(SM::EditMode, EditModes::AnimationEdit);
    EXPECT_TRUE(Shown("CallMenuBtn"));
    EXPECT_TRUE(Shown("PlayBtn"));
    EXPECT_TRUE(Shown("AddFrameBtn"));
    EXPECT_FALSE(Shown("BG"));
    EXPECT_FALSE(Shown("ProcessSceneBtn"));
    EXPECT_FALSE(Shown("AnimEntry_00"));  // the queue belongs to the paths mode
}

TEST_F(EditorInterfaceTest, FrameButtonsFollowTheFrameCount) {
    // Two frames: previous ghost switch only.
    EXPECT_EQ(Frames(), 2);
    EXPECT_TRUE(Shown("GhostPrevBtn"));
    EXPECT_FALSE(Shown("GhostNextBtn"));
    EXPECT_TRUE(Shown("DelFrameBtn"));
    Tap("DelFrameBtn");
    EXPECT_EQ(Frames(), 1);
    EXPECT_TRUE(Shown("AddFrameBtn"));
    EXPECT_FALSE(Shown("DelFrameBtn"));
    EXPECT_FALSE(Shown("GhostPrevBtn"));
    EXPECT_FALSE(Shown("GhostNextBtn"));
    // The loop ends at the frame limit or when the button hides; the bound of 80 keeps it finite
    // should a tap stop adding frames.
    for (int i = 0; i < 80 && Frames() < zendra::Constansts::MaxFrames && Shown("AddFrameBtn"); ++i) Tap("AddFrameBtn");
    EXPECT_EQ(Frames(), zendra::Constansts::MaxFrames);
    EXPECT_FALSE(Shown("AddFrameBtn"));
    EXPECT_TRUE(Shown("DelFrameBtn"));
    EXPECT_TRUE(Shown("GhostNextBtn"));
    EXPECT_TRUE(Shown("Frame_64"));
}

TEST_F(EditorInterfaceTest, StripGrowsLightsTheNewFrameAndKeepsHiddenButtons) {
    Tap("AddFrameBtn");  // 3 frames, on frame 2
    // Steps from frame 2 to frame 3, the last of three, so that the next two frames are added at
    // the end of the strip and not in its middle.
    Tap("NextFrameBtn");
    Tap("AddFrameBtn");  // 4
    Tap("AddFrameBtn");  // 5, the new last frame shown
    EXPECT_EQ(Frames(), 5);
    EXPECT_TRUE(Shown("Frame_5"));
    // The alpha of the number label marks the current frame: full on it, a quarter on the others.
    auto* lit = Control("Frame_5")->gameObject()->FindChild("Num")->GetComponent<engine::UILabel>();
    auto* dim = Control("Frame_1")->gameObject()->FindChild("Num")->GetComponent<engine::UILabel>();
    EXPECT_FLOAT_EQ(lit->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(dim->alpha(), 0.25f);
    // Two deletions take the clip from 5 frames to 3, so buttons 4 and 5 must hide while button 3
    // stays.
    Tap("DelFrameBtn");
    Tap("DelFrameBtn");
    EXPECT_FALSE(Shown("Frame_4"));
    EXPECT_FALSE(Shown("Frame_5"));
    EXPECT_TRUE(Shown("Frame_3"));
    Tap("Frame_1");
    // Buttons and the frame label count from 1 and the index from 0, so Frame_1 selects index 0
    // and the label reads 1.
    EXPECT_EQ(Active()->currFrameInd, 0);
    EXPECT_EQ(Control("FrameNumLbl")->gameObject()->GetComponent<engine::UILabel>()->text(), "1");
}

TEST_F(EditorInterfaceTest, UndoButtonShowsAfterAPoseChangeAndHidesOnAFrameChange) {
    EXPECT_FALSE(Shown("UndoBtn"));
    // Raises the event directly, so the button's own behaviour is tested without posing a bone.
    zendra::GameEventManager::TriggerShowUndoBtn(1);
    EXPECT_TRUE(Shown("UndoBtn"));
    Tap("NextFrameBtn");
    EXPECT_FALSE(Shown("UndoBtn"));
    zendra::GameEventManager::TriggerShowUndoBtn(1);
    Tap("UndoBtn");
    EXPECT_FALSE(Shown("UndoBtn"));
}

TEST_F(EditorInterfaceTest, GhostSwitchesShowTheirState) {
    Tap("GhostPrevBtn");
    EXPECT_TRUE(zendra::GhostsManager::GhostPrevOn);
    EXPECT_TRUE(zendra::GhostsManager::GhostPrevActive());
    // Keeps a copy of the colour, not a reference, because the next tap changes the button itself
    // and the two states are compared by alpha.
    const auto lit = dynamic_cast<engine::UIButton*>(Control("GhostPrevBtn"))->color;
    Tap("GhostPrevBtn");
    EXPECT_FALSE(zendra::GhostsManager::GhostPrevActive());
    EXPECT_NE(dynamic_cast<engine::UIButton*>(Control("GhostPrevBtn"))->color.a, lit.a);
}

TEST_F(EditorInterfaceTest, ModeArrowsCycleBothWaysAndShowTheModesTheyLeadTo) {
    // One step of the walk: the arrow to tap, the mode it must reach, and the sprites both arrows
    // must then show.
    struct Row {
        const char* arrow;
        EditModes after;
        const char* back;
        const char* fwd;
    };
    const Row rows[] = {
        {"EditModeFwdBtnSprite", EditModes::PathsEdit, "characters", "land"},
        {"EditModeFwdBtnSprite", EditModes::TerrainEdit, "path", "characters"},
        {"EditModeFwdBtnSprite", EditModes::AnimationEdit, "land", "path"},
        {"EditModeBackwdBtnSprite", EditModes::TerrainEdit, "path", "characters"},
        {"EditModeBackwdBtnSprite", EditModes::PathsEdit, "characters", "land"},
    };
    // The rows depend on their order, as each starts in the mode the last one left: posing, paths,
    // land, posing going forward, then land and paths going back. An arrow shows the mode it would
    // lead to, so in paths the back arrow shows "characters" and the forward one "land".
    for (const Row& r : rows) {
        Tap(r.arrow);
        EXPECT_EQ(SM::EditMode, r.after) << r.arrow;
        EXPECT_EQ(Sprite("EditModeBackwdBtnSprite"), r.back);
        EXPECT_EQ(Sprite("EditModeFwdBtnSprite"), r.fwd);
    }
}

TEST_F(EditorInterfaceTest, EachModeShowsItsControls) {
    EXPECT_TRUE(Shown("AddFrameBtn"));
    EXPECT_FALSE(Shown("JoystickL"));
    Tap("EditModeFwdBtnSprite");  // paths
    EXPECT_FALSE(Shown("AddFrameBtn"));
    EXPECT_TRUE(Shown("JoystickL"));
    EXPECT_TRUE(Shown("RecordBtn"));
    EXPECT_TRUE(Shown("AnimEntry_00"));
    EXPECT_TRUE(Shown("PlayBtn"));
    EXPECT_TRUE(zendra::TimelineClass::SingleAnimation == false);
    Tap("EditModeFwdBtnSprite");  // land
    EXPECT_FALSE(Shown("AnimEntry_00"));
    EXPECT_FALSE(Shown("PlayBtn"));
    EXPECT_FALSE(Shown("TargetCamBtn"));
    EXPECT_TRUE(Shown("DelBrickBtn"));
    EXPECT_TRUE(Shown("CallMenuBtn"));
}

TEST_F(EditorInterfaceTest, EveryModeChangeStoresAnUnsavedLand) {
    zendra::Chunk* chunk = zendra::Chunk::LandChunk();
    Tap("EditModeFwdBtnSprite");
    Tap("EditModeFwdBtnSprite");  // land
    // Taking a brick out uncovers the sides of the bricks around it, so the number of faces is
    // expected to rise and not fall.
    const size_t before = chunk->FaceCount();
    Tap("DelBrickBtn");  // digs the ground brick under the crosshair
    EXPECT_GT(chunk->FaceCount(), before);
    EXPECT_FALSE(chunk->isSaved);
    Tap("EditModeBackwdBtnSprite");  // to paths, not to posing
    EXPECT_TRUE(chunk->isSaved);
}

TEST_F(EditorInterfaceTest, MenuOpenedInPathsModeComesBackToPathsWithItsQueue) {
    Tap("EditModeFwdBtnSprite");
    Tap("CallMenuBtn");
    // The menu is an edit mode of its own, so the mode it was opened from has to be remembered for
    // the second tap to return there.
    EXPECT_EQ(SM::EditMode, EditModes::IsMenu);
    EXPECT_TRUE(Shown("MenuNextBtn"));
    EXPECT_FALSE(Shown("AnimEntry_00"));
    EXPECT_FALSE(Shown("RecordBtn"));
    EXPECT_FALSE(Shown("EditModeFwdBtnSprite"));
    Tap("CallMenuBtn");  // the same button closes
    EXPECT_EQ(SM::EditMode, EditModes::PathsEdit);
    EXPECT_TRUE(Shown("AnimEntry_00"));
    EXPECT_TRUE(Shown("RecordBtn"));
    EXPECT_TRUE(Shown("EditModeFwdBtnSprite"));
    EXPECT_FALSE(Shown("MenuNextBtn"));
}

TEST_F(EditorInterfaceTest, PagingSkipsTheSkinPanelsForACharacterWithoutSkins) {
    // Takes the first character type whose map is not mc and which has a resource name; the loop
    // stops as soon as plain is set.
    int plain = -1;
    const auto& defs = SM::TrsRestore->CharsDefs;
    for (size_t t = 0; t < defs.size() && plain < 0; ++t)
        if (defs[t].TypeOfMap != zendra::MapType::mc && !defs[t].TrsResourceName.empty()) plain = static_cast<int>(t);
    ASSERT_GE(plain, 0);
    SM::SetPersType(plain);
    ASSERT_FALSE(menu->CurrCharIsMC());
    Tap("CallMenuBtn");
    EXPECT_EQ(menu->CurrPanel(), 0);
    // Panels 4 and 5 are stepped over, so 3 is followed by 6, and the step after 8 wraps to 0.
    const int forward[] = {1, 2, 3, 6, 7, 8, 0};
    for (int p : forward) {
        Tap("MenuNextBtn");
        EXPECT_EQ(menu->CurrPanel(), p);
    }
    Tap("MenuPrevBtn");
    EXPECT_EQ(menu->CurrPanel(), 8);  // wrapping backward: no skip check needed there
    // Jumps straight to 6, the first panel past the skipped ones, so that one step back has to
    // pass over 5 and 4 and land on 3.
    zendra::View::Do(zendra::ViewAction::ChoosePanel, 6);
    menu->SetPrevPanel();
    EXPECT_EQ(menu->CurrPanel(), 3);
    // Opening the menu on a skin panel with such a character moves to panel 1.
    Tap("CallMenuBtn");
    zendra::View::Do(zendra::ViewAction::ChoosePanel, 4);
    Tap("CallMenuBtn");
    EXPECT_EQ(menu->CurrPanel(), 1);
}

TEST_F(EditorInterfaceTest, HelpOpensThePanelsPageAtTheBaseAddress) {
    UrlHost host;
    engine::Host::current = &host;
    // The base carries no slash at its end, because every path that HelpPath gives starts with
    // one.
    zendra::MenuCtrlr::HelpBaseUrl = "file:///help";
    EXPECT_EQ(zendra::MenuCtrlr::HelpPath(1), "/helpPathsMode.html");
    EXPECT_EQ(zendra::MenuCtrlr::HelpPath(2), "");
    EXPECT_EQ(zendra::MenuCtrlr::HelpPath(9), "");
    Tap("CallMenuBtn");
    Tap("HelpBtn");
    Tap("MenuNextBtn");
    Tap("MenuNextBtn");  // panel 2: no page
    Tap("HelpBtn");
    // Two help taps leave exactly one address: panel 0 opens its page, and panel 2, whose path is
    // empty, must not ask the host for the bare base address.
    EXPECT_EQ(host.urls, std::vector<std::string>{"file:///help/helpMain.html"});
    // By default the pages shipped with the program, one per panel that has help.
    zendra::MenuCtrlr::HelpBaseUrl.clear();
    const std::string base = zendra::MenuCtrlr::HelpBase();
    EXPECT_EQ(base, "file://" + engine::Resources::Root() + "/help");
    for (int p = 0; p < zendra::MenuCtrlr::PanelsCount; ++p) {
        if (zendra::MenuCtrlr::HelpPath(p).empty()) continue;
        EXPECT_TRUE(engine::Files::Exists(base.substr(7) + zendra::MenuCtrlr::HelpPath(p))) << p;
    }
}

TEST_F(EditorInterfaceTest, PlayInPosingSwapsTheAnimationControlsForTheInBetweenControl) {
    std::vector<int> paths;
    // Collects every value sent, so the check at the end covers number and order: one 0 when play
    // starts and one 1 when it stops.
    zendra::GameEventManager::ShowPaths += [&](int v) { paths.push_back(v); };
    Tap("PlayBtn");
    EXPECT_TRUE(zendra::TimelineClass::Play);
    EXPECT_EQ(Sprite("PlayBtn"), "pause");
    EXPECT_FALSE(Shown("AddFrameBtn"));
    EXPECT_FALSE(Shown("EditModeFwdBtnSprite"));
    EXPECT_TRUE(Shown("SpeedUpBtn"));
    Tap("PlayBtn");
    EXPECT_FALSE(zendra::TimelineClass::Play);
    EXPECT_TRUE(Shown("AddFrameBtn"));
    EXPECT_FALSE(Shown("SpeedUpBtn"));
    EXPECT_EQ(paths, (std::vector<int>{0, 1}));
}

// Starts each test in the paths mode, one forward step from posing, because the queue is shown
// only there.
class QueuePanelTest : public EditorInterfaceTest {
protected:
    void SetUp() override {
        EditorInterfaceTest::SetUp();
        Tap("EditModeFwdBtnSprite");
    }
    int Entries() { return queue->ActiveColumnCount(); }
};

TEST_F(QueuePanelTest, NewClipButtonsFollowTheQueueUpToSeven) {
    EXPECT_EQ(Entries(), 1);
    EXPECT_FALSE(Shown("DelLastAnimBtn"));
    // Stops at the list limit or when the button hides, and after ten rounds in any case.
    for (int i = 0; i < 10 && Entries() < zendra::Constansts::MaxAnimsInList && Shown("NewAnimBtn"); ++i) Tap("NewAnimBtn");
    EXPECT_EQ(Entries(), zendra::Constansts::MaxAnimsInList);
    EXPECT_FALSE(Shown("NewAnimBtn"));
    EXPECT_TRUE(Shown("DelLastAnimBtn"));
    // Entry names count from zero, so the seventh entry is AnimEntry_06; deleting it leaves six.
    EXPECT_TRUE(Shown("AnimEntry_06"));
    EXPECT_TRUE(Shown("AnimMode_06"));
    Tap("DelLastAnimBtn");
    EXPECT_TRUE(Shown("NewAnimBtn"));
    EXPECT_EQ(Active()->AnimStructs.size(), 6u);
}

TEST_F(QueuePanelTest, RemovedEntryIsReusedUnderItsNewIndex) {
    Tap("NewAnimBtn");
    Tap("NewAnimBtn");  // 3 entries
    // With 40 units a row and 3 entries the add buttons sit at 200.
    EXPECT_FLOAT_EQ(menu->NewDelAnimBtns->GetComponent<engine::UIWidget>()->offset.y, 200.0f);
    // The row is the parent of the named control and has to be kept before the deletion, since
    // Control finds only what is shown.
    GameObject* removed = Control("AnimEntry_02")->gameObject()->parent();
    Tap("DelLastAnimBtn");
    // A deleted row is kept in deletedBtns and the next new entry takes it from there, so the
    // object must be the same one, carrying the name of the index it now serves.
    EXPECT_EQ(queue->deletedBtns.size(), 1u);
    Tap("NewAnimBtn");
    EXPECT_TRUE(queue->deletedBtns.empty());
    EXPECT_EQ(Control("AnimEntry_02")->gameObject()->parent(), removed);
    EXPECT_EQ(removed->name, "02");
}

TEST_F(QueuePanelTest, ARowMadeForAnEntryShowsItsOwnCounts) {
    // An entry read from a scene file gets its row afterwards.
    zendra::AnimStruct e = Active()->AnimStructs[0];
    // The counts are set before the row is made and differ from the first entry's, so a row that
    // copied its neighbour or used defaults would not read x4.
    e.CyclesCount = 4;
    e.InbetwCount = 9;
    Active()->AnimStructs.push_back(e);
    queue->AddAnimCtrlBtn(1);
    auto* entry = Control("AnimEntry_01")->gameObject()->parent()->GetComponent<zendra::AnimBtnCtrlr>();
    EXPECT_EQ(entry->CyclesCountLbl->text(), "x4");
}

TEST_F(QueuePanelTest, CountButtonsChangeTheCurrentEntryAndItsLabels) {
    Tap("CyclesUpBtn");
    Tap("CyclesUpBtn");
    Tap("InbetwDownBtn");
    const zendra::AnimStruct& e = Active()->AnimStructs[0];
    EXPECT_EQ(e.CyclesCount, 3);
    auto* entry = Control("AnimEntry_00")->gameObject()->parent()->GetComponent<zendra::AnimBtnCtrlr>();
    EXPECT_EQ(entry->CyclesCountLbl->text(), "x3");
    // The starting count is not fixed here, so the label is compared with the entry instead of
    // with a number.
    EXPECT_EQ(entry->InbetwCountDispl->text(), std::to_string(e.InbetwCount));
    EXPECT_TRUE(Shown("SaveSceneBtn"));
    Tap("AnimMode_00");
    EXPECT_TRUE(Active()->AnimStructs[0].OnPath);
    EXPECT_EQ(Sprite("AnimMode_00"), queue->MoveSprName);
}

TEST_F(QueuePanelTest, BrowserStateShrinksEntriesToTheirNames) {
    auto* entry = Control("AnimEntry_00")->gameObject()->parent()->GetComponent<zendra::AnimBtnCtrlr>();
    auto& files = *GameObject::Create("Files")->AddComponent<zendra::FilesGridCtrl>();
    // The queue looks at this global to learn whether the clip browser is open; setting IsVis on a
    // bare component is enough to put it in that state, and ShowAnimsInfos then lays the entries
    // out again.
    zendra::Panels::AnimFilesCtrlr = &files;
    files.IsVis = true;
    queue->ShowAnimsInfos();
    // As wide as the name field that stands on the current entry, which it must not overhang.
    ASSERT_NE(queue->AnimNameInput, nullptr);
    EXPECT_FLOAT_EQ(entry->BgSprite->size.x, queue->AnimNameInput->size.x);
    EXPECT_FALSE(Shown("AnimMode_00"));
    files.IsVis = false;
    queue->ShowAnimsInfos();
    EXPECT_FLOAT_EQ(entry->BgSprite->size.x, 340.0f);
    EXPECT_TRUE(Shown("AnimMode_00"));
    // The pointer is global and would outlast the object made for this test, so it is cleared at
    // the end.
    zendra::Panels::AnimFilesCtrlr = nullptr;
}

TEST_F(QueuePanelTest, RenamingThroughTheSecondFieldReachesClipEntryAndFirstField) {
    auto* second = dynamic_cast<engine::UITextInput*>(Control("AnimNameInput2"));
    auto* first = dynamic_cast<engine::UITextInput*>(Control("AnimNameInput"));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, nullptr);
    second->SetValue("stride");
    // Submitting is what carries the name on; the clip, the entry's label and the other field must
    // all follow from this one call.
    second->Submit();
    EXPECT_EQ(Active()->CurrClip()->AnimName, "stride");
    EXPECT_EQ(first->value(), "stride");
    auto* entry = Control("AnimEntry_00")->gameObject()->parent()->GetComponent<zendra::AnimBtnCtrlr>();
    EXPECT_EQ(entry->AnimNameLbl->text(), "stride");

    // A name a clip file has already (here a sample clip) is refused with its owner named.
    for (const char* bad : {"a/b", "..\\up", "walk"}) {
        // Each refused name fails for its own reason: a slash, a step up through a backslash, and
        // a name already taken. After each one the clip and both fields must hold "stride" again,
        // so no field keeps a name the clip does not have.
        first->SetValue(bad);
        first->Submit();
        EXPECT_EQ(Active()->CurrClip()->AnimName, "stride") << bad;
        EXPECT_EQ(first->value(), "stride");
        EXPECT_EQ(second->value(), "stride");
        EXPECT_EQ(zendra::DebugDisplay::Last().kind, zendra::MessageKind::error);
    }
    // Only the last message is kept, so this relies on "walk" being the last name in the list.
    EXPECT_NE(zendra::DebugDisplay::Last().text.find("sample clip walk"), std::string::npos);
}

TEST_F(QueuePanelTest, ShowButtonHidesTheColumnAndOtherModesNeverShowIt) {
    Tap("ShowAnimsBtn");
    EXPECT_FALSE(queue->gridIsActive);
    EXPECT_FALSE(Shown("AnimEntry_00"));
    EXPECT_FALSE(Shown("CyclesUpBtn"));
    Tap("ShowAnimsBtn");
    EXPECT_TRUE(Shown("AnimEntry_00"));
    // The column was switched on again just before, so its absence in posing comes from the mode
    // and not from the button.
    Tap("EditModeBackwdBtnSprite");  // posing
    EXPECT_FALSE(Shown("AnimEntry_00"));
    EXPECT_FALSE(Shown("CallAnimFilesBtn"));
    EXPECT_FALSE(Shown("CyclesUpBtn"));
}

TEST_F(EditorInterfaceTest, HatHeightRefusesToReachItsLimits) {
    // The button is used on its own, without the menu: Tap moves the hat of the active character
    // by Increm and returns false when the new height would not lie inside the limits.
    zendra::HatYPosBtn b;
    Active()->Hat = GameObject::Create("Hat");
    b.Min = 0.0f;
    b.Max = 1.0f;
    b.Increm = 0.25f;
    Active()->Hat->transform().localPosition = engine::Vec3(0.1f, 0.75f, 0.2f);
    EXPECT_FALSE(b.Tap());  // 1 is not below 1
    EXPECT_FLOAT_EQ(Active()->Hat->transform().localPosition.y, 0.75f);
    b.Increm = -0.25f;
    // 0.75 - 0.25 gives 0.5, which lies between 0 and 1, so the step is taken; only y may change.
    EXPECT_TRUE(b.Tap());
    EXPECT_FLOAT_EQ(Active()->Hat->transform().localPosition.y, 0.5f);
    EXPECT_FLOAT_EQ(Active()->Hat->transform().localPosition.x, 0.1f);
}

TEST_F(EditorInterfaceTest, LightSwitchMakesNightAndBringsTheDayBack) {
    Tap("CallMenuBtn");
    // Eight steps reach panel 8 only if none is skipped. For a character without skins the same
    // taps would run 1, 2, 3, 6, 7, 8, 0 and end on 1, which the next assertion would catch.
    for (int i = 0; i < 8; ++i) Tap("MenuNextBtn");  // settings
    ASSERT_EQ(menu->CurrPanel(), 8);
    engine::Light* light = engine::Light::active;
    ASSERT_NE(light, nullptr);
    // The day's intensity and sky are read before the first tap, because the second tap must bring
    // back exactly these and not some default.
    const float day = light->intensity;
    const auto sky = engine::RenderSettings::skybox;
    Tap("LightToggleBtn");
    EXPECT_FLOAT_EQ(light->intensity, 0.1f);
    EXPECT_NE(engine::RenderSettings::skybox, sky);
    Tap("LightToggleBtn");
    EXPECT_FLOAT_EQ(light->intensity, day);
    EXPECT_EQ(engine::RenderSettings::skybox, sky);
}

}  // namespace

namespace {

TEST_F(EditorInterfaceTest, UnsavedWorkAsksBeforeAnotherSceneAndCancelKeepsEverything) {
    Tap("AddFrameBtn");  // the first scene now has changes no file holds
    ASSERT_TRUE(zendra::UnsavedChangesDialog::HasUnsavedChanges());
    Tap("CallMenuBtn");  // panel 0: the scenes browser
    auto* field = dynamic_cast<engine::UITextInput*>(Control("SceneFileInput"));
    ASSERT_NE(field, nullptr);
    field->SetValue("Other");
    // Called directly so that the browser takes up the name in the field; the process button then
    // acts on "Other".
    zendra::Panels::ScenesBrowserScript->SetSceneFile();
    Tap("ProcessSceneBtn");
    EXPECT_TRUE(Shown("SaveChangesBtn"));
    // A covered control still counts as shown, so Shown cannot tell whether the dialog blocks the
    // menu. Only a hit test at the button's centre can.
    const engine::Vec4 r = Control("MenuNextBtn")->ScreenRect();
    EXPECT_NE(engine::UIInput::HitTest(Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f)), Control("MenuNextBtn"))
        << "the dialog covers the menu";
    Tap("CancelChangesBtn");
    EXPECT_FALSE(Shown("SaveChangesBtn"));
    EXPECT_EQ(SM::SceneName, "Scene_00");
    // The scene started with two frames and one was added, so 3 shows that cancelling threw
    // nothing away.
    EXPECT_EQ(Frames(), 3);
    Tap("ProcessSceneBtn");
    Tap("SaveChangesBtn");  // saved, then the new scene is made
    // Twenty frames of 0.02 s, 0.4 s in all, give the save and the change of scene time to finish.
    Step(20);
    EXPECT_EQ(SM::SceneName, "Other");
    // The changes must be stored under the old scene's name, not under that of the scene just
    // made.
    EXPECT_TRUE(engine::Files::Exists(dataDir + "/Scenes/Scene_00.sc2"));
    EXPECT_EQ(SM::EditMode, EditModes::AnimationEdit);
    EXPECT_TRUE(Shown("AddFrameBtn"));
    EXPECT_FALSE(Shown("BG"));
}

}  // namespace

namespace {

TEST_F(EditorInterfaceTest, LeavingPosingPutsTheTwistControlAndThePadAway) {
    auto* twist = dynamic_cast<zendra::TwistController*>(zendra::Panels::TwistCtrlr);
    ASSERT_NE(twist, nullptr);
    twist->PickBone(Active()->ChestBone()->gameObject());
    Step();
    // The control has to be seen first; otherwise its absence after the mode change would prove
    // nothing.
    ASSERT_TRUE(Shown("TwistCtrlr"));
    Tap("EditModeFwdBtnSprite");
    EXPECT_EQ(SM::EditMode, EditModes::PathsEdit);
    EXPECT_FALSE(Shown("TwistCtrlr"));
    EXPECT_FALSE(Shown("TrsBtnScript"));
    // The indicator is reached through the controller and checked on its own, since hiding the
    // control does not show that the indicator went too.
    EXPECT_FALSE(twist->indicator->activeSelf());
}

}  // namespace

namespace {

// The picture object is a board the user's picture goes on: from the start view it must stand
// whole in the window and no taller than a character, not as a wall in front of the scene.
TEST_F(EditorInterfaceTest, PictureBoardStartsAtASizeThatFitsBesideTheCharacters) {
    SM::SetupObject(7);
    SM::PlaceBackdrop();
    Step();
    ASSERT_NE(SM::FreeProp, nullptr);
    ASSERT_TRUE(SM::FreeProp->activeInHierarchy());
    engine::Transform* board = SM::FreeProp->transform().children().at(0);
    auto* filter = board->gameObject()->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    const engine::Bounds b = filter->mesh->bounds;
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vec2 window = cam->PixelSize();
    // Both start beyond any real height, so the first corner replaces them.
    float low = 1e9f, high = -1e9f;
    // The three lowest bits of i pick max or min for x, y and z, which gives all eight corners of
    // the box: i = 5, binary 101, takes max x, min y and max z.
    for (int i = 0; i < 8; ++i) {
        // The bounds are in the mesh's own space; taking each corner through the board's transform
        // makes its scale and rotation count.
        const engine::Vec3 corner = board->TransformPoint(
            engine::Vec3((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z));
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
        const engine::Vec3 s = cam->WorldToScreenPoint(corner);
        // A point behind the camera can still land inside the window's x and y range, so its depth
        // must be positive as well.
        EXPECT_GT(s.z, 0.0f) << i;
        EXPECT_TRUE(s.x >= 0 && s.x <= window.x && s.y >= 0 && s.y <= window.y) << i << ": " << s.x << " " << s.y;
    }
    const engine::Bounds person = zendra::zoomer::CharacterBox(*Active());
    // Both heights are in world units, so the comparison does not depend on where the camera
    // stands.
    EXPECT_LE(high - low, person.size().y);
}

}  // namespace
