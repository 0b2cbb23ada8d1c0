// The generator run as the build runs it: twice into fresh folders (the bytes must match), and
// against a hand-written catalogue that disagrees with what it makes (it must fail loudly).

#include "ResourceFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace fs = std::filesystem;

namespace {

const std::string kGenerator = std::string(ZENDRA_TEST_BINARY_DIR) + "/tools/assetgen/zendra_assetgen";
const std::string kSources = std::string(ZENDRA_TEST_SOURCE_DIR) + "/resources";

// Runs the generator without a shell; returns its exit code, its stderr in `errors`.
int RunGenerator(const std::string& src, const std::string& out, std::string* errors = nullptr) {
    // The error file lies beside the output folder, not in it, so a snapshot of the output doesn't
    // pick it up.
    const fs::path errFile = fs::path(out).string() + ".stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        FILE* f = std::freopen(errFile.c_str(), "w", stderr);
        (void)f;
        execl(kGenerator.c_str(), kGenerator.c_str(), src.c_str(), out.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child without running the test program's
        // exit handlers, and 127 differs from the codes the tests expect.
        _exit(127);
    }
    int status = 0;
    // The wait also ensures that the child has finished writing its error file before it is read.
    waitpid(pid, &status, 0);
    if (errors) *errors = restest::ReadText(errFile);
    // A generator ended by a signal gives -1, so a crash can't be mistaken for one of the expected
    // exit codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::vector<uint8_t>> Snapshot(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] = restest::ReadBytes(e.path());
    return files;
}

class AssetgenRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate processes
        // out of each other's folders.
        dir = fs::temp_directory_path() / ("zendra_assetgen_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AssetgenRun, TwoRunsWriteTheSameBytes) {
    ASSERT_EQ(RunGenerator(kSources, (dir / "a").string()), 0);
    ASSERT_EQ(RunGenerator(kSources, (dir / "b").string()), 0);
    const auto a = Snapshot(dir / "a");
    const auto b = Snapshot(dir / "b");
    // Without a lower bound, two runs that wrote nothing would count as equal.
    ASSERT_GT(a.size(), 100u);
    // With equal counts, finding each name of the first run in the second proves that the sets of
    // names are the same.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
}

// Compared in one direction: each freshly made file must be in the build's folder with the same
// bytes, while further files there don't matter.
TEST_F(AssetgenRun, MatchesTheBuildsResourceFolder) {
    ASSERT_EQ(RunGenerator(kSources, (dir / "a").string()), 0);
    const auto fresh = Snapshot(dir / "a");
    for (const auto& [name, bytes] : fresh) {
        const fs::path built = fs::path(restest::ResourcesDir()) / name;
        ASSERT_TRUE(fs::exists(built)) << name;
        EXPECT_TRUE(restest::ReadBytes(built) == bytes) << name;
    }
}

TEST_F(AssetgenRun, HandWrittenTextsAreCopiedUnchanged) {
    ASSERT_EQ(RunGenerator(kSources, (dir / "a").string()), 0);
    for (const auto& e : fs::recursive_directory_iterator(kSources)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), kSources);
        // A file missing from the output reads as empty, so it fails against any source that has
        // content.
        EXPECT_EQ(restest::ReadBytes(dir / "a" / rel), restest::ReadBytes(e.path())) << rel;
    }
}

TEST_F(AssetgenRun, CatalogueNamingAMissingItemFailsTheRun) {
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    // Each row changes one text and names the part of the error message that must point to it. The
    // line breaks around "mug" make the match a whole line rather than part of a longer name.
    const Case cases[] = {
        {"prop renamed", "PropsDescriptions.txt", "\nmug\n", "\ncup\n", "PropsDescriptions record 7"},
        {"hat line dropped", "CapsDescriptions.txt", "cowboy hat\n", "", "CapsDescriptions"},
        {"type mesh renamed", "CharsDescripts.txt", "cat_tail", "kat_tail", "CharsDescripts type 2"},
        {"phrase count wrong", "shortPhrases.txt", "8\n", "9\n", "shortPhrases"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path src = dir / "src";
        // A fresh copy for each row, so that a single edit is present at a time.
        fs::remove_all(src);
        fs::copy(kSources, src, fs::copy_options::recursive);
        std::string text = restest::ReadText(src / c.file);
        const size_t at = text.find(c.from);
        // If the sources no longer hold the wording, the row would run on an unedited catalogue,
        // so the test stops here.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the generator starts.
        std::ofstream(src / c.file, std::ios::binary | std::ios::trunc) << text;
        std::string errors;
        EXPECT_EQ(RunGenerator(src.string(), (dir / "out").string(), &errors), 1);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        fs::remove_all(dir / "out");
    }
}

TEST_F(AssetgenRun, BadArgumentsAreRefused) {
    // A source folder that doesn't exist ends with 2, which sets it apart from the 1 of a
    // catalogue that disagrees.
    EXPECT_EQ(RunGenerator((dir / "no_such_folder").string(), (dir / "out").string()), 2);
}

}  // namespace
