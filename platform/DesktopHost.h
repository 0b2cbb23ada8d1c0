#pragma once
// The host services on a desktop. The shared storage folder is the user's pictures folder, so an
// image is in the "gallery" as soon as it is written; web pages and sharing go to the desktop's
// default handlers through xdg-open, started with an argument vector (never a shell).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Host.h"

namespace platform {

class DesktopHost : public engine::Host {
public:
    // Starts an external program; argv[0] is the program, looked up on PATH. True when started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit DesktopHost(Launcher launcher = SpawnDetached);

    std::string ExternStorDir() override;
    void AddImageToGallery(const std::string& path) override;
    void ShareText(const std::string& shortPhrase, const std::string& longPhrase,
                   const std::string& imagePath) override;
    bool OpenUrl(const std::string& url) override;
    engine::ScreenOrientation Orientation() const override { return orientation_; }
    void SetOrientation(engine::ScreenOrientation orientation) override { orientation_ = orientation; }

    // Makes the desktop host current and answers the storage-folder request at once
    // (SM.EnvStoreDir := the storage folder). Called once at start.
    static void Install();
    // Removes the installed host (tests, shutdown).
    static void Uninstall();

    // posix_spawnp without a shell; the child is reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);
    // Only web and mail addresses are handed on, so no local file or program can be opened
    // through this call and nothing can be read as an option of xdg-open.
    static bool IsOpenableUrl(const std::string& url);
    // RFC 3986 percent-encoding of everything but the unreserved characters.
    static std::string PercentEncode(const std::string& text);

private:
    Launcher launcher_;
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::AutoRotation;
};

}  // namespace platform
