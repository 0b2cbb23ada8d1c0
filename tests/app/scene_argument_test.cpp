// The editor's file argument (a double click on a scene file) picks the data folder that holds
// the scene, or is refused with a reason.
#include <gtest/gtest.h>

#include "app/SceneArgument.h"
#include "engine/Files.h"
#include "TestSupport.h"

namespace {

using zendra::app::ResolveSceneArgument;

// A small data folder is built on disk for each test, and ResolveSceneArgument is given paths into
// it. The result is either a scene name with its data folder, or nothing and a reason in `why`. An
// empty second argument means that no data folder was asked for; otherwise it must be the one that
// holds the scene.
class SceneArgumentTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        root = zendra::test::MakeTempDir("scene_arg");
        engine::Files::CreateDirectory(root + "/work/Scenes");
        // One letter is enough content: these tests turn on where the file lies and what it is
        // called.
        engine::Files::WriteText(root + "/work/Scenes/Walk.sc2", "x");
        engine::Files::WriteText(root + "/work/Walk.sc2", "x");
        engine::Files::WriteText(root + "/work/Scenes/notes.txt", "x");
    }
    std::string root;
};

TEST_F(SceneArgumentTest, TheFolderAboveScenesIsTheDataFolder) {
    std::string why;
    // The detour through ".." must not show in the returned folder.
    auto got = ResolveSceneArgument(root + "/work/Scenes/../Scenes/Walk.sc2", "", why);
    ASSERT_TRUE(got) << why;
    EXPECT_EQ(got->sceneName, "Walk");
    EXPECT_EQ(got->dataDir, root + "/work");
    // A trailing slash on the requested folder still counts as the same folder.
    auto same = ResolveSceneArgument(root + "/work/Scenes/Walk.sc2", root + "/work/", why);
    ASSERT_TRUE(same) << why;
}

TEST_F(SceneArgumentTest, OtherFilesAreRefusedWithAReason) {
    struct Row {
        const char* name;
        std::string path;
        std::string dataDir;
        const char* reason;
    };
    // Each row breaks one condition. In the last, the requested folder is the parent of work, so
    // merely containing the scene somewhere below is not enough.
    const Row rows[] = {
        {"missing", root + "/work/Scenes/Run.sc2", "", "does not exist"},
        {"not a scene", root + "/work/Scenes/notes.txt", "", "not a scene file"},
        {"outside Scenes", root + "/work/Walk.sc2", "", "not in a data folder's Scenes"},
        {"another data folder", root + "/work/Scenes/Walk.sc2", root, "not in the data folder"},
    };
    for (const Row& row : rows) {
        // A fresh string for each row, so a reason left by an earlier row cannot satisfy the
        // search.
        std::string why;
        EXPECT_FALSE(ResolveSceneArgument(row.path, row.dataDir, why)) << row.name;
        EXPECT_NE(why.find(row.reason), std::string::npos) << row.name << ": " << why;
    }
}

}  // namespace
