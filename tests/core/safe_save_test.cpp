// Saving never loses or misreports work: new clips never take another scene's clip file, a save
// that could not write a clip or the land writes no scene file and says so in red, and a full disk
// leaves the earlier files and no temporary files behind.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "capture/SoundTrack.h"
#include "engine/Prefs.h"
#include "core/EditorDocument.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "ui/IButtonsController.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "platform/PickedImage.h"
#include "TestSupport.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra {
namespace {

class SafeSaveTest : public test::ZendraTest {
protected:
    // Faults and blocks are set through static calls and outlive a test object. They are lifted
    // here, before the base teardown, so a test that stops early at an ASSERT does not make later
    // tests fail.
    void TearDown() override {
        engine::Files::ClearWriteFault();
        engine::Files::BlockDataWrites("");
        test::ZendraTest::TearDown();
    }
    void StartEditor() {
        scene = BuildEditorScene();
        engine::World::Frame(0.02f);
    }
    // Acts as a new run of the program: state in memory is reset while the files on disk stay. The
    // folders and the resource root are set again before the scene is built, because building it
    // reads from them.
    void Restart() {
        ResetAllState();
        engine::Files::SetDataDir(dataDir);
        engine::Files::SetStorageDir(storageDir);
        engine::Resources::SetRoot(test::ResourcesDir());
        StartEditor();
    }
    // Follows the user's order: the name is typed, then taken over as the scene file, then
    // processed. ProcessScene works on the name taken, so it comes last.
    void CreateScene(const std::string& name) {
        scene.scenesBrowser->SceneFileInput->SetValue(name);
        scene.scenesBrowser->SetSceneFile();
        scene.scenesBrowser->ProcessScene();
    }
    std::string ClipPath(const std::string& name) const { return dataDir + "/Anims/" + name + ".a03"; }
    std::string ScenePath(const std::string& name) const { return dataDir + "/Scenes/" + name + ".sc2"; }
    // Goes from the active character to its current queue entry, and from that entry's AnimId to
    // the clip. It needs an active character with a queue that is not empty.
    std::string CurrentClipName() const {
        AnimsController* c = SM::CurrAnimController();
        return Anims::At(c->AnimStructs[static_cast<size_t>(c->currentAnim())].AnimId)->AnimName;
    }
    // An edit of the current clip's first frame, as a pose drag would make it.
    void EditCurrentClip() {
        AnimsController* c = SM::CurrAnimController();
        AnimClass* clip = Anims::At(c->AnimStructs[static_cast<size_t>(c->currentAnim())].AnimId);
        clip->PosFramesList[0].y += 0.5f;
        // The frame list is changed directly, so the clip has to be marked as unsaved by hand for
        // the save to have work to do.
        clip->IsSaved = false;
    }
    // Without a message label the answer is false, so a check for a red message fails instead of
    // crashing.
    bool MessageIsRed() const { return DebugDisplay::lbl && DebugDisplay::lbl->color == engine::Vec4(1, 0, 0, 1); }
    std::string Message() const { return DebugDisplay::lbl ? DebugDisplay::lbl->text() : ""; }
    // The error_code form makes a folder that cannot be opened give an empty list instead of an
    // exception. The default-made iterator marks the end of the walk.
    std::vector<std::string> TempFilesUnder(const std::string& dir) const {
        std::vector<std::string> found;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != decltype(it)(); ++it)
            if (engine::Files::IsTempName(it->path().filename().string())) found.push_back(it->path().string());
        return found;
    }
    EditorSceneObjects scene;
};

