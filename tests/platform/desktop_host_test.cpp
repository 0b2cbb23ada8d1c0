// The desktop host: storage folder at start, opening addresses without a shell, sharing.

#include "TestSupport.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "platform/DesktopHost.h"

#include "engine/Resources.h"

namespace zendra::test {
namespace {

using platform::DesktopHost;

class DesktopHostTest : public ZendraTest {
protected:
    DesktopHost Host() {
        return DesktopHost([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    std::vector<std::vector<std::string>> launched;
};

TEST_F(DesktopHostTest, InstallAnswersTheStorageFolderAtOnce) {
    EXPECT_EQ(SM::EnvStoreDir, "c:");
    DesktopHost::Install();
    EXPECT_EQ(SM::EnvStoreDir, engine::Files::StorageDir());
    EXPECT_NE(engine::Host::current, nullptr);
    DesktopHost::Uninstall();
    EXPECT_EQ(engine::Host::current, nullptr);
}

TEST_F(DesktopHostTest, OnlyWebAndMailAddressesAreOpenedAsOneArgument) {
    struct Case {
        const char* name;
        const char* url;
        bool opened;
    } cases[] = {
        {"https page", "https://example.org/helpMain.html", true},
        {"http page", "HTTP://example.org/a b;$(rm -rf x)", true},
        {"mail draft", "mailto:?subject=x", true},
        {"local file", "file:///etc/passwd", false},
        {"option of xdg-open", "--help", false},
        {"program by scheme", "javascript:alert(1)", false},
        {"line break", "https://example.org/\nfile:///x", false},
    };
    const std::string help = "file://" + engine::Resources::Root() + "/help/";
    const std::string helpPage = help + "helpMain.html", outside = help + "../../etc/passwd.html",
                      helpText = help + "notes.txt";
    const Case local[] = {{"shipped help page", helpPage.c_str(), true},
                          {"outside the help folder", outside.c_str(), false},
                          {"help folder, not a page", helpText.c_str(), false}};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(local), std::end(local));
    for (const Case& c : all) {
        launched.clear();
        DesktopHost host = Host();
        EXPECT_EQ(host.OpenUrl(c.url), c.opened) << c.name;
        if (c.opened) {
            ASSERT_EQ(launched.size(), 1u) << c.name;
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url})) << c.name;
        } else {
            EXPECT_TRUE(launched.empty()) << c.name;
        }
    }
}

TEST_F(DesktopHostTest, ShareOpensAMailDraftNamingThePicture) {
    DesktopHost host = Host();
    host.ShareText("Look & see", "My movie?", "/p/Scene_fr_01.jpg");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1], "mailto:?subject=Look%20%26%20see&body=My%20movie%3F%0A%0A%2Fp%2FScene_fr_01.jpg");
}

TEST_F(DesktopHostTest, AMissingProgramIsReportedAsNotStarted) {
    EXPECT_FALSE(DesktopHost::SpawnDetached({"zendra-no-such-program-here"}));
    EXPECT_TRUE(DesktopHost::SpawnDetached({"true"}));
}

}  // namespace
}  // namespace zendra::test
