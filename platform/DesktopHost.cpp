#include "platform/DesktopHost.h"

#include "engine/Resources.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"

extern char** environ;

namespace platform {

namespace {

std::unique_ptr<DesktopHost> installed;

bool StartsWith(const std::string& s, const char* prefix) {
    const std::string p = prefix;
    if (s.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != p[i]) return false;
    return true;
}

}  // namespace

DesktopHost::DesktopHost(Launcher launcher) : launcher_(std::move(launcher)) {}

std::string DesktopHost::ExternStorDir() { return engine::Files::StorageDir(); }

void DesktopHost::AddImageToGallery(const std::string& path) {
    // The storage folder is the pictures folder: the file is already where the gallery looks.
    engine::Log::Dev("image added to the pictures folder: " + path);
}

void DesktopHost::ShareText(const std::string& shortPhrase, const std::string& longPhrase,
                            const std::string& imagePath) {
    engine::Log::Dev("share: " + shortPhrase + " | " + imagePath);
    // A mail draft is what a desktop shares through; the picture is named in the body because
    // mailto cannot attach files.
    const std::string url = "mailto:?subject=" + PercentEncode(shortPhrase) +
                            "&body=" + PercentEncode(longPhrase + "\n\n" + imagePath);
    OpenUrl(url);
}

bool DesktopHost::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Dev("OpenUrl: refused " + url);
        return false;
    }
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
    if (engine::Host::current == installed.get()) engine::Host::current = nullptr;
    installed.reset();
}

bool DesktopHost::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool DesktopHost::IsOpenableUrl(const std::string& url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    if (StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:")) return true;
    // The shipped help pages, and no other local file.
    const std::string help = "file://" + engine::Resources::Root() + "/help/";
    return !engine::Resources::Root().empty() && url.rfind(help, 0) == 0 && url.find("..") == std::string::npos &&
           url.size() > help.size() + 5 && url.compare(url.size() - 5, 5, ".html") == 0;
}

std::string DesktopHost::PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
