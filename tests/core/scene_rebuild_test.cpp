// Saving and reading scenes on the headless editor scene: the round trip, clips looked up by
// name (a missing one keeps its name and plays the rest pose), version and legacy files, and
// damaged input.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "TestSupport.h"
#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/ClipFile.h"
#include "animation/SceneCamera.h"
#include "assembly/ResetAll.h"
#include "assembly/SceneSetup.h"
#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "lands/ChunkFile.h"
#include "rig/MeshController.h"
#include "ui/SceneGather.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra {
namespace {

// Drives the headless editor through its save and open paths and checks the state that results in
// SM, SceneCamera and Anims. A test starts the editor, puts a scene on disk by saving, by
// WriteScene or by CopyFixture, and opens it by name through the scene browser. Restart comes in
// between where the test must show that a value came from the file and not from memory. The
// editor's state is static, so the member `scene` holds only the objects of the latest start and
// is replaced by the next one.
class SceneRebuildTest : public test::ZendraTest {
protected:
    // The single frame runs the start-up code. With no earlier save it makes the first scene with
    // two characters; after a save it only offers the saved name and leaves the scene empty until
    // the browser is confirmed.
    void StartEditor() {
        scene = BuildEditorScene();
        engine::World::Frame(0.02f);
    }
    // Starts again on the same data folder, as a later run of the app would.
    void Restart() {
        ResetAllState();
        // The folders have to be set between the reset and StartEditor, whose frame already offers
        // the last saved scene.
        engine::Files::SetDataDir(dataDir);
        engine::Files::SetStorageDir(storageDir);
        engine::Resources::SetRoot(test::ResourcesDir());
        StartEditor();
    }
    std::string ScenePath(const std::string& name, const std::string& ext = ".sc2") const {
        return dataDir + "/Scenes/" + name + ext;
    }
    // A failed ASSERT in this helper returns only from the helper; the calling test carries on
    // without the file.
    void WriteScene(const std::string& name, const SceneData& s) {
        ASSERT_TRUE(engine::Files::CreateDirectory(dataDir + "/Scenes"));
        ASSERT_TRUE(engine::Files::WriteAll(ScenePath(name), WriteSceneFile(s)));
    }
    void CopyFixture(const std::string& fixture, const std::string& name, const std::string& ext = ".sc2") {
        ASSERT_TRUE(engine::Files::CreateDirectory(dataDir + "/Scenes"));
        ASSERT_TRUE(engine::Files::Copy(test::FixturePath("scenes/" + fixture), ScenePath(name, ext)));
    }
    // Opens a scene through the browser, as the user would.
    void Open(const std::string& name) {
        scene.scenesBrowser->SceneFileInput->SetValue(name);
        // Setting the mode by hand makes ProcessScene take the open path even for a name that has
        // no file, which then gives an error message instead of starting a new scene.
        scene.scenesBrowser->sceneCreateMode = SceneCreateModes::Open;
        scene.scenesBrowser->ProcessScene();
    }
    // Matches any part of a line in what Log::Tail returns, so a false result speaks only for the
    // lines kept there.
    static bool Logged(const std::string& part) {
        const auto& t = engine::Log::Tail();
        return std::any_of(t.begin(), t.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Goes from the queue entry's AnimId to the clip's name, because the name is what a scene
    // record stores and what can be compared across a restart.
    static std::string ClipOf(int charInd, int entry) {
        const auto& q = SM::AnimsControllers.at(static_cast<size_t>(charInd))->AnimStructs;
        return Anims::At(q.at(static_cast<size_t>(entry)).AnimId)->AnimName;
    }
    static bool MessageIsRed() { return DebugDisplay::lbl->color == engine::Vec4(1, 0, 0, 1); }
    EditorSceneObjects scene;
};

// Builds a character that needs no mending: no entry is on the path, so one node is enough, and
// there is one turn for each queue entry. Three clips give one node and three turns; setting
// onPath on one of them raises the need to three nodes.
SceneCharRecord Char(std::vector<std::string> clips) {
    SceneCharRecord c;
    for (auto& n : clips) c.queue.push_back({n, 1, 7, false, 0});
    c.pathNodes.push_back({0, 3, 0});
    c.pathTurns.assign(c.queue.size(), 0.0f);
    return c;
}

TEST_F(SceneRebuildTest, SavedFirstSceneReadsBackAfterRestart) {
    StartEditor();
    // Known numbers are put on the second character, so the checks after the restart don't depend
    // on what a fresh scene happens to hold.
    SM::AnimsControllers[1]->AnimStructs[0].InbetwCount = 12;
    SM::AnimsPaths[1].RotsY[0] = 45.0f;
    SM::SaveSceneAndAnims();
    EXPECT_EQ(DebugDisplay::lbl->text(), "scene Scene_00 saved");
    EXPECT_EQ(engine::Prefs::GetString("UserScene"), "Scene_00");
    // Taken as a copy now, because Restart throws away the controller and the clip it is read
    // from.
    const std::string clip1 = ClipOf(1, 0);

    Restart();
    // The browser offers the saved scene and waits.
    EXPECT_EQ(SM::CharactersCount(), 0);
    EXPECT_EQ(scene.scenesBrowser->SceneFileInput->value(), "Scene_00");
    // Neither name nor mode is set here: start-up has filled in the browser, so confirming it is
    // enough to open the scene.
    scene.scenesBrowser->ProcessScene();
    ASSERT_EQ(SM::ValidCharsCount, 2);
    EXPECT_EQ(SM::landName, "Scene_00_land");
    EXPECT_EQ(SM::ActiveAnimController, 0);
    EXPECT_EQ(ClipOf(1, 0), clip1);
    EXPECT_EQ(SM::AnimsControllers[1]->AnimStructs[0].InbetwCount, 12);
    EXPECT_FLOAT_EQ(SM::AnimsPaths[1].RotsY.at(0), 45.0f);
    EXPECT_TRUE(SM::sceneReady);
    // The clip came from its file, not as a new two-frame clip.
    EXPECT_FALSE(Logged("missing"));
}

TEST_F(SceneRebuildTest, CameraKeysAreUnsavedWorkThatUndoAndANewSceneTakeBack) {
    StartEditor();
    SM::SaveSceneAndAnims();
    ASSERT_FALSE(EditorDocument::Unsaved());
    CameraPose pose;
    pose.position = {2, 3, -4};
    ASSERT_TRUE(SceneCamera::SetKey(15, pose));
    EXPECT_TRUE(EditorDocument::Unsaved());
    ASSERT_TRUE(SceneCamera::SetCut(15, true));
    // Setting the key and setting the cut are separate undo steps. The first Undo takes back the
    // cut and leaves the key at frame 15, the second removes the key.
    ASSERT_TRUE(EditorDocument::Undo());
    ASSERT_NE(SceneCamera::KeyAt(15), nullptr);
    EXPECT_FALSE(SceneCamera::KeyAt(15)->cut);
    ASSERT_TRUE(EditorDocument::Undo());
    EXPECT_FALSE(SceneCamera::HasKeys());
    EXPECT_FALSE(EditorDocument::Unsaved()) << "undone back to the saved scene";
    // One Redo brings back the key without the cut, and this is the state that gets saved and read
    // after the restart.
    ASSERT_TRUE(EditorDocument::Redo());
    EXPECT_EQ(SceneCamera::KeyAt(15)->pose, pose);
    EXPECT_EQ(SM::ValidCharsCount, 2) << "the characters came back with the scene";

    SM::SaveSceneAndAnims();
    Restart();
    scene.scenesBrowser->ProcessScene();
    ASSERT_EQ(SceneCamera::Keys().size(), 1u);
    EXPECT_EQ(SceneCamera::KeyAt(15)->pose, pose);
    // The keys are static state of SceneCamera, so clearing the scene has to drop them or they
    // would turn up in the next one.
    SM::ClearScene();
    EXPECT_FALSE(SceneCamera::HasKeys());
}

TEST_F(SceneRebuildTest, ADamagedCameraIsSaidInRedAndTheCharactersStillOpen) {
    StartEditor();
    SM::SaveSceneAndAnims();
    auto bytes = *engine::Files::ReadAll(ScenePath("Scene_00"));
    // The bytes are added behind an intact scene file. The character records ahead of them are
    // untouched, so a reader that gave up on the whole file would fail the check for two
    // characters.
    for (uint8_t b : {uint8_t('Z'), uint8_t('C'), uint8_t('A'), uint8_t('M'), uint8_t(1), uint8_t(9), uint8_t(0)}) bytes.push_back(b);
    ASSERT_TRUE(engine::Files::WriteAll(ScenePath("Scene_00"), bytes));
    Restart();
    scene.scenesBrowser->ProcessScene();
    EXPECT_EQ(SM::ValidCharsCount, 2);
    EXPECT_FALSE(SceneCamera::HasKeys());
    EXPECT_NE(DebugDisplay::lbl->text().find("camera"), std::string::npos) << DebugDisplay::lbl->text();
    EXPECT_TRUE(MessageIsRed());
}

TEST_F(SceneRebuildTest, AMissingClipKeepsItsNameAndNoTwoMissingClipsShareOne) {
    StartEditor();
    // Saving the start-up scene puts a real clip file on disk, so the scene below can mix a clip
    // that is present with missing ones.
    SM::SaveSceneAndAnims();
    const std::string present = ClipOf(0, 0);
    SceneData s;
    s.landName = "L";
    s.characters.push_back(Char({"gone", present}));
    s.characters.push_back(Char({"gone"}));
    s.characters.push_back(Char({"alsoGone", "LostAnimation"}));  // an older scene's placeholder
    WriteScene("mix", s);

    Restart();
    Open("mix");
    ASSERT_EQ(SM::ValidCharsCount, 3);
    EXPECT_EQ(ClipOf(0, 0), "gone");
    EXPECT_EQ(ClipOf(0, 1), present);
    EXPECT_EQ(ClipOf(1, 0), "gone");
    EXPECT_EQ(ClipOf(2, 0), "alsoGone");
    EXPECT_EQ(ClipOf(2, 1), "LostAnimation");
    // One clip per missing file: the same name is the same clip, another name another clip.
    const int gone = SM::AnimsControllers[0]->AnimStructs[0].AnimId;
    EXPECT_EQ(SM::AnimsControllers[1]->AnimStructs[0].AnimId, gone);
    EXPECT_NE(SM::AnimsControllers[2]->AnimStructs[0].AnimId, gone);
    EXPECT_EQ(Anims::At(gone)->FramesCount(), 2);  // the rest pose
    EXPECT_TRUE(Anims::At(gone)->IsSaved);
    EXPECT_TRUE(Logged("gone.a01"));
    EXPECT_NE(DebugDisplay::Last().text.find("gone.a03"), std::string::npos);
    EXPECT_NE(DebugDisplay::Last().text.find("rest pose"), std::string::npos);

    // The save points at the missing files again and writes none of them.
    SM::SaveSceneAndAnims();
    EXPECT_EQ(ClipOf(0, 0), "gone");
    EXPECT_FALSE(engine::Files::Exists(engine::Files::DataDir() + "/Anims/gone.a03"));
    EXPECT_FALSE(engine::Files::Exists(engine::Files::DataDir() + "/Anims/alsoGone.a03"));
}

TEST_F(SceneRebuildTest, Version1AndNineEntriesAndLegacyFiles) {
    CopyFixture("v1_two_chars.sc2", "v1");
    CopyFixture("nine_entries.sc2", "nine");
    CopyFixture("legacy.sc1", "old", ".sc1");
    CopyFixture("example86.sc2", "old");  // the legacy file wins over an .sc2 of the same name
    StartEditor();

    Open("v1");
    ASSERT_EQ(SM::ValidCharsCount, 2);
    EXPECT_EQ(SM::landName, "hill");
    EXPECT_EQ(SM::HatTypes[0], 2);
    EXPECT_EQ(SM::HatTypes[1], 5);
    EXPECT_FLOAT_EQ(SM::MeshControllers[0]->LimbsShape, 50.0f);
    EXPECT_FLOAT_EQ(SM::MeshControllers[1]->LimbsShape, 50.0f);
    EXPECT_EQ(SM::AnimsControllers[1]->PersType, 1);
    EXPECT_TRUE(SM::MeshControllers[1]->MeshesStruct.UserTexture);
    EXPECT_TRUE(SM::AnimsControllers[1]->AnimStructs[1].OnPath);
    EXPECT_EQ(SM::AnimsPaths[1].PathNodePoses.size(), 3u);

    Open("nine");
    ASSERT_EQ(SM::ValidCharsCount, 1);
    // This refers into the current controller, so it may only be used until the next Open replaces
    // the characters.
    const auto& q = SM::AnimsControllers[0]->AnimStructs;
    // The queue comes out with seven entries, but the turns are not cut along with it: RotsY still
    // has an index 8, holding 80.
    ASSERT_EQ(q.size(), 7u);
    EXPECT_EQ(q[6].InbetwCount, 7);
    EXPECT_TRUE(test::VecNear(SM::AnimsPaths[0].PathNodePoses.at(0), {-0.6f, 3, 0}));
    EXPECT_FLOAT_EQ(SM::AnimsPaths[0].RotsY.at(8), 80.0f);

    Open("old");
    EXPECT_EQ(SM::landName, "oldLand");
    EXPECT_EQ(SM::AnimsControllers[0]->PersType, 16);
    EXPECT_EQ(SM::propTypes[0], 2);
    // Saving writes the .sc2 and only then drops the legacy file.
    SM::SceneName = "old";
    SM::SaveSceneToFile("old");
    EXPECT_FALSE(engine::Files::Exists(ScenePath("old", ".sc1")));
    // An .sc2 copied from example86 already lay under this name, so reading oldLand from it shows
    // that the save replaced that file with the legacy scene's content.
    SceneReadResult back = ParseSceneFile(*engine::Files::ReadAll(ScenePath("old")), SceneFormat::sc2);
    ASSERT_TRUE(back.data);
    EXPECT_EQ(back.data->landName, "oldLand");
    EXPECT_EQ(back.data->characters.at(0).persType, 16);
}

TEST_F(SceneRebuildTest, DamagedOrMissingSceneLeavesTheClearedScene) {
    auto bytes = *engine::Files::ReadAll(test::FixturePath("scenes/v1_two_chars.sc2"));
    // Cutting the end keeps the start of the file intact, so the reader has to notice that the
    // data stops too early.
    bytes.resize(bytes.size() - 5);
    ASSERT_TRUE(engine::Files::CreateDirectory(dataDir + "/Scenes"));
    ASSERT_TRUE(engine::Files::WriteAll(ScenePath("bad"), bytes));
    CopyFixture("example86.sc2", "good");
    StartEditor();
    Open("good");
    ASSERT_EQ(SM::ValidCharsCount, 1);

    Open("bad");
    EXPECT_TRUE(MessageIsRed());
    EXPECT_NE(DebugDisplay::lbl->text().find("bad"), std::string::npos);
    EXPECT_EQ(SM::ValidCharsCount, 1);
    // The good scene and the cleared one both count one character, so it is this flag that tells a
    // failed open from a finished one.
    EXPECT_FALSE(SM::sceneReady);

    Open("nothere");
    EXPECT_TRUE(MessageIsRed());
    // Only the name was typed; the message gives the full path with the .sc2 extension.
    EXPECT_EQ(DebugDisplay::lbl->text(), "scene " + ScenePath("nothere") + " does Not exist");
}

TEST_F(SceneRebuildTest, PathThatDoesNotFitItsQueueIsMended) {
    SceneData s;
    SceneCharRecord c = Char({"a", "b", "c"});
    c.queue[1].onPath = true;
    c.pathNodes.clear();  // needs 3
    c.pathTurns = {10.0f};  // needs 3
    s.characters.push_back(c);
    WriteScene("short", s);
    StartEditor();
    Open("short");
    EXPECT_TRUE(MessageIsRed());
    EXPECT_NE(DebugDisplay::lbl->text().find("short"), std::string::npos);
    const AnimsPath& p = SM::AnimsPaths.at(0);
    ASSERT_EQ(p.PathNodePoses.size(), 3u);
    // Missing nodes take the character's own position and missing turns become 0, while values
    // that were there stay. The single turn {10} grows to three, with 10 still first and 0 last.
    EXPECT_TRUE(test::VecNear(p.PathNodePoses[2], SM::AnimsControllers[0]->transform()->position()));
    ASSERT_EQ(p.RotsY.size(), 3u);
    EXPECT_FLOAT_EQ(p.RotsY[0], 10.0f);
    EXPECT_FLOAT_EQ(p.RotsY[2], 0.0f);
}

TEST_F(SceneRebuildTest, FailedSaveKeepsTheOldFileAndSaysSoInRed) {
    StartEditor();
    SM::SaveSceneAndAnims();
    const auto before = engine::Files::ReadAll(ScenePath("Scene_00"));
    // Without this check two failed reads would compare equal at the end and the test would pass
    // with no file at all.
    ASSERT_TRUE(before);
    // A full disk halfway through the scene's file.
    engine::Files::InjectWriteFault("Scene_00.sc2", ENOSPC);
    // Deleting a character makes the new content differ from the old, so an unchanged file can
    // only mean that the failed save did not replace it.
    SM::DelCharByUser();
    SM::SaveSceneAndAnims();
    // The fault is static and would also hit later writes to this file name, so it is lifted as
    // soon as the save has failed.
    engine::Files::ClearWriteFault();
    EXPECT_TRUE(MessageIsRed());
    EXPECT_NE(DebugDisplay::lbl->text(), "scene Scene_00 saved");
    EXPECT_EQ(engine::Files::ReadAll(ScenePath("Scene_00")), before);
}

TEST_F(SceneRebuildTest, NewSceneRecordsItsOwnLandName) {
    StartEditor();
    scene.scenesBrowser->SceneFileInput->SetValue("Castle");
    // No scene called Castle exists, so SetSceneFile, unlike the Open helper, leads ProcessScene
    // to start a new scene.
    scene.scenesBrowser->SetSceneFile();
    scene.scenesBrowser->ProcessScene();
    EXPECT_EQ(SM::SceneName, "Castle");
    EXPECT_EQ(SM::landName, "Castle_land");
    EXPECT_EQ(SM::ValidCharsCount, 1);
    SM::SaveSceneAndAnims();
    // Parsing the file checks what was written, not what SM still holds in memory.
    SceneReadResult r = ParseSceneFile(*engine::Files::ReadAll(ScenePath("Castle")), SceneFormat::sc2);
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->landName, "Castle_land");
}


// The whole document saved and opened again is the same document, field by field: a scene using
// every feature (every field distinct), its clips and its land, and the sample scenes.
TEST_F(SceneRebuildTest, EveryFieldOfTheDocumentSurvivesASaveAndAnOpen) {
    StartEditor();
    SM::SaveSceneAndAnims();
    SceneData s;
    s.landName = "Hills";
    s.freePropObject = 2;
    s.freePropPosition = {1.5f, 3.0f, -2.25f};
    s.freePropTurn = 35.0f;  // degrees: comes back through a rotation, within float error
    // Right and left get different values in each pair, such as props 2 and 3 or scales 8 and 12,
    // so a swap of the sides shows up.
    const std::vector<std::array<uint8_t, 10>> looks = {
        // type, skin, limbs, right prop, left prop, right scale, left scale, right offset, left offset, hat
        {15, 3, 4, 2, 3, 8, 12, 2, 1, 1},
        {15, 5, 6, 4, 5, 11, 9, 0, 3, 2},
    };
    for (size_t i = 0; i < looks.size(); ++i) {
        const auto& l = looks[i];
        SceneCharRecord c;
        c.persType = l[0];
        c.skinIndex = l[1];
        c.limbShape = l[2];
        c.rightProp = l[3];
        c.leftProp = l[4];
        c.rightPropScale = l[5];
        c.leftPropScale = l[6];
        c.rightPropOffset = l[7];
        c.leftPropOffset = l[8];
        c.hat = l[9];
        c.hatScale = 1.2f + 0.1f * static_cast<float>(i);
        c.hatHeight = 0.05f * static_cast<float>(i + 1);
        // The index in the names gives the two characters four separate clip files: first0,
        // second0, first1 and second1.
        const std::string k = std::to_string(i);
        c.queue = {{"first" + k, static_cast<uint8_t>(2 + i), static_cast<uint8_t>(9 + i), false, 0},
                   {"second" + k, 3, 5, true, 0}};
        c.pathNodes = {{0.5f + static_cast<float>(i), 3, 1}, {2, 3, 2.5f}, {3, 3, 4}, {4.5f, 3, 5}};
        c.pathTurns = {10.0f * static_cast<float>(i + 1), 20.0f};
        s.characters.push_back(c);
    }
    CameraKey cam;
    cam.frame = 12;
    cam.pose = {{1, 4, -6}, {0, 3, 1}, 5.0f, 40.0f};
    cam.ease = 9;
    cam.follow = 1;
    s.cameraKeys = {cam};
    // The second key reuses the first one's pose and ease but has a cut and no follow, so a set
    // and an empty follow are both written and read.
    cam.frame = 40;
    cam.cut = true;
    cam.follow.reset();
    s.cameraKeys.push_back(cam);
    WriteScene("every", s);
    // Clips of distinct frames and a land with a brick of its own.
    for (const auto& c : s.characters)
        for (const auto& e : c.queue) {
            std::vector<BoneRots> rots(3);
            std::vector<engine::Vec3> pos(3);
            for (size_t f = 0; f < rots.size(); ++f) {
                // Frame and bone both enter the first angle: frame 2, bone 3 gives 2 * 7 + 3 = 17.
                // The second is three times the length of the name, 18 for first0 and 21 for
                // second0.
                for (size_t b = 0; b < rots[f].size(); ++b)
                    rots[f][b] = engine::QuatFromEuler(engine::Vec3(static_cast<float>(f * 7 + b), static_cast<float>(e.clipName.size() * 3), 0));
                pos[f] = engine::Vec3(0.1f * static_cast<float>(f), 1.0f, static_cast<float>(e.clipName.size()));
            }
            ASSERT_TRUE(engine::Files::WriteAll(dataDir + "/Anims/" + e.clipName + ".a03", WriteA03(rots, pos)));
        }
    {
        Chunk* land = Chunk::LandChunk();
        // The start-up land lends its size and bricks. Only this copy is changed, so the new brick
        // can reach the editor only by opening Hills.chn.
        std::vector<uint8_t> map = land->map;
        map[5] = 9;
        ASSERT_TRUE(engine::Files::WriteAll(dataDir + "/Chunks/Hills.chn", SerializeChunkFile(land->width, land->height, map)));
    }
    // The clips as read back (their angles go through rotations, so within float error), the land
    // byte for byte.
    const auto clips = [&] {
        std::vector<ClipFrames> all;
        for (const auto& c : s.characters)
            for (const auto& e : c.queue) {
                ClipFrames f;
                EXPECT_TRUE(ParseA03(*engine::Files::ReadAll(dataDir + "/Anims/" + e.clipName + ".a03"), f));
                all.push_back(std::move(f));
            }
        return all;
    };
    const auto sameClips = [](const std::vector<ClipFrames>& a, const std::vector<ClipFrames>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].rots.size() != b[i].rots.size()) return false;
            // The count of rots also indexes positions, so both arrays of a clip must have the
            // same length.
            for (size_t f = 0; f < a[i].rots.size(); ++f) {
                if (!test::VecNear(a[i].positions[f], b[i].positions[f], 1e-6f)) return false;
                for (size_t k = 0; k < a[i].rots[f].size(); ++k)
                    if (!test::QuatNear(a[i].rots[f][k], b[i].rots[f][k], 1e-4f)) return false;
            }
        }
        return true;
    };
    // The reference is read back from the files instead of taken from the generated frames, so the
    // precision lost by one write and read is already in it.
    const auto clipsBefore = clips();
    const auto landBefore = engine::Files::ReadAll(dataDir + "/Chunks/Hills.chn");
    // Takes the scene by value, checks the turn within 1e-3 and then puts in the exact one. The
    // rest can then be compared as one JSON text, where the smallest float difference would count.
    const auto gathered = [&](SceneData g) {
        EXPECT_NEAR(g.freePropTurn, s.freePropTurn, 1e-3f);
        g.freePropTurn = s.freePropTurn;
        return SceneDataToJson(g);
    };

    Restart();
    Open("every");
    ASSERT_EQ(SM::SceneName, "every");
    EXPECT_EQ(gathered(GatherCurrentScene()), SceneDataToJson(s));
    // Every clip and the land changed and saved: the files are written again, byte for byte.
    for (int i = 0; i < Anims::Count(); ++i) Anims::At(i)->IsSaved = false;
    Chunk::LandChunk()->isSaved = false;
    // The flags above mark single files; this marks the document itself, so that the Unsaved check
    // after the save has something to prove.
    EditorDocument::Changed(DocChange::Scene);
    SM::SaveSceneAndAnims();
    ASSERT_FALSE(EditorDocument::Unsaved());
    EXPECT_TRUE(sameClips(clips(), clipsBefore));
    EXPECT_EQ(engine::Files::ReadAll(dataDir + "/Chunks/Hills.chn"), landBefore);
    const auto saved = ParseSceneFile(*engine::Files::ReadAll(ScenePath("every")), SceneFormat::sc2);
    ASSERT_TRUE(saved.data);
    EXPECT_EQ(gathered(*saved.data), SceneDataToJson(s));

    for (const char* sample : {"example86.sc2", "v1_two_chars.sc2", "nine_entries.sc2"}) {
        SCOPED_TRACE(sample);
        CopyFixture(sample, "sample");
        Restart();
        Open("sample");
        // The two opens are compared with each other, not with the sample, since opening may
        // change the data: nine_entries arrives with seven queue entries, and that form must then
        // stay the same.
        const std::string opened = SceneDataToJson(GatherCurrentScene());
        EditorDocument::Changed(DocChange::Scene);
        SM::SaveSceneAndAnims();
        Restart();
        Open("sample");
        EXPECT_EQ(SceneDataToJson(GatherCurrentScene()), opened);
    }
}

}  // namespace
}  // namespace zendra
