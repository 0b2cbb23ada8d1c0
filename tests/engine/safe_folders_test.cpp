// Writes below the data and storage folders never follow a symbolic link out of them, temporary
// names tell their writer apart across machines and pid namespaces, leftovers go only when their
// writer is provably gone, and a folder is replaced only by a complete one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "engine/Files.h"
#include "engine/TempName.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SafeFoldersTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        outside = zendra::test::MakeTempDir("outside");
        Put(outside + "/victim.png", "theirs");
    }
    void TearDown() override {
        fs::remove_all(outside);
        ZendraTest::TearDown();
    }
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sets the entry's change time `seconds` into the past.
    static void Age(const std::string& path, long seconds) {
        const timespec t[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << path;
    }
    std::string outside;
};

TEST_F(SafeFoldersTest, NoWriteFollowsALinkOutOfTheDataOrStorageFolder) {
    const std::string shots = storageDir + "/ZendraShots";
    fs::create_directories(shots);
    fs::create_symlink(outside, shots + "/Scene_00_imgs");
    fs::create_symlink(outside, dataDir + "/Anims");
    std::string error;
    EXPECT_FALSE(Files::WriteText(shots + "/Scene_00_imgs/victim.png", "ours", &error));
    EXPECT_NE(error.find("Scene_00_imgs is a symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(Files::CreateDirectory(dataDir + "/Anims/deeper", &error));
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(Files::Delete(dataDir + "/Anims/victim.png"));
    EXPECT_FALSE(Files::Move(dataDir + "/Anims/victim.png", dataDir + "/taken.png"));
    EXPECT_FALSE(Files::Copy(outside + "/victim.png", dataDir + "/Anims/copy.png", &error));
    EXPECT_EQ(Text(outside + "/victim.png"), "theirs");
    EXPECT_EQ(fs::directory_iterator(outside)->path().filename(), "victim.png");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    // ".." below a root leads out of it as surely as a link.
    EXPECT_FALSE(Files::WriteText(dataDir + "/../escaped.txt", "x", &error));

    // A link in the place of the file itself is replaced by the file; its target stays.
    fs::create_symlink(outside + "/victim.png", shots + "/Scene_00.avi");
    ASSERT_TRUE(Files::WriteText(shots + "/Scene_00.avi", "movie", &error)) << error;
    EXPECT_FALSE(fs::is_symlink(shots + "/Scene_00.avi"));
    EXPECT_EQ(Text(outside + "/victim.png"), "theirs");
    // A folder the user named outside both is written as named.
    fs::create_symlink(outside, outside + "/self");
    EXPECT_TRUE(Files::WriteText(outside + "/self/named.txt", "y", &error)) << error;
}

TEST_F(SafeFoldersTest, TemporaryNamesCarryTheirWriter) {
    const std::string a = TempName::For("Scene_00.sc2"), b = TempName::For("Scene_00.sc2");
    EXPECT_NE(a, b);
    const auto w = TempName::WriterOf(a);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pid, static_cast<long>(::getpid()));
    EXPECT_EQ(w->host, TempName::Self().host);
    EXPECT_EQ(w->boot, TempName::Self().boot);
    EXPECT_EQ(w->pidns, TempName::Self().pidns);
    EXPECT_EQ(w->token.size(), 16u);
    EXPECT_TRUE(Files::IsTempName(a));
    for (const char* plain : {"Scene_00.sc2", "a.tmp12x", "a.tmp-", "x.tmp-h-b-1-2-zz"}) EXPECT_FALSE(Files::IsTempName(plain)) << plain;
}

TEST_F(SafeFoldersTest, OnlyLeftoversOfWritersProvablyGoneAreRemoved) {
    const TempWriter& me = TempName::Self();
    auto name = [](const std::string& host, const std::string& boot, const std::string& ns, long pid,
                   const std::string& token) {
        return "Scene_00.sc2.tmp-" + host + "-" + boot + "-" + ns + "-" + std::to_string(pid) + "-" + token + "0";
    };
    const long dead = 4194305;  // past the kernel's largest pid
    const std::string otherToken = me.token == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef";
    struct Case {
        const char* what;
        std::string name;
        long ageSeconds;
        bool removed;
    } cases[] = {
        {"this machine, a process that ended", name(me.host, me.boot, me.pidns, dead, me.token), 0, true},
        {"this machine, a process that runs", name(me.host, me.boot, me.pidns, ::getppid(), me.token), 0, false},
        {"our pid under an earlier process's token", name(me.host, me.boot, me.pidns, ::getpid(), otherToken), 0, true},
        {"our own", name(me.host, me.boot, me.pidns, ::getpid(), me.token), 0, false},
        {"another host", name("elsewhere", me.boot, me.pidns, dead, me.token), 0, false},
        {"another boot", name(me.host, "feedface", me.pidns, dead, me.token), 0, false},
        {"another pid namespace", name(me.host, me.boot, "1", dead, me.token), 0, false},
        {"another host, untouched for two days", name("elsewhere", me.boot, me.pidns, 7, me.token), 2 * 86400, true},
        {"another host, untouched for half a day", name("elsewhere", me.boot, me.pidns, 8, me.token), 43200, false},
        {"an old-style name, fresh", "Good.avi.tmp999999999_0", 0, false},
        {"an old-style name, two days old", "Old.avi.tmp999999999_0", 2 * 86400, true},
        {"a file of the user's, two days old", "Scene_00.sc2", 2 * 86400, false},
    };
    const std::string dir = dataDir + "/Scenes";
    fs::create_directories(dir);
    for (const Case& c : cases) {
        Put(dir + "/" + c.name, "x");
        Age(dir + "/" + c.name, c.ageSeconds);
    }
    // A staging folder of a writer that ended goes with what it holds, a link in it as a link.
    const std::string staging = dir + "/." + name(me.host, me.boot, me.pidns, dead, otherToken);
    fs::create_directories(staging + "/clips");
    Put(staging + "/clips/walk.a03", "clip");
    fs::create_symlink(outside, staging + "/link");
    int expected = 1;
    for (const Case& c : cases) expected += c.removed;
    EXPECT_EQ(Files::RemoveStaleTempFiles(dir), expected);
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir + "/" + c.name), c.removed) << c.what;
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_EQ(Text(outside + "/victim.png"), "theirs");
}

