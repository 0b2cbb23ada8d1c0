/*
 * Provides the host services on a desktop: file choosers, sharing, opening links and starting
 * programs. A chooser runs as a job handed to the runner and leaves its answer in a mutex-guarded
 * inbox, which PollMessage empties one message at a time. Jobs hold the inbox by shared pointer,
 * not the host. Install creates the single host and publishes it to the engine and SM; Uninstall
 * takes it back.
 */
#include "platform/DesktopHost.h"

#include "engine/Resources.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <deque>
#include <mutex>
#include <thread>

#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"

extern char** environ;

namespace platform {

namespace {

// Owns the host; engine::Host::current is a plain pointer to the same object.
std::unique_ptr<DesktopHost> installed;

bool StartsWith(const std::string& s, const char* prefix) {
    const std::string p = prefix;
    if (s.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != p[i]) return false;
    return true;
}

}  // namespace

// Shared between the host and a running chooser job. The mutex guards both the queue and the
// picking flag.
struct DesktopHost::Inbox {
    std::mutex mutex;
    std::deque<engine::HostMessage> messages;
    bool picking = false;
};

DesktopHost::DesktopHost(Launcher launcher, Chooser chooser, Runner runner)
    : launcher_(std::move(launcher)),
      chooser_(std::move(chooser)),
      runner_(std::move(runner)),
      inbox_(std::make_shared<Inbox>()) {}

void DesktopHost::RunDetached(std::function<void()> job) { std::thread(std::move(job)).detach(); }

void DesktopHost::LoadImageFromGallery(const std::string& receiver, const std::string& method) {
    Pick(chooser_, "Choose a picture", receiver, method, "");
}

bool DesktopHost::LoadSoundFile(const std::string& receiver, const std::string& method) {
    Pick(soundChooser_, "Choose a sound file", receiver, method, SoundPathField);
    return true;
}

// Starts one chooser and returns without its result. A picked path goes to the receiver's method;
// if no chooser is available, the receiver gets PathFieldMethod with fieldArgument instead. Any
// other outcome posts nothing.
void DesktopHost::Pick(const Chooser& pick, const std::string& title, const std::string& receiver,
                       const std::string& method, const std::string& fieldArgument) {
    {
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        if (inbox_->picking) return;  // one chooser at a time; its answer goes to the latest purpose
        inbox_->picking = true;
    }
    // The job captures copies and the shared inbox instead of this, because it may still be
    // waiting for the user when the host is destroyed.
    std::shared_ptr<Inbox> inbox = inbox_;
    Chooser chooser = pick;
    runner_([inbox, chooser, title, receiver, method, fieldArgument] {
        // Runs before the lock is taken; otherwise PollMessage would block for as long as the
        // dialog is open.
        const FileChooser::Result r = chooser ? chooser(title) : FileChooser::Result{};
        std::lock_guard<std::mutex> lock(inbox->mutex);
        // Cleared whatever the outcome, or a cancelled dialog would block later picks.
        inbox->picking = false;
        if (r.outcome == FileChooser::Outcome::Picked)
            inbox->messages.push_back({receiver, method, r.path});
        else if (r.outcome == FileChooser::Outcome::Unavailable)
            inbox->messages.push_back({receiver, PathFieldMethod, fieldArgument});
    });
}

// Messages leave in the order they were queued. False means there are none now and leaves out
// untouched.
bool DesktopHost::PollMessage(engine::HostMessage& out) {
    std::lock_guard<std::mutex> lock(inbox_->mutex);
    if (inbox_->messages.empty()) return false;
    out = std::move(inbox_->messages.front());
    inbox_->messages.pop_front();
    return true;
}

std::string DesktopHost::ExternStorDir() { return engine::Files::StorageDir(); }

void DesktopHost::AddImageToGallery(const std::string& path) {
    // The storage folder is the pictures folder: the file is already where the desktop's file
    // manager and picture viewers look, so there is no one to tell.
    (void)path;
}

void DesktopHost::ShareText(const std::string& shortPhrase, const std::string& longPhrase,
                            const std::string& imagePath) {
    (void)shortPhrase, (void)longPhrase;  // a desktop shares the picture itself, not a message
    engine::Log::Dev("share: " + imagePath);
    const size_t slash = imagePath.find_last_of('/');
    // Only an absolute path to an existing file goes further; anything else ends in the on-screen
    // hint.
    if (imagePath.empty() || imagePath[0] != '/' || slash == std::string::npos ||
        !engine::Files::Exists(imagePath) || engine::Files::IsDirectory(imagePath)) {
        zendra::DebugDisplay::DisplayText("take a screenshot first, then share it", 1, 1, 0, 1);
        return;
    }
    const bool copied = clipboard && clipboard(imagePath);
    // An absolute folder path cannot be read as an option of the opener.
    const std::string folder = slash == 0 ? "/" : imagePath.substr(0, slash);
    const bool opened = launcher_ && launcher_({"xdg-open", folder});
    // Copying and opening can fail independently; if copying fails, the message shows the whole
    // path so the user can still find the picture.
    std::string said = copied ? "picture path copied" : "picture: " + imagePath;
    if (opened) said += "; its folder is opened";
    zendra::DebugDisplay::DisplayText(said, 1, 1, 1, 1);
}

bool DesktopHost::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Dev("OpenUrl: refused " + url);
        return false;
    }
    // Success means the opener was started, not that a page was shown.
    if (!launcher_ || !launcher_({"xdg-open", url})) {
        engine::Log::Dev("OpenUrl: xdg-open could not be started for " + url);
        return false;
    }
    return true;
}

void DesktopHost::Install() {
    installed = std::make_unique<DesktopHost>();
    engine::Host::current = installed.get();
    zendra::SM::EnvStoreDir = installed->ExternStorDir();
}

void DesktopHost::Uninstall() {
    // Another host may have become current since Install; only a pointer to this one is cleared,
    // and that must happen before the object is destroyed.
    if (engine::Host::current == installed.get()) engine::Host::current = nullptr;
    installed.reset();
}

// Starts a program found through PATH, with no shell in between, so each argument arrives exactly
// as given. True says only that the process started.
bool DesktopHost::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // These pointers refer to the strings in argv, which outlive the spawn call; the list must end
    // with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Waits on its own thread so the caller is not held up; without waitpid the finished child
    // would remain as a zombie process.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// Refuses control characters first, in any kind of address, then accepts three schemes or a help
// page below the resource root.
bool DesktopHost::IsOpenableUrl(const std::string& url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    if (StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:")) return true;
    // The shipped help pages, and no other local file.
    const std::string help = "file://" + engine::Resources::Root() + "/help/";
    // An empty root would turn the prefix into "/help/" on the file system, so it is refused. The
    // +5 is the length of ".html" and demands a name before it: "a.html" passes, a bare ".html"
    // does not.
    return !engine::Resources::Root().empty() && url.rfind(help, 0) == 0 && url.find("..") == std::string::npos &&
           url.size() > help.size() + 5 && url.compare(url.size() - 5, 5, ".html") == 0;
}

// Works byte by byte, so a UTF-8 character of several bytes becomes several escapes: "a b" gives
// "a%20b" and "é" gives "%C3%A9".
std::string DesktopHost::PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four; c must be unsigned, or bytes from 0x80 up
            // would give a negative index.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