TEST_F(SafeSaveTest, TwoScenesMadeAcrossARestartKeepTheirOwnClips) {
    StartEditor();
    EditCurrentClip();
    SM::SaveSceneAndAnims();
    ASSERT_EQ(Message(), "scene Scene_00 saved");
    std::map<std::string, std::vector<uint8_t>> firstClips;
    // Keeps every byte of the first scene's clips by file name, so a later overwrite shows up even
    // when the name and the number of files stay the same.
    for (const std::string& f : engine::Files::List(dataDir + "/Anims")) firstClips[f] = *engine::Files::ReadAll(dataDir + "/Anims/" + f);
    ASSERT_EQ(firstClips.size(), 2u);

    Restart();
    CreateScene("Second");
    const std::string clip = CurrentClipName();
    // After the restart the first scene's clips exist only as files, so a name chosen by looking
    // at memory alone could repeat one of theirs.
    EXPECT_EQ(firstClips.count(clip + ".a03"), 0u) << clip;
    SM::AddCharByUser();
    EXPECT_NE(CurrentClipName(), clip);
    EXPECT_EQ(firstClips.count(CurrentClipName() + ".a03"), 0u) << CurrentClipName();
    EditCurrentClip();
    SM::SaveSceneAndAnims();
    EXPECT_EQ(Message(), "scene Second saved");
    // The two earlier files plus two new ones; fewer would mean that a new clip took an old name.
    EXPECT_EQ(engine::Files::List(dataDir + "/Anims").size(), 4u);
    for (const auto& [f, bytes] : firstClips) EXPECT_EQ(engine::Files::ReadAll(dataDir + "/Anims/" + f), bytes) << f;
}

TEST_F(SafeSaveTest, NewClipNameSkipsLegacyFilesAndLibraryClips) {
    ASSERT_TRUE(engine::Files::CreateDirectory(dataDir + "/Anims"));
    // AnimClip_0 exists only as .a01. Counting just the .a03 files would give 2 and lead to
    // AnimClip_2, a name that is already on disk.
    for (const char* name : {"AnimClip_0.a01", "AnimClip_1.a03", "AnimClip_2.a03"})
        ASSERT_TRUE(engine::Files::WriteAll(dataDir + "/Anims/" + name, std::vector<uint8_t>{0, 0}));
    StartEditor();  // the first scene: two new clips
    std::vector<std::string> names;
    for (int i = 0; i < Anims::Count(); ++i) names.push_back(Anims::At(i)->AnimName);
    // Three files listed: the first is number 3; the second, with 3 in memory, is shifted by the
    // two characters.
    EXPECT_EQ(names, (std::vector<std::string>{"AnimClip_3", "AnimClip_5"}));
}

TEST_F(SafeSaveTest, AClipThatCannotBeWrittenWritesNoSceneFile) {
    StartEditor();
    EditCurrentClip();
    // The fault hits only paths that contain this text, so AnimClip_0 can still be written during
    // the same save.
    engine::Files::InjectWriteFault("/Anims/AnimClip_2", ENOSPC);  // the first scene's second clip
    SM::SaveSceneAndAnims();
    EXPECT_TRUE(MessageIsRed());
    // The message has to carry three things: that the scene was not saved, which clip failed, and
    // the system's text for ENOSPC.
    EXPECT_NE(Message().find("NOT saved"), std::string::npos) << Message();
    EXPECT_NE(Message().find("AnimClip_2"), std::string::npos) << Message();
    EXPECT_NE(Message().find("No space left on device"), std::string::npos) << Message();
    // A scene file names its clips, so writing it now would leave a scene that points to a clip
    // missing from the disk.
    EXPECT_FALSE(engine::Files::Exists(ScenePath("Scene_00")));
    EXPECT_TRUE(engine::Files::Exists(ClipPath("AnimClip_0")));  // the others are still written
    EXPECT_TRUE(TempFilesUnder(dataDir).empty());

    engine::Files::ClearWriteFault();
    SM::SaveSceneAndAnims();  // the unsaved clip is tried again
    EXPECT_EQ(Message(), "scene Scene_00 saved");
    EXPECT_TRUE(engine::Files::Exists(ClipPath("AnimClip_2")));
}

