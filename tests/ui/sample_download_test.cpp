// The sample download against a server on this machine: a good clip lands in the clips folder
// and is listed; a damaged clip, an oversized body, a missing file, a plain-http redirect and a
// silent server each give a clear message and write nothing.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"
#include "engine/World.h"
#include "platform/HttpGet.h"
#include "TestSupport.h"
#include "ui/FilesGridCtrl.h"
#include "ui/PickerPanels.h"
#include "ui/ReadBytesWWW.h"

namespace zendra {
namespace {

// One thread answering GET requests by their first path segment.
class LocalServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back for
    // the address. The thread starts last because it uses the socket and the port; a client that
    // connects sooner waits in the listen queue.
    explicit LocalServer(std::vector<uint8_t> clip) : clip_(std::move(clip)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { Loop(); });
    }
    // The thread has to end before the socket is closed, or it could poll a closed descriptor. It
    // must also be joined, since destroying a running std::thread ends the program.
    ~LocalServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    // The mode becomes the first path segment, and the downloader adds the rest of the path; that
    // is how one server offers every behaviour.
    std::string Site(const std::string& mode) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + mode; }

private:
    void Loop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // Waits at most 50 ms at a time, so the stop flag is noticed even when no client
            // comes. Connections are served one after another.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            Serve(c);
            ::close(c);
        }
    }
    // The head brings the status line and any extra headers, each ending in a line break; the
    // length and the closing blank line are added here.
    void Send(int c, const std::string& head, const std::vector<uint8_t>& body) {
        const std::string h = head + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        (void)!::write(c, h.data(), h.size());
        if (!body.empty()) (void)!::write(c, body.data(), body.size());
    }
    void Serve(int c) {
        std::string req;
        char buf[1024];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers.
        while (req.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) return;
            req.append(buf, static_cast<size_t>(n));
        }
        // Position 4 skips "GET ". For "/good/animations/onHorse.a01" the second slash is at 5, so
        // the mode is the 4 characters "good".
        const std::string path = req.substr(4, req.find(' ', 4) - 4);
        const std::string mode = path.substr(1, path.find('/', 1) - 1);
        // A wrong path is also answered with 404, so the good case passes only if the downloader
        // asks for the right file.
        if (path.find("/animations/onHorse.a01") == std::string::npos || mode == "missing") {
            Send(c, "HTTP/1.1 404 Not Found\r\n", {});
        } else if (mode == "good") {
            Send(c, "HTTP/1.1 200 OK\r\n", clip_);
        } else if (mode == "damaged") {
            // The stated length is 60 as well, so the transfer itself is complete and only a check
            // of the content can find the damage.
            Send(c, "HTTP/1.1 200 OK\r\n", std::vector<uint8_t>(clip_.begin(), clip_.begin() + 60));
        } else if (mode == "big") {
            // 102400 bytes, above the limit of 65536.
            Send(c, "HTTP/1.1 200 OK\r\n", std::vector<uint8_t>(100 * 1024, 0));
        } else if (mode == "redirect") {
            // The target would deliver a good clip, so the test fails if the redirect is followed.
            Send(c, "HTTP/1.1 302 Found\r\nLocation: " + Site("good") + "/animations/onHorse.a01\r\n", {});
        } else if (mode == "silent") {
            // Keeps the connection open without answering until the client closes it or the server
            // is stopped.
            while (!stop_) {
                pollfd p{c, POLLIN, 0};
                if (::poll(&p, 1, 50) > 0 && ::read(c, buf, sizeof buf) <= 0) return;  // the client gave up
            }
        }
    }
    std::vector<uint8_t> clip_;
    int fd_ = -1;
    int port_ = 0;
    // Written by the test's thread and read by the server's, hence atomic. The clip and the port
    // do not change once the thread runs, so they need no lock.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Joins a local server, the browser and its download button. A test points the static site address
