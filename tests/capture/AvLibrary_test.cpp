#include "capture/AvLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace capture {
namespace {

TEST(AvLibraryTest, TheLibrariesOfTheHeadersOpenWithEveryFunction) {
    std::string error;
    ASSERT_NE(Av(error), nullptr) << error;
    EXPECT_EQ(AvError(AVERROR(ENOENT)), "No such file or directory");
}

TEST(AvLibraryTest, AMissingLibraryOrFunctionIsNamed) {
    struct Case {
        int replaced;        // which of the four names is swapped
        const char* with;    // for this file name
        const char* wanted;  // in the message
    };
    const Case cases[] = {
        {0, "libzendra-absent.so.1", "cannot load libzendra-absent.so.1"},
        {3, "libzendra-absent.so.1", "cannot load libzendra-absent.so.1"},
        // A library that is there but is no libav: the first function looked up in it is missing.
        {1, "libz.so.1", "cannot load libz.so.1: it lacks swr_alloc_set_opts2"},
    };
    for (const Case& c : cases) {
        const char* names[AvLibrary::kLibraries];
        for (int i = 0; i < AvLibrary::kLibraries; ++i) names[i] = AvLibrary::kNames[i];
        names[c.replaced] = c.with;
        std::string error;
        EXPECT_FALSE(OpenAvLibrary(names, error).has_value()) << c.with;
        EXPECT_NE(error.find(c.wanted), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace capture