TEST_F(SafeSaveTest, FullDiskDuringASaveKeepsEveryEarlierFile) {
    StartEditor();
    ASSERT_TRUE(Chunk::LandChunk());
    // Marks the land as unsaved so that the first save writes its .chn file, which the cases below
    // need as their starting point.
    Chunk::LandChunk()->isSaved = false;
    SM::SaveSceneAndAnims();
    ASSERT_EQ(Message(), "scene Scene_00 saved");
    const auto scene0 = engine::Files::ReadAll(ScenePath("Scene_00"));
    const auto clip1 = engine::Files::ReadAll(ClipPath("AnimClip_2"));
    const auto land = engine::Files::ReadAll(dataDir + "/Chunks/Scene_00_land.chn");
    ASSERT_TRUE(scene0 && clip1 && land);

    struct Case {
        const char* name;
        const char* failingPath;
    };
    // Each case names the part of the path that fails. The empty text is contained in every path,
    // so the last case stops all writes.
    for (const Case& c : {Case{"clip", "/Anims/"}, Case{"land", "/Chunks/"}, Case{"scene", "/Scenes/"},
                          Case{"everything", ""}}) {
        // Goes down to one character, so a scene file written in spite of the fault would differ
        // from scene0. The add at the end of the loop brings the second character back for the
        // next case.
        SM::DelCharByUser();  // the scene itself changes too
        EditCurrentClip();
        Chunk* chunk = Chunk::LandChunk();
        ASSERT_TRUE(chunk);
        // One cell cannot hold both 0 and 1, so one of the two calls changes the brick whatever
        // the earlier cases left there.
        ASSERT_TRUE(chunk->SetBrick(0, 0, 0, 0) || chunk->SetBrick(1, 0, 0, 0));
        chunk->isSaved = false;
        engine::Files::InjectWriteFault(c.failingPath, ENOSPC);
        SM::SaveSceneAndAnims();
        EXPECT_TRUE(MessageIsRed()) << c.name;
        EXPECT_NE(Message().find("No space left on device"), std::string::npos) << c.name << ": " << Message();
        EXPECT_EQ(engine::Files::ReadAll(ScenePath("Scene_00")), scene0) << c.name;
        EXPECT_TRUE(TempFilesUnder(dataDir).empty()) << c.name;
        engine::Files::ClearWriteFault();
        // Whatever did reach the disk is whole: every clip and land file still reads.
        EXPECT_EQ(engine::Files::Size(ClipPath("AnimClip_2")) % 240, 2) << c.name;
        // Changing a brick does not change the length of the land file, so the whole old file and
        // the whole new one both pass while a cut one fails.
        EXPECT_EQ(engine::Files::Size(dataDir + "/Chunks/Scene_00_land.chn"), static_cast<int64_t>(land->size()))
            << c.name;
        SM::AddCharByUser();
    }
}

TEST_F(SafeSaveTest, SavingTheSceneWritesEditedBricks) {
    StartEditor();
    Chunk* chunk = Chunk::LandChunk();
    ASSERT_TRUE(chunk);
    const uint8_t before = chunk->GetByte(3, 0, 3);
    // Picks 5, or 6 when the cell already holds 5, so the value read after the restart cannot be
    // the one from before the edit.
    ASSERT_TRUE(chunk->SetBrick(before == 5 ? 6 : 5, 3, 0, 3));
    chunk->isSaved = false;
    SM::SaveSceneAndAnims();
    EXPECT_EQ(Message(), "scene Scene_00 saved");
    EXPECT_TRUE(chunk->isSaved);
    // Drops the land held in memory, so the brick checked below has to come from the file.
    Restart();
    scene.scenesBrowser->ProcessScene();
    ASSERT_TRUE(Chunk::LandChunk());
    EXPECT_EQ(Chunk::LandChunk()->GetByte(3, 0, 3), before == 5 ? 6 : 5);
}

}  // namespace
}  // namespace zendra

namespace zendra {
namespace {

TEST_F(SafeSaveTest, AddingOrDeletingAKeyFrameAfterASaveIsUnsavedWork) {
    StartEditor();
    SM::SaveSceneAndAnims();
    ASSERT_FALSE(EditorDocument::Unsaved());
    // The test does not touch IsSaved here: adding the key frame has to mark the work as unsaved
    // by itself.
    GameEventManager::TriggerPlusFrame(0);
    EXPECT_TRUE(EditorDocument::Unsaved());
    SM::SaveSceneAndAnims();
    // Without this second clean state, the check after the deletion could pass on what the added
    // frame left behind.
    ASSERT_FALSE(EditorDocument::Unsaved());
    GameEventManager::TriggerDeleteFrame(0);
    EXPECT_TRUE(EditorDocument::Unsaved());
}

}  // namespace
}  // namespace zendra

