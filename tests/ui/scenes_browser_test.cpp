// The scenes browser: listing, the offered scene, counter and arrows, and typed names.

#include <gtest/gtest.h>

#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/Collider.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "TestSupport.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra {
namespace {

// Drives the scenes browser in a fully built editor scene, with real scene files under the test's
// data folder. A test first lays out files and, where it matters, the stored UserScene name, then
// calls Start(), which builds the scene and runs one frame. After that it calls the browser's
// button handlers directly and reads back the name field, the counter, the buttons and the state
// in SM. Files and prefs have to be in place before Start(), because the offered scene is checked
// right after it.
class ScenesBrowserTest : public test::ZendraTest {
protected:
    // Every name gets a copy of the same fixture scene, so listed scenes differ only by file name.
    // A failed ASSERT here leaves just this helper; the calling test runs on.
    void Files(std::initializer_list<const char*> names) {
        ASSERT_TRUE(engine::Files::CreateDirectory(dataDir + "/Scenes"));
        for (const char* n : names)
            ASSERT_TRUE(engine::Files::Copy(test::FixturePath("scenes/example86.sc2"), dataDir + "/Scenes/" + n));
    }
    // Sets b, which Field() and Counter() dereference, so neither may be called before it.
    ScenesFileCtrlr* Start() {
        b = BuildEditorScene().scenesBrowser;
        engine::World::Frame(0.02f);
        return b;
    }
    bool Shown(engine::GameObject* go) const { return go->activeSelf(); }
    std::string Field() const { return b->SceneFileInput->value(); }
    std::string Counter() const { return b->NumLbl->text(); }
    ScenesFileCtrlr* b = nullptr;
};

TEST_F(ScenesBrowserTest, OffersTheSavedSceneWithCounterAndBothArrows) {
    Files({"alpha.sc2", "beta.sc2", "gamma.sc2"});
    // "beta" is second of three names, so the one-based counter reads 2 of 3 and there is a
    // neighbour on either side for both arrows.
    engine::Prefs::SetString("UserScene", "beta");
    Start();
    EXPECT_EQ(b->scenesNames, (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(Field(), "beta");
    EXPECT_EQ(Counter(), "2 of 3");
    EXPECT_TRUE(Shown(b->SceneFwdBtn));
    EXPECT_TRUE(Shown(b->SceneBackwdBtn));
    EXPECT_TRUE(Shown(b->ProcessSceneBtn));
    EXPECT_EQ(b->ProcessBtnLbl->text(), b->openSceneText);
    EXPECT_EQ(SM::CharactersCount(), 0);  // waits for the user

    b->SceneFwd();
    EXPECT_EQ(Field(), "gamma");
    EXPECT_EQ(Counter(), "3 of 3");
    EXPECT_FALSE(Shown(b->SceneFwdBtn));
    b->SceneFwd();  // the hidden arrow's call stays inside the list
    EXPECT_EQ(Counter(), "3 of 3");
    // Two steps back from the third scene reach the first, where the back arrow has nothing left
    // to show.
    b->SceneBckwd();
    b->SceneBckwd();
    EXPECT_EQ(Field(), "alpha");
    EXPECT_FALSE(Shown(b->SceneBackwdBtn));
}

TEST_F(ScenesBrowserTest, StoredSceneThatIsGoneOffersTheFirstScene) {
    Files({"alpha.sc2", "beta.sc2", "gamma.sc2"});
    // No file carries this name, so the offer falls back to the first of the list instead of a
    // scene that can't be opened.
    engine::Prefs::SetString("UserScene", "deleted");
    Start();
    EXPECT_EQ(Field(), "alpha");
    EXPECT_EQ(b->SceneToOpen, "alpha");
    EXPECT_EQ(Counter(), "1 of 3");
}

TEST_F(ScenesBrowserTest, OnlyNamesEndingInASceneExtensionAreListed) {
    // Only the final extension is cut, so "a.sc2b.sc2" is listed as "a.sc2b". "old" appears twice
    // because both extensions count and equal names are not merged. The temporary file and
    // "x.sc2b" end in something else, and ".sc2" would leave an empty name.
    Files({"a.sc2b.sc2", "old.sc1", "old.sc2", "Scene_00.sc2.tmp1566", "x.sc2b", "notes.txt", ".sc2"});
    Start();
    EXPECT_EQ(b->scenesNames, (std::vector<std::string>{"a.sc2b", "old", "old"}));
    EXPECT_EQ(Field(), "a.sc2b");  // no stored scene: the first name
}

TEST_F(ScenesBrowserTest, ListFollowsScenesMadeAfterStartUpAndTheButtonCloses) {
    Start();  // no scenes: the first scene is made and the browser closes
    ASSERT_EQ(SM::SceneName, "Scene_00");
    ASSERT_FALSE(b->gameObject()->activeSelf());
    b->ToggleBrowser();
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(Counter(), "1 of 1");  // the open scene, not yet saved
    EXPECT_EQ(Field(), "Scene_00");
    b->SceneFileInput->SetValue("second");
    // The typed text has to be taken over by SetSceneFile() before ProcessScene() acts on it.
    b->SetSceneFile();
    b->ProcessScene();
    EXPECT_EQ(SM::SceneName, "second");
    SM::SaveSceneAndAnims();
    b->ToggleBrowser();
    EXPECT_EQ(b->scenesNames, (std::vector<std::string>{"second"}));  // Scene_00 was never saved
    EXPECT_EQ(Counter(), "1 of 1");
    EXPECT_FALSE(Shown(b->ProcessSceneBtn));  // the open scene is shown
    b->ToggleBrowser();  // nothing to tap in it, so the scenes button closes it
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // The file arrives without the browser's doing, so only a fresh listing on opening can find
    // it. It sorts before "second", which moves the open scene from 1 of 1 to 2 of 2 and brings up
    // the back arrow.
    ASSERT_TRUE(engine::Files::Copy(dataDir + "/Scenes/second.sc2", dataDir + "/Scenes/byAnotherRun.sc2"));
    b->ToggleBrowser();
    EXPECT_EQ(b->scenesNames, (std::vector<std::string>{"byAnotherRun", "second"}));
    EXPECT_EQ(Counter(), "2 of 2");
    EXPECT_TRUE(Shown(b->SceneBackwdBtn));
}

TEST_F(ScenesBrowserTest, OpeningAndBrowsingToTheOpenSceneHidesTheAction) {
    Files({"alpha.sc2", "beta.sc2"});
    Start();
    b->ProcessScene();
    EXPECT_EQ(SM::SceneName, "alpha");
    EXPECT_EQ(SM::ValidCharsCount, 1);
    EXPECT_FALSE(Shown(b->ProcessSceneBtn));
    // The scene's clip has no file here: that is said instead of "opened".
    EXPECT_NE(DebugDisplay::lbl->text().find("AnimClip_1.a03 is missing"), std::string::npos);
    // Stepping away to beta offers an action again; coming back to the open alpha hides it, and
    // the message about the missing clip has given way to "opened".
    b->SceneFwd();
    EXPECT_TRUE(Shown(b->ProcessSceneBtn));
    b->SceneBckwd();
    EXPECT_FALSE(Shown(b->ProcessSceneBtn));
    EXPECT_EQ(DebugDisplay::lbl->text(), "opened");
}

TEST_F(ScenesBrowserTest, CreatingASceneKeepsTheListedCounter) {
    Files({"alpha.sc2", "beta.sc2"});
    Start();
    b->SceneFileInput->SetValue("fresh");
    b->SetSceneFile();
    EXPECT_EQ(b->ProcessBtnLbl->text(), b->createSceneText);
    EXPECT_TRUE(Shown(b->ProcessSceneBtn));
    b->ProcessScene();
    EXPECT_EQ(SM::SceneName, "fresh");
    EXPECT_EQ(SM::ValidCharsCount, 1);
    // The new scene has no file yet, so the counter still shows the first place among the two
    // listed names, with only the forward arrow.
    EXPECT_EQ(Counter(), "1 of 2");
    EXPECT_FALSE(Shown(b->SceneBackwdBtn));
    EXPECT_TRUE(Shown(b->SceneFwdBtn));
    EXPECT_EQ(DebugDisplay::lbl->text(), "opened");  // replaces "fresh created"
    SM::SaveSceneAndAnims();
    EXPECT_EQ(b->scenesNames.back(), "fresh");
    // A second save must not list the name again: alpha, beta and fresh make three.
    SM::SaveSceneAndAnims();
    EXPECT_EQ(b->scenesNames.size(), 3u);
}

TEST_F(ScenesBrowserTest, NamesThatAreNotPlainNeverBecomeFiles) {
    Files({"alpha.sc2"});
    Start();
    // The names cover a climb out of the folder, both kinds of slash, an empty name and the parent
    // folder. All run in one session, so a scene opened by one of them would also fail the later
    // rounds.
    for (const char* bad : {"../escape", "a/b", "", "..", "x\\y"}) {
        b->SceneFileInput->SetValue(bad);
        b->SetSceneFile();
        b->ProcessScene();
        EXPECT_EQ(DebugDisplay::lbl->color, engine::Vec4(1, 0, 0, 1)) << bad;
        EXPECT_EQ(SM::CharactersCount(), 0) << bad;
        EXPECT_EQ(SM::SceneName, "") << bad;  // unchanged
    }
    // Joined to the Scenes folder, "../escape" would land one level up, directly in the data
    // folder.
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/escape.sc2"));
}

TEST_F(ScenesBrowserTest, NoScenesFolderMakesTheFirstSceneWithoutATap) {
    Start();
    EXPECT_TRUE(engine::Files::IsDirectory(dataDir + "/Scenes"));
    EXPECT_EQ(Field(), "Scene_00");
    // The scene made at start-up has two characters, while one created from a typed name has one.
    EXPECT_EQ(SM::ValidCharsCount, 2);
    EXPECT_FALSE(Shown(b->ProcessSceneBtn));
    EXPECT_TRUE(b->BgCollider->enabled());
}

}  // namespace
}  // namespace zendra
