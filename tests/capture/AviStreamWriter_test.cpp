#include "capture/AviStreamWriter.h"

#include <gtest/gtest.h>

#include "AviTestSupport.h"

using capture::AviStreamWriter;

namespace {

// The result is only a view, so the string must outlive the call; a temporary made from a literal
// lasts until the end of the full expression.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

size_t EntriesIn(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(AviStreamWriter, CommitReplacesTheFileWithEverythingWritten) {
    const std::string dir = avitest::ScratchDir("stream_commit");
    const std::string path = dir + "/movie.avi";
    std::ofstream(path) << "old movie";

    AviStreamWriter w;
    ASSERT_TRUE(w.Open(path));
    // Its 3145728 bytes follow a buffered "head", which must reach the file first for the order to
    // hold.
    const std::string big(3 << 20, 'x');  // larger than the writer's buffer: written straight through
    EXPECT_TRUE(w.Write(Bytes("head")));
    EXPECT_TRUE(w.Write(Bytes(big)));
    EXPECT_TRUE(w.Write(Bytes("tail")));
    EXPECT_EQ(avitest::Slurp(path), "old movie") << "nothing replaced before the commit";
    ASSERT_TRUE(w.Commit()) << w.Error();
    EXPECT_EQ(avitest::Slurp(path), "head" + big + "tail");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(AviStreamWriter, AbandonedWriteKeepsTheEarlierFile) {
    const std::string dir = avitest::ScratchDir("stream_abort");
    const std::string path = dir + "/movie.avi";
    std::ofstream(path) << "old movie";
    {
        AviStreamWriter w;
        ASSERT_TRUE(w.Open(path));
        EXPECT_TRUE(w.Write(Bytes("half a movie")));
        EXPECT_EQ(EntriesIn(dir), 2u);
    }  // destroyed without a commit, as when the emission fails
    EXPECT_EQ(avitest::Slurp(path), "old movie");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(AviStreamWriter, UnwritableTargetIsReported) {
    const std::string dir = avitest::ScratchDir("stream_fail");
    AviStreamWriter w;
    EXPECT_FALSE(w.Open(dir + "/missing/movie.avi"));
    EXPECT_NE(w.Error().find("cannot write"), std::string::npos) << w.Error();
    EXPECT_FALSE(w.Write(Bytes("x")));
    EXPECT_FALSE(w.Commit());
}
