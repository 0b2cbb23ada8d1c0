// The desktop host: storage folder at start, opening addresses without a shell, sharing.

#include "TestSupport.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "platform/DesktopHost.h"

#include "engine/Resources.h"

namespace zendra::test {
namespace {

using platform::DesktopHost;
using platform::FileChooser;

// Exercises the desktop host with its outside effects replaced: a launcher that records argument
// lists, a clipboard function that stores the text, and choosers that return prepared results.
// Requests go in through the host's methods, and picked files come back as messages that the test
// polls from the host, the way the program would receive them. The last tests start real programs
// to check how output and failed starts are reported. Host::current and the clipboard hook are
// static, so the tests that set them also clear them.
class DesktopHostTest : public ZendraTest {
protected:
    DesktopHost Host() {
        // Records the argument list and reports a successful start without running anything. The
        // lambda holds the fixture's pointer, so a host made here must not outlive the test.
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
    // The folder is there as soon as Install returns, with no message to poll for, and replaces
    // the starting value "c:".
    EXPECT_EQ(SM::EnvStoreDir, engine::Files::StorageDir());
    EXPECT_NE(engine::Host::current, nullptr);
    DesktopHost::Uninstall();
    EXPECT_EQ(engine::Host::current, nullptr);
}

TEST_F(DesktopHostTest, OnlyWebAndMailAddressesAreOpenedAsOneArgument) {
    // Each row gives an address and whether it may be opened. The upper-case HTTP row shows that
    // the scheme is matched regardless of case, and its spaces and shell characters must arrive
    // unchanged within one argument. The line break row is refused although it starts with https.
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
    // These addresses depend on the resource folder at run time. The strings must stay alive
    // through the loop, because the table rows hold just their c_str() pointers.
    const std::string help = "file://" + engine::Resources::Root() + "/help/";
    // The outside address starts with the help folder and ends in .html, so comparing the
    // beginning and the ending alone would let it through; the ".." parts have to count as well.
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
            // The address is one element of the list, so no shell gets to split or expand it.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url})) << c.name;
        } else {
            EXPECT_TRUE(launched.empty()) << c.name;
        }
    }
}

TEST_F(DesktopHostTest, ShareCopiesThePicturePathAndOpensItsFolderOnlyOnceThereIsOne) {
    std::string clip;
    DesktopHost::clipboard = [&clip](const std::string& t) {
        clip = t;
        return true;
    };
    DesktopHost host = Host();
    // "c:" is what the storage folder holds before it is set, not a picture, so neither the
    // clipboard nor the launcher may be touched.
    host.ShareText("Look", "My movie", "c:");  // before any screenshot
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(clip, "");
    const std::string shot = storageDir + "/ZendraShots/Scene_00.png";
    // Creates a real file, so the second call shares a path that exists. The launcher is then
    // given the file's folder, while the clipboard gets the full path.
    ASSERT_TRUE(engine::Files::CreateDirectory(storageDir + "/ZendraShots"));
    ASSERT_TRUE(engine::Files::WriteText(shot, "png"));
    host.ShareText("Look", "My movie", shot);
    EXPECT_EQ(clip, shot);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", storageDir + "/ZendraShots"}));
    // The hook refers to the local variable clip and has to be cleared before that goes out of
    // scope.
    DesktopHost::clipboard = nullptr;
}

TEST_F(DesktopHostTest, PickerAnswersThroughTheInboxAndSaysWhenThereIsNoChooser) {
    FileChooser::Result next;
    // Captures next by reference, so assigning a new result changes what the following request
    // returns.
    auto chooser = [&next](const std::string&) { return next; };
    // Runs the job at once on the calling thread, so an answer is already waiting when the request
    // returns and the test can poll without delay.
    auto inline_ = [](std::function<void()> job) { job(); };
    DesktopHost host([](const std::vector<std::string>&) { return true; }, chooser, inline_);
    engine::HostMessage m;
    next = {FileChooser::Outcome::Picked, "/home/u/a.png", "zenity"};
    host.LoadImageFromGallery("AndroidLink", "onActivityResult");
    ASSERT_TRUE(host.PollMessage(m));
    EXPECT_EQ(m.receiver, "AndroidLink");
    EXPECT_EQ(m.method, "onActivityResult");
    EXPECT_EQ(m.argument, "/home/u/a.png");
    next = {FileChooser::Outcome::Cancelled, "", "zenity"};
    host.LoadImageFromGallery("AndroidLink", "onActivityResult");
    EXPECT_FALSE(host.PollMessage(m));  // cancel: no answer
    next = {FileChooser::Outcome::Unavailable, "", ""};
    host.LoadImageFromGallery("AndroidLink", "onActivityResult");
    ASSERT_TRUE(host.PollMessage(m));
    // With no chooser at hand the answer goes to another method than the one asked for, and the
    // empty argument stands for the picture field.
    EXPECT_EQ(m.method, DesktopHost::PathFieldMethod);
    EXPECT_EQ(m.argument, "");
}

TEST_F(DesktopHostTest, ASoundFileIsPickedByItsOwnChooserAndItsPathFieldSaysSo) {
    auto inline_ = [](std::function<void()> job) { job(); };
    DesktopHost host([](const std::vector<std::string>&) { return true; }, nullptr, inline_);
    std::string asked;
    FileChooser::Result next{FileChooser::Outcome::Picked, "/home/u/song.ogg", "portal"};
    // The first argument is the picture chooser, the second the one for sounds; leaving the first
    // null shows that the sound request does not depend on it.
    host.SetChoosers(nullptr, [&](const std::string& title) {
        asked = title;
        return next;
    });
    engine::HostMessage m;
    ASSERT_TRUE(host.LoadSoundFile("AndroidLink", "onSoundPicked"));
    ASSERT_TRUE(host.PollMessage(m));
    EXPECT_EQ(asked, "Choose a sound file");
    EXPECT_EQ(m.method, "onSoundPicked");
    EXPECT_EQ(m.argument, "/home/u/song.ogg");
    next = {FileChooser::Outcome::Unavailable, "", ""};
    host.LoadSoundFile("AndroidLink", "onSoundPicked");
    ASSERT_TRUE(host.PollMessage(m));
    EXPECT_EQ(m.method, DesktopHost::PathFieldMethod);
    // A sound request names its field here, which tells it apart from the empty argument of a
    // picture request.
    EXPECT_EQ(m.argument, DesktopHost::SoundPathField);
    EXPECT_EQ(FileChooser::Sounds().globs.front(), "*.wav");
}

TEST(FileChooserUris, OnlyLocalFilesBecomePaths) {
    EXPECT_EQ(FileChooser::PathFromFileUri("file:///home/u/My%20Pictures/a.png"), "/home/u/My Pictures/a.png");
    EXPECT_EQ(FileChooser::PathFromFileUri("file://otherhost/a.png"), "");
    EXPECT_EQ(FileChooser::PathFromFileUri("https://example.org/a.png"), "");
    // A decoded %00 would end a C string early and turn the path into "/a", so such an address
    // gives an empty result like the other refused ones.
    EXPECT_EQ(FileChooser::PathFromFileUri("file:///a%00b.png"), "");
}

TEST(FileChooserPrograms, OutputOfAProgramIsCollected) {
    std::string out;
    // Starts at -1 so that the 0 below must have been written by the call.
    int code = -1;
    ASSERT_TRUE(FileChooser::RunForOutput({"echo", "/tmp/x y.png"}, out, code));
    EXPECT_EQ(code, 0);
    // The output is handed over unchanged, including the line end that echo adds, so whoever uses
    // it as a path has to strip that.
    EXPECT_EQ(out, "/tmp/x y.png\n");
    EXPECT_FALSE(FileChooser::RunForOutput({"zendra-no-such-chooser"}, out, code));
}

TEST_F(DesktopHostTest, AMissingProgramIsReportedAsNotStarted) {
    // The result tells whether the program could be started, so a name that cannot be found gives
    // false.
    EXPECT_FALSE(DesktopHost::SpawnDetached({"zendra-no-such-program-here"}));
    EXPECT_TRUE(DesktopHost::SpawnDetached({"true"}));
}

}  // namespace
}  // namespace zendra::test