namespace zendra {
namespace {

TEST_F(SafeSaveTest, ABlockedDataFolderOpensScenesAndNeverClaimsASave) {
    StartEditor();
    EditCurrentClip();
    SM::SaveSceneAndAnims();
    ASSERT_EQ(Message(), "scene Scene_00 saved");
    const auto files = engine::Files::List(dataDir + "/Anims");
    Restart();
    // The block starts only after the restart, so the editor starts up normally and just the
    // opening, editing and saving run against it.
    engine::Files::BlockDataWrites("the data folder is read-only");
    scene.scenesBrowser->ProcessScene();  // the offered scene opens
    EXPECT_EQ(SM::SceneName, "Scene_00");
    EXPECT_EQ(SM::ValidCharsCount, 2);
    EditCurrentClip();
    // The new character brings a new clip in memory, which must not turn up in the folder listing
    // below.
    SM::AddCharByUser();
    SM::SaveSceneAndAnims();
    EXPECT_TRUE(MessageIsRed());
    EXPECT_NE(Message().find("read-only"), std::string::npos) << Message();
    EXPECT_NE(Message(), "scene Scene_00 saved");
    engine::Files::BlockDataWrites("");
    EXPECT_EQ(engine::Files::List(dataDir + "/Anims"), files);  // no new clip file
    EXPECT_TRUE(TempFilesUnder(dataDir).empty());
}


// The writes beside the scene's save (preferences, the scene's sound, the land's block map, a user's
// picture) stopped
// at any step of the write: everything in the data folder is as it was, nothing half-written stays.
TEST_F(SafeSaveTest, PreferencesSoundBlockMapAndPictureWritesStoppedAtAnyStepKeepTheEarlierFile) {
    using Step = engine::Files::WriteStep;
    StartEditor();
    const std::string wav = test::FixturePath("sounds/tone.wav");
    auto other = *engine::Files::ReadAll(wav);
    // XOR with a value other than zero changes each of the last 64 bytes, so the two sounds surely
    // differ. The start of the file, with its header, stays as it was.
    for (size_t i = other.size() - 64; i < other.size(); ++i) other[i] ^= 0x55;  // still a sound
    ASSERT_TRUE(engine::Files::WriteAll(storageDir + "/tone2.wav", other));
    const std::string sounds = dataDir + "/Sounds";
    struct Write {
        const char* name;
        const char* pathPart;
        // Called with false it writes the first version, with true a different second one, so a
        // write that got through changes the bytes in the data folder.
        std::function<void(bool second)> run;
    } writes[] = {
        {"preferences", "prefs.json", [](bool second) { engine::Prefs::SetString("UserScene", second ? "b" : "a"); }},
        {"sound", "/Sounds/", [&](bool second) { capture::SetSceneSound(second ? storageDir + "/tone2.wav" : wav, sounds, "Scene_00"); }},
        {"block map", "ChunkMap", [](bool second) {
             SM::CopyMapToAppFolder(test::FixturePath(second ? "images/skin_64x64.png" : "images/blocks_256.png"));
         }},
        {"user picture", "/mcSkins/mine.png", [&](bool second) {
             engine::Files::CreateDirectory(dataDir + "/mcSkins");
             platform::PickedImage::CopyTo(test::FixturePath(second ? "images/skin_64x64.png" : "images/blocks_256.png"),
                                           dataDir + "/mcSkins/mine.png", nullptr);
         }},
    };
    // Maps the path of each regular file to its bytes. One comparison then finds a changed file, a
    // lost one and a leftover temporary one.
    const auto everything = [&] {
        std::map<std::string, std::vector<uint8_t>> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir))
            if (e.is_regular_file()) all[e.path().string()] = *engine::Files::ReadAll(e.path().string());
        return all;
    };
    for (const Write& w : writes)
        for (Step step : {Step::open, Step::write, Step::fsync, Step::rename}) {
            SCOPED_TRACE(std::string(w.name) + " at step " + std::to_string(static_cast<int>(step)));
            // Runs without a fault and puts the first version in place, so each step starts from a
            // complete earlier file. The snapshot is taken after it and before the fault is set.
            w.run(false);
            const auto before = everything();
            engine::Files::InjectWriteFault(w.pathPart, ENOSPC, step);
            w.run(true);
            engine::Files::ClearWriteFault();
            EXPECT_EQ(everything(), before);
        }
}

}  // namespace
}  // namespace zendra
