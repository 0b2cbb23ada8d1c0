// Copies of unsaved work: written every 30 s while something is unsaved, never into the user's
// folders; offered at the next start, restored as unsaved work or thrown away; gone once saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "assembly/Recovery.h"
#include "assembly/ResetAll.h"
#include "assembly/SceneSetup.h"
#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "ui/IButtonsController.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "TestSupport.h"

namespace zendra {
namespace {

class RecoveryTest : public test::ZendraTest {
protected:
    void StartEditor() {
        BuildEditorScene();
        offer = BuildRecovery(engine::GameObject::Create("UI"));
        engine::World::Frame(0.02f);
    }
    void Restart() {
        ResetAllState();
        engine::Files::SetDataDir(dataDir);
        engine::Files::SetStorageDir(storageDir);
        engine::Resources::SetRoot(test::ResourcesDir());
        StartEditor();
    }
    AnimClass* CurrentClip() const {
        AnimsController* c = SM::CurrAnimController();
        return Anims::At(c->AnimStructs[static_cast<size_t>(c->currentAnim())].AnimId);
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> UserFiles() const {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> all;
        for (const char* dir : {"/Anims/", "/Scenes/", "/Chunks/"})
            for (const std::string& f : engine::Files::List(dataDir + dir))
                all.emplace_back(dir + f, *engine::Files::ReadAll(dataDir + dir + f));
        return all;
    }
    // The loop caps a frame's time, so long spans pass as many frames of a third of a second.
    static void Pass(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.3f) engine::World::Frame(0.3f);
    }
    // A start on an empty data folder: the first scene, nothing saved.
    void FreshStart() {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Restart();
    }
    bool CopyExists() const { return engine::Files::Exists(dataDir + "/Recovery/recovery.json"); }
    RecoveryOffer* offer = nullptr;
};

TEST_F(RecoveryTest, UnsavedWorkIsCopiedAndRestoredAfterACrash) {
    StartEditor();
    Chunk::LandChunk()->isSaved = false;
    EditorDocument::Changed(DocChange::Land);
    SM::SaveSceneAndAnims();
    ASSERT_FALSE(Recovery::HasUnsavedWork());
    const std::string clipName = CurrentClip()->AnimName;
    CurrentClip()->PosFramesList[0].y += 0.75f;
    const float edited = CurrentClip()->PosFramesList[0].y;
    CurrentClip()->IsSaved = false;
    EditorDocument::Changed(DocChange::Pose);
    Chunk* land = Chunk::LandChunk();
    const uint8_t brick = land->GetByte(2, 0, 2) == 7 ? 6 : 7;
    ASSERT_TRUE(land->SetBrick(brick, 2, 0, 2));
    land->isSaved = false;
    const auto before = UserFiles();

    Pass(20.0f);
    EXPECT_FALSE(CopyExists());  // not yet half a minute
    Pass(11.0f);
    ASSERT_TRUE(CopyExists());
    EXPECT_EQ(UserFiles(), before);  // the copy never goes over the user's own files

    Restart();  // as after a kill: nothing of the crashed run but its files
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    offer->RestoreWork();
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_EQ(SM::SceneName, "Scene_00");
    const int ind = Anims::CheckIfAnimInMemory(clipName);
    ASSERT_GE(ind, 0);
    EXPECT_FALSE(Anims::At(ind)->IsSaved);
    EXPECT_FLOAT_EQ(Anims::At(ind)->PosFramesList[0].y, edited);
    bool playsIt = false;
    for (int c = 0; c < SM::ValidCharsCount; ++c)
        for (const AnimStruct& e : SM::AnimsControllers[static_cast<size_t>(c)]->AnimStructs) playsIt |= e.AnimId == ind;
    EXPECT_TRUE(playsIt);
    EXPECT_EQ(Chunk::LandChunk()->GetByte(2, 0, 2), brick);
    EXPECT_FALSE(Chunk::LandChunk()->isSaved);
    EXPECT_TRUE(EditorDocument::Unsaved());
    EXPECT_EQ(UserFiles(), before);

    SM::SaveSceneAndAnims();  // saved: the copy has nothing left to keep
    engine::World::Frame(0.02f);
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/Recovery"));
    Restart();
    EXPECT_FALSE(offer->gameObject()->activeSelf());
}

TEST_F(RecoveryTest, ACopyThrownAwayIsGoneAndTheFilesStay) {
    StartEditor();
    SM::SaveSceneAndAnims();
    CurrentClip()->PosFramesList[0].x += 1.0f;
    CurrentClip()->IsSaved = false;
    EditorDocument::Changed(DocChange::Pose);
    Pass(31.0f);
    ASSERT_TRUE(CopyExists());
    const auto before = UserFiles();
    Restart();
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    Pass(40.0f);  // while the offer waits, the earlier copy is left alone
    EXPECT_TRUE(CopyExists());
    offer->DiscardWork();
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/Recovery"));
    EXPECT_EQ(UserFiles(), before);
    Restart();
    EXPECT_FALSE(offer->gameObject()->activeSelf());
}

// The copy grows beside the earlier one: a full disk midway keeps the earlier copy, note and
// all, and leaves nothing half written; a link in the copy's place is replaced, never followed.
TEST_F(RecoveryTest, AFullDiskKeepsTheEarlierCopyAndALinkIsNeverFollowed) {
    StartEditor();
    SM::SaveSceneAndAnims();
    CurrentClip()->PosFramesList[0].x += 1.0f;
    CurrentClip()->IsSaved = false;
    EditorDocument::Changed(DocChange::Pose);
    std::string why;
    ASSERT_TRUE(Recovery::Write(&why)) << why;
    const auto note = engine::Files::ReadAll(dataDir + "/Recovery/recovery.json");
    const auto clips = engine::Files::List(dataDir + "/Recovery/clips");
    ASSERT_TRUE(note);
    ASSERT_EQ(clips.size(), 1u);

    CurrentClip()->PosFramesList[0].x += 1.0f;
    engine::Files::InjectWriteFault(".a03", ENOSPC);  // the clip's copy meets a full disk
    EXPECT_FALSE(Recovery::Write(&why));
    engine::Files::ClearWriteFault();
    EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
    EXPECT_EQ(engine::Files::ReadAll(dataDir + "/Recovery/recovery.json"), note);
    EXPECT_EQ(engine::Files::List(dataDir + "/Recovery/clips"), clips);
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
        EXPECT_FALSE(engine::Files::IsTempName(e.path().filename().string())) << e.path();

    const std::string outside = test::MakeTempDir("outside");
    ASSERT_TRUE(engine::Files::WriteText(outside + "/theirs.txt", "theirs"));
    std::filesystem::remove_all(dataDir + "/Recovery");
    std::filesystem::create_symlink(outside, dataDir + "/Recovery");
    ASSERT_TRUE(Recovery::Write(&why)) << why;
    EXPECT_FALSE(std::filesystem::is_symlink(dataDir + "/Recovery"));
    EXPECT_TRUE(CopyExists());
    EXPECT_EQ(engine::Files::List(outside), std::vector<std::string>{"theirs.txt"});
    std::filesystem::remove_all(outside);
}

TEST_F(RecoveryTest, AnIncompleteOrForgedCopyIsNeverOffered) {
    StartEditor();
    CurrentClip()->IsSaved = false;
    EditorDocument::Changed(DocChange::Pose);
    Pass(31.0f);
    ASSERT_TRUE(CopyExists());
    engine::Files::Delete(dataDir + "/Recovery/recovery.json");  // cut off before its note
    Restart();
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    ASSERT_TRUE(engine::Files::WriteText(dataDir + "/Recovery/recovery.json", "{\"scene\": \"../x\"}"));
    Restart();
    EXPECT_FALSE(offer->gameObject()->activeSelf());
}

TEST(RecoveryNoteTest, OnlyPlainNamesAreTaken) {
    const auto note = Recovery::ParseNote(
        R"({"scene":"S","land":"../../etc","clips":["Walk","../Run","a/b",7],"savedAt":12})");
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->scene, "S");
    EXPECT_EQ(note->land, "");
    EXPECT_EQ(note->clips, std::vector<std::string>{"Walk"});
    EXPECT_EQ(note->savedAt, 12);
    for (const char* bad : {"", "[]", "{\"scene\":3}", "{\"scene\":\"..\"}", "{\"scene\":\"S\""})
        EXPECT_FALSE(Recovery::ParseNote(bad).has_value()) << bad;
}


// The save path audited step by step: for each file a save writes, a writer stopped when it
// creates, writes, syncs or renames its temporary file leaves the earlier file as it was and no
// temporary beside it, says so in red, keeps the work unsaved, and the next start offers the copy.
TEST_F(RecoveryTest, AWriteStoppedAtAnyStepKeepsTheEarlierFileAndTheCopyIsOfferedNextStart) {
    using Step = engine::Files::WriteStep;
    const std::pair<const char*, Step> steps[] = {
        {"open", Step::open}, {"write", Step::write}, {"fsync", Step::fsync}, {"rename", Step::rename}};
    struct File {
        const char* name;
        const char* pathPart;
    } files[] = {{"scene", "/Scenes/Scene_00.sc2"}, {"clip", "/Anims/"}, {"land", "/Chunks/Scene_00_land"}};
    for (const File& f : files)
        for (const auto& [stepName, step] : steps) {
            SCOPED_TRACE(std::string(f.name) + " at " + stepName);
            FreshStart();
            Chunk* land = Chunk::LandChunk();
            auto change = [&](uint8_t brick) {
                CurrentClip()->PosFramesList[0].y += 0.5f;
                CurrentClip()->IsSaved = false;
                EditorDocument::Changed(DocChange::Pose);
                ASSERT_TRUE(land->SetBrick(brick, 2, 0, 2));
                land->isSaved = false;
                EditorDocument::Changed(DocChange::Land);
            };
            change(land->GetByte(2, 0, 2) == 7 ? 6 : 7);
            SM::SaveSceneAndAnims();
            ASSERT_FALSE(EditorDocument::Unsaved());
            const auto before = UserFiles();
            change(land->GetByte(2, 0, 2) == 5 ? 4 : 5);

            engine::Files::InjectWriteFault(f.pathPart, ENOSPC, step);
            SM::SaveSceneAndAnims();
            engine::Files::ClearWriteFault();
            EXPECT_TRUE(EditorDocument::Unsaved());
            EXPECT_EQ(DebugDisplay::Last().kind, MessageKind::error);
            // The failing file, and the scene file that is written only after the others, are
            // the earlier ones; nothing half-written is left.
            const auto after = UserFiles();
            for (const auto& [path, bytes] : before)
                if (path.find(f.pathPart) != std::string::npos || path.find("/Scenes/") != std::string::npos) {
                    const auto now = std::find_if(after.begin(), after.end(), [&](const auto& e) { return e.first == path; });
                    ASSERT_NE(now, after.end()) << path;
                    EXPECT_EQ(now->second, bytes) << path;
                }
            for (const auto& [path, bytes] : after) EXPECT_FALSE(engine::Files::IsTempName(path.substr(path.rfind('/') + 1))) << path;

            Pass(31.0f);
            ASSERT_TRUE(CopyExists());
            Restart();
            EXPECT_TRUE(offer->gameObject()->activeSelf());
            offer->DiscardWork();
        }
}

// The recovery copy itself: a copy that cannot be written leaves the earlier copy, which is still
// offered at the next start.
TEST_F(RecoveryTest, ACopyStoppedAtAnyStepLeavesTheEarlierCopy) {
    using Step = engine::Files::WriteStep;
    for (Step step : {Step::open, Step::write, Step::fsync, Step::rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        FreshStart();
        CurrentClip()->PosFramesList[0].x += 1.0f;
        CurrentClip()->IsSaved = false;
        EditorDocument::Changed(DocChange::Pose);
        ASSERT_TRUE(Recovery::Write());
        const auto copy = engine::Files::ReadAll(dataDir + "/Recovery/scene.sc2");
        ASSERT_TRUE(copy);
        CurrentClip()->PosFramesList[0].x += 1.0f;
        SM::AddCharByUser();  // the scene copy differs
        engine::Files::InjectWriteFault("/scene.sc2", ENOSPC, step);  // written in a staging folder first
        EXPECT_FALSE(Recovery::Write());
        engine::Files::ClearWriteFault();
        EXPECT_EQ(engine::Files::ReadAll(dataDir + "/Recovery/scene.sc2"), copy);
        Restart();
        EXPECT_TRUE(offer->gameObject()->activeSelf());
        offer->DiscardWork();
    }
}

}  // namespace
}  // namespace zendra
