// The clip files browser: listing and order, the pick, adding and replacing into the queue, the
// window over long lists, the limit on new clip names and the move of legacy clips.

#include <gtest/gtest.h>

#include <algorithm>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "TestSupport.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/CallBrowserBtn.h"
#include "engine/UISprite.h"
#include "ui/FilesGridCtrl.h"
#include "ui/PickerPanels.h"
#include "ui/ScrollRepositor.h"
#include "ui/SetFileToProcessBtn.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace zendra {
namespace {

// Fills a clip folder, starts the files browser on it and checks the names it lists, the picked
// clip and what reaches the active character's queue. The folder must be prepared before the
// browser's first frame, since that is when the list is read and the buttons are made. Ten buttons
// are reused as a window over the sorted names, so a button's position is not the clip's position
// once the list has scrolled. Some tests build the browser alone, while those that touch the queue
// need the whole editor scene.
class FilesBrowserTest : public test::ZendraTest {
protected:
    std::string Clips() const { return dataDir + "/Anims"; }
    // Makes the folder even when no names are given, which matters because a missing folder counts
    // as a first start. A failed ASSERT in this helper leaves the helper alone, and the calling
    // test goes on.
    void ClipFiles(std::initializer_list<std::string> names) {
        ASSERT_TRUE(engine::Files::CreateDirectory(Clips()));
        for (const std::string& n : names) {
            // The length test comes first because size() - 4 is unsigned and would wrap for a
            // shorter name. The extension picks a fixture of the matching format, so the content
            // agrees with the name.
            const bool legacy = n.size() > 4 && n.compare(n.size() - 4, 4, ".a01") == 0;
            ASSERT_TRUE(engine::Files::Copy(test::FixturePath(legacy ? "animation/walk3.a01" : "animation/turn2.a03"),
                                            Clips() + "/" + n));
        }
    }
    // The browser alone, its buttons made.
    FilesGridCtrl* Browser() {
        // The browser makes its buttons on its first frame, so the helper runs one before handing
        // it out.
        files = MakeFilesBrowser(engine::GameObject::Create("UI"));
        engine::World::Frame(0.02f);
        return files;
    }
    // The editor's scene (first scene made) with the browser.
    FilesGridCtrl* Editor() {
        // The scene has to be built first, as the browser is attached to the "UI" object that it
        // creates. The frame then starts both together.
        BuildEditorScene();
        files = MakeFilesBrowser(engine::GameObject::Find("UI"));
        engine::World::Frame(0.02f);
        return files;
    }
    // Unused buttons stay in the grid but inactive, so the active ones, in child order, are what
    // the user sees.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (engine::Transform* t : files->gridGO->transform().children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->name);
        return out;
    }
    std::vector<std::string> ButtonNames() const {
        std::vector<std::string> out;
        for (engine::Transform* t : files->gridGO->transform().children()) out.push_back(t->gameObject()->name);
        return out;
    }
    // Returns the first button with the name, hidden ones included, or null. Buttons are renamed
    // as the window moves, so look one up again after a shift.
    engine::GameObject* Btn(const std::string& name) const {
        for (engine::Transform* t : files->gridGO->transform().children())
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    // Queue entries hold clip ids, not names, so each is looked up in the clip store. It needs an
    // active character and therefore works after Editor, not after Browser.
    std::vector<std::string> QueueNames() const {
        std::vector<std::string> out;
        for (const AnimStruct& e : SM::CurrAnimController()->AnimStructs) out.push_back(Anims::At(e.AnimId)->AnimName);
        return out;
    }
    FilesGridCtrl* files = nullptr;
};

TEST_F(FilesBrowserTest, EmptyFolderMakesOnlyHiddenNumberedButtons) {
    ClipFiles({});
    Browser();
    EXPECT_EQ(files->AnimFilesCount(), 0);
    EXPECT_TRUE(Shown().empty());
    // Buttons without a clip keep their two-digit position as a name. Code that takes the clip
    // from the button's name must therefore tell "09" from a real file, which the next test
    // checks.
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"}));
    EXPECT_FALSE(files->CanMoveToEnd);
    EXPECT_TRUE(engine::Files::List(Clips()).empty());  // no samples into a folder that existed
}

TEST_F(FilesBrowserTest, NamesAreSortedWithoutRegardToCaseAndTheStartPickQueuesNothing) {
    ClipFiles({"walk.a03", "jump.a01", "Run.a03"});
    Editor();
    // A byte-wise sort would put "Run" first, since capitals come before small letters there.
    EXPECT_EQ(files->animFileNames, (std::vector<std::string>{"jump", "Run", "walk"}));
    EXPECT_EQ(Shown(), files->animFileNames);
    // The pick is the last button made: hidden "09", whose label is marked unseen.
    EXPECT_EQ(files->activeBtn, 9);
    EXPECT_EQ(files->filesLebels[9]->color, engine::Vec4(1, 0, 0, 1));
    // The first scene already has clips queued, so later checks compare with this list instead of
    // expecting fixed contents.
    const auto before = QueueNames();
    files->AddAnimation();
    files->ReplaceAnimation();
    EXPECT_EQ(QueueNames(), before);
    // The refused pick must not leave a trace in the clip store either: no clip called "09" was
    // loaded.
    EXPECT_EQ(Anims::CheckIfAnimInMemory("09"), -1);
    EXPECT_EQ(DebugDisplay::lbl->text(), "pick a clip file first");

    Btn("Run")->GetComponent<SetFileToProcessBtn>()->OnClick({});
    EXPECT_EQ(files->activeBtn, 1);
    EXPECT_EQ(files->filesLebels[1]->color, engine::Vec4(1, 0, 0, 1));
    EXPECT_EQ(files->filesLebels[9]->color, engine::Vec4(1, 1, 1, 1));
    files->AddAnimation();
    EXPECT_EQ(QueueNames().back(), "Run");
    EXPECT_EQ(QueueNames().size(), before.size() + 1);

    // Picks by name without a click. Replacing then writes to the entry at currentAnim, not to the
    // end of the queue as adding does.
    files->SetAnimFileToProcess("jump");
    files->ReplaceAnimation();
    EXPECT_EQ(Anims::At(SM::CurrAnimController()->AnimStructs[static_cast<size_t>(
                                                      SM::CurrAnimController()->currentAnim())]
                            .AnimId)
                  ->AnimName,
              "jump");
}

TEST_F(FilesBrowserTest, CultureOrderTable) {
    struct Case {
        const char* name;
        std::vector<std::string> in, out;
    } cases[] = {
        {"case is ignored first", {"walk", "Run", "jump"}, {"jump", "Run", "walk"}},
        {"lower case first on a tie", {"Abc", "abc"}, {"abc", "Abc"}},
        {"prefix first", {"runner", "run"}, {"run", "runner"}},
        {"digits before letters", {"b", "1a"}, {"1a", "b"}},
    };
    // The cases are taken by non-const reference because the sort works in place. A stable sort
    // keeps the input order of names the comparison calls equal, so a missing tie-break between
    // "Abc" and "abc" would show.
    for (Case& c : cases) {
        std::stable_sort(c.in.begin(), c.in.end(), FilesGridCtrl::CultureLess);
        EXPECT_EQ(c.in, c.out) << c.name;
    }
}

// The list holds names without extensions, so two files give two equal entries. Saving checks for
// the name, finds it and leaves the count at 2.
TEST_F(FilesBrowserTest, NameStoredUnderBothExtensionsIsListedTwiceAndSavingItAddsNothing) {
    ClipFiles({"x.a01", "x.a03"});
    Browser();
    EXPECT_EQ(files->animFileNames, (std::vector<std::string>{"x", "x"}));
    files->AddBtnForFile("x");
    EXPECT_EQ(files->AnimFilesCount(), 2);
}

// Only a name is handed over, no file is written. The list, the count and the button labels must
// all be up to date when the call returns, as no frame follows.
TEST_F(FilesBrowserTest, SavedClipIsSortedInAndTheOthersMoveDown) {
    ClipFiles({"bbb.a03", "ccc.a03"});
    Browser();
    files->AddBtnForFile("aaa");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    EXPECT_EQ(files->filesLebels[0]->text(), "aaa");
    EXPECT_EQ(files->AnimFilesCount(), 3);
}

// The file must be in place before the scene starts, because the first frame is what names the new
// clips. A clip with the stored name could otherwise be mistaken for the file, so the queues of
// both characters are searched.
TEST_F(FilesBrowserTest, ANewSceneDoesNotNameItsClipAfterAStoredFile) {
    ClipFiles({"AnimClip_0.a03"});
    Editor();
    for (AnimsController* c : SM::AnimsControllers)
        for (const AnimStruct& e : c->AnimStructs) EXPECT_NE(Anims::At(e.AnimId)->AnimName, "AnimClip_0");
}

TEST_F(FilesBrowserTest, NewClipNamesStopAtEightyListedNames) {
    ClipFiles({});
    Browser();
    auto* grid = engine::GameObject::Create("Queue")->AddComponent<AnimsGridCtrlr>();
    grid->AnimNameInput = engine::GameObject::Create("AnimNameInput")->AddComponent<engine::UITextInput>();
    // Stands in for what the editor scene would set up: the browser reaches the name input through
    // this global, and the scene is marked ready by hand.
    zendra::Panels::AnimBtnsCtrlr = grid;
    SM::sceneReady = true;
    // c0 to c79 make exactly 80 names, at which creation is still allowed. The next one, the 81st,
    // switches the input off, so the limit is passed above 80, not at it.
    for (int i = 0; i < 80; ++i) files->AddBtnForFile("c" + std::to_string(i));
    files->EnableAnimFileCreation();
    EXPECT_TRUE(grid->AnimNameInput->interactive);
    files->AddBtnForFile("c80");
    files->EnableAnimFileCreation();
    EXPECT_FALSE(grid->AnimNameInput->interactive);
    // The global outlives this test while the grid it points to does not, so it is cleared here.
    zendra::Panels::AnimBtnsCtrlr = nullptr;
}

// No clip folder is made beforehand, which is what marks a first start. The .a01 file is moved,
// not copied, and the .a03 beside it stays where it was. The samples are looked for among other
// names, so their position does not matter.
TEST_F(FilesBrowserTest, FirstStartMovesLegacyClipsOnlyAndOffersTheSamples) {
    ASSERT_TRUE(engine::Files::Copy(test::FixturePath("animation/walk3.a01"), dataDir + "/old.a01"));
    ASSERT_TRUE(engine::Files::Copy(test::FixturePath("animation/turn2.a03"), dataDir + "/old.a03"));
    Browser();
    EXPECT_TRUE(engine::Files::Exists(Clips() + "/old.a01"));
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/old.a01"));
    EXPECT_TRUE(engine::Files::Exists(dataDir + "/old.a03"));
    EXPECT_FALSE(engine::Files::Exists(Clips() + "/old.a03"));
    auto& names = files->animFileNames;
    EXPECT_NE(std::find(names.begin(), names.end(), "old"), names.end());
    for (const char* sample : {"walk", "run", "jump", "wave", "sit", "dance", "onHorse"})
        EXPECT_NE(std::find(names.begin(), names.end(), sample), names.end()) << sample;
}

TEST_F(FilesBrowserTest, PressingANameButtonStopsTheCameraPanUntilRelease) {
    ClipFiles({"walk.a03"});
    Browser();
    auto* b = Btn("walk")->GetComponent<SetFileToProcessBtn>();
    b->OnPress({});
    // ScrollFiles is one of the pan types that stop a one-finger turn, so scrolling the list does
    // not swing the camera behind it. The release has to restore Pan.
    EXPECT_EQ(zoomer::TypeOfPan, PanType::ScrollFiles);
    b->OnRelease({});
    EXPECT_EQ(zoomer::TypeOfPan, PanType::Pan);
}

TEST_F(FilesBrowserTest, DraggingPastTheBandShiftsTheWindowByOneName) {
    std::vector<std::string> many;
    for (int i = 0; i < 14; ++i) many.push_back("clip" + std::string(1, static_cast<char>('a' + i)) + ".a03");
    ASSERT_TRUE(engine::Files::CreateDirectory(Clips()));
    for (const auto& n : many) ASSERT_TRUE(engine::Files::Copy(test::FixturePath("animation/turn2.a03"), Clips() + "/" + n));
    Browser();
    // The window shifts during frames, which an inactive object does not take part in, so the
    // browser is opened first. Fourteen names over ten buttons leave four to scroll to.
    files->gameObject()->SetActive(true);
    ASSERT_TRUE(files->CanMoveToEnd);
    engine::UIWidget* content = files->Grid;
    const float h = files->Grid->cellHeight;
    // A shift changes the first name by one and moves the content back by one cell, so the list
    // looks steady under the finger: 2.5 cells become 1.5 with start 1, and 0.5 cells become 1.5
    // with one name less. The steps build on each other, so their order matters.
    struct Step {
        const char* name;
        float y;
        int start;
        float yAfter;
    } steps[] = {
        {"inside the band nothing shifts", 1.5f * h, 0, 1.5f * h},
        {"past the band one name on", 2.5f * h, 1, 1.5f * h},
        {"again one on", 2.25f * h, 2, 1.25f * h},
        {"below the band one back", 0.5f * h, 1, 1.5f * h},
    };
    for (const Step& s : steps) {
        content->offset.y = s.y;
        engine::World::Frame(0.02f);
        EXPECT_EQ(files->startFileIndex, s.start) << s.name;
        EXPECT_FLOAT_EQ(content->offset.y, s.yAfter) << s.name;
        EXPECT_EQ(files->filesLebels[0]->text(), files->animFileNames[static_cast<size_t>(s.start)]) << s.name;
    }
}

TEST_F(FilesBrowserTest, TheClipFilesButtonOpensAndClosesTheBrowser) {
    ClipFiles({"walk.a03"});
    Browser();
    CallBrowserBtn* call = MakeCallBrowserBtn(files->gameObject()->parent(), files);
    engine::World::Frame(0.02f);
    struct Step {
        const char* name;
        bool open;
        const char* sprite;
        // The expected offsets come from the button itself, so it must exist before this table is
        // built. The sprite names the next action: "close" while the browser is open.
        float x;
    } steps[] = {{"first tap opens", true, "close", call->OpenOffsetX},
                 {"second tap closes", false, "open", call->ClosedOffsetX}};
    for (const Step& st : steps) {
        call->OnClick({});
        engine::World::Frame(0.02f);  // the browser swaps a moment later
        EXPECT_EQ(files->gameObject()->activeSelf(), st.open) << st.name;
        EXPECT_EQ(files->IsVis, st.open) << st.name;
        EXPECT_EQ(call->sprite->spriteName, st.sprite) << st.name;
        EXPECT_EQ(call->anchorScript->offset.x, st.x) << st.name;
    }
}

}  // namespace
}  // namespace zendra