// at one server mode, starts the download, waits for it to end and then checks the message, the
// folder and the list.
class SampleDownloadTest : public test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        auto clip = engine::Resources::LoadBytes("SampleClips/onHorse.a01");
        // If the resource cannot be loaded, the fatal assertion ends SetUp and the test body is
        // not run.
        ASSERT_TRUE(clip);
        good = *clip;
        server = std::make_unique<LocalServer>(good);
        ui = engine::GameObject::Create("UI");
        // The messages are read from this label, so it has to exist before a download reports
        // anything.
        DebugDisplay::lbl = engine::GameObject::Create("Message", ui)->AddComponent<engine::UILabel>();
        files = MakeFilesBrowser(ui);
        download = engine::GameObject::Find("UI/AnimFilesPanel/SampleDownloadBtn")->GetComponent<ReadBytesWWW>();
        // Keeps the silent server case to about a second.
        download->timeoutSeconds = 1;
        // With no clips folder yet, this frame does the first start and copies the samples, so the
        // deletion has to come after it.
        engine::World::Frame(0.02f);
        // The first start put the samples in; the download must bring its own copy.
        engine::Files::Delete(Clips() + "/onHorse.a01");
    }
    std::string Clips() const { return dataDir + "/Anims"; }
    std::string Message() const { return DebugDisplay::lbl->text(); }
    bool Listed(const std::string& name) const {
        return std::count(files->animFileNames.begin(), files->animFileNames.end(), name) > 0;
    }
    std::vector<uint8_t> good;
    std::unique_ptr<LocalServer> server;
    engine::GameObject* ui = nullptr;
    FilesGridCtrl* files = nullptr;
    ReadBytesWWW* download = nullptr;
};

TEST_F(SampleDownloadTest, AGoodClipGoesIntoTheClipsFolderAndIsListed) {
    // SetUp removed the file but not its name from the list; without this call the last check
    // would pass even if nothing were added.
    files->DeleteFileBtn("onHorse");
    ReadBytesWWW::SiteFromCommandLine = server->Site("good");
    download->Download();
    // The transfer runs in the background, so the result may be read only after the wait.
    EXPECT_TRUE(download->Busy());
    download->WaitUntilDone();
    EXPECT_EQ(Message(), "onHorse downloaded");
    auto written = engine::Files::ReadAll(Clips() + "/onHorse.a01");
    ASSERT_TRUE(written);
    // Compares every byte, so a shortened or altered copy fails.
    EXPECT_EQ(*written, good);
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/onHorse.a01"));  // not beside the folder
    EXPECT_TRUE(Listed("onHorse"));
}

TEST_F(SampleDownloadTest, FailuresSayWhyAndWriteNothing) {
    struct Case {
        const char* mode;
        const char* says;
    } cases[] = {
        {"damaged", "sample not saved: the download is damaged"},
        {"big", "sample not downloaded: the download is larger than 64 KiB"},
        {"missing", "sample not downloaded: the site answered 404"},
        {"redirect", "sample not downloaded: the download failed"},
        {"silent", "sample not downloaded: the download timed out"},
    };
    for (const Case& c : cases) {
        ReadBytesWWW::SiteFromCommandLine = server->Site(c.mode);
        download->Download();
        download->WaitUntilDone();
        // rfind from position 0 tests for a prefix, so the message may carry further detail after
        // the expected words.
        EXPECT_EQ(Message().rfind(c.says, 0), 0u) << c.mode << ": " << Message();
        EXPECT_FALSE(engine::Files::Exists(Clips() + "/onHorse.a01")) << c.mode;
        EXPECT_FALSE(engine::Files::Exists(dataDir + "/onHorse.a01")) << c.mode;
    }
}

TEST_F(SampleDownloadTest, WithoutASiteTheButtonSaysSo) {
    download->Download();
    // Without an address no transfer starts, so there is nothing to wait for.
    EXPECT_FALSE(download->Busy());
    EXPECT_EQ(Message(), "no site is set for the sample download");
    // Stored with a trailing slash on purpose: reading the site back must drop it, or joining the
    // path would double it.
    engine::Prefs::SetString(ReadBytesWWW::SiteKey, server->Site("good") + "/");
    EXPECT_EQ(ReadBytesWWW::Site(), server->Site("good"));
    ReadBytesWWW::SiteFromCommandLine = "https://example.org";
    EXPECT_EQ(ReadBytesWWW::Site(), "https://example.org");  // the command line wins
}

// Plain http is accepted only for this machine. The host has to match as a whole: a name that
// merely begins with the loopback address is refused, as are other schemes and an address
// containing a space.
TEST(HttpGetAddresses, OnlyHttpsOrThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/animations/onHorse.a01", true},
        {"http://example.org/animations/onHorse.a01", false},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://127.0.0.1.example.org/x", false},
        {"file:///etc/passwd", false},
        {"https://exa mple.org", false},
        {"ftp://example.org/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::HttpGet::IsAllowedUrl(c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace zendra