TEST_F(SafeFoldersTest, AFolderIsReplacedOnlyByACompleteOne) {
    const std::string shots = storageDir + "/ZendraShots", frames = shots + "/S_frames";
    fs::create_directories(frames);
    Put(frames + "/S_0001.png", "old 1");
    Put(frames + "/S_0002.png", "old 2");
    Put(frames + "/notes.txt", "mine");
    auto keep = [](const std::string& f) { return f.rfind("S_0", 0) != 0; };
    std::string error;

    // Given up halfway: the earlier folder is as it was and nothing is left beside it.
    std::string staging = Files::MakeStagingFolder(frames, &error);
    ASSERT_FALSE(staging.empty()) << error;
    Put(staging + "/S_0001.png", "new 1");
    Files::DropFolder(staging);
    EXPECT_EQ(Text(frames + "/S_0002.png"), "old 2");
    EXPECT_EQ(Files::List(shots).size(), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);

    // Complete: the new one takes the place, the user's file comes along, the old frames go.
    staging = Files::MakeStagingFolder(frames, &error);
    Put(staging + "/S_0001.png", "new 1");
    ASSERT_TRUE(Files::ReplaceFolder(staging, frames, keep, &error)) << error;
    EXPECT_EQ(Text(frames + "/S_0001.png"), "new 1");
    EXPECT_FALSE(fs::exists(frames + "/S_0002.png"));
    EXPECT_EQ(Text(frames + "/notes.txt"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);

    // A link in the folder's place is replaced by a real folder; what it points to stays.
    fs::remove_all(frames);
    fs::create_symlink(outside, frames);
    staging = Files::MakeStagingFolder(frames, &error);
    Put(staging + "/S_0001.png", "new 1");
    ASSERT_TRUE(Files::ReplaceFolder(staging, frames, keep, &error)) << error;
    EXPECT_FALSE(fs::is_symlink(frames));
    EXPECT_EQ(Text(frames + "/S_0001.png"), "new 1");
    EXPECT_EQ(Text(outside + "/victim.png"), "theirs");
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);
}

}  // namespace
