#pragma once
// The host services on a desktop. The shared storage folder is the user's pictures folder, so an
// image is in the "gallery" as soon as it is written and the gallery hook has nothing to do. Web
// pages go to the desktop's browser through xdg-open, started with an argument vector (never a
// shell). The picture picker is the desktop's own file chooser, run off the main thread; its
// answer waits in a queue for PollMessage. Sharing puts the picture's path on the clipboard and
// opens its folder.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Host.h"
#include "platform/FileChooser.h"

namespace platform {

class DesktopHost : public engine::Host {
public:
    // Starts an external program; argv[0] is the program, looked up on PATH. True when started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    using Chooser = std::function<FileChooser::Result(const std::string& title)>;
    // Runs a job off the main thread (tests run it at once).
    using Runner = std::function<void(std::function<void()> job)>;
    using Clipboard = std::function<bool(const std::string& text)>;

    explicit DesktopHost(Launcher launcher = SpawnDetached, Chooser chooser = FileChooser::ChoosePicture,
                         Runner runner = RunDetached);

    // The window's clipboard (set by the app, which owns the window).
    static inline Clipboard clipboard;
    // The method the picker's answer names when no chooser exists on this desktop: the receiver
    // then offers a path field.
    static inline const std::string PathFieldMethod = "showPathField";

    std::string ExternStorDir() override;
    void AddImageToGallery(const std::string& path) override;
    void ShareText(const std::string& shortPhrase, const std::string& longPhrase,
                   const std::string& imagePath) override;
    bool OpenUrl(const std::string& url) override;
    void LoadImageFromGallery(const std::string& receiver, const std::string& method) override;
    bool LoadSoundFile(const std::string& receiver, const std::string& method) override;
    // Replaces the choosers of pictures and of sound files (a script answers them itself, at
    // once: its answer is in hand, so it reaches the editor on the next frame, however busy the
    // machine is).
    void SetChoosers(Chooser pictures, Chooser sounds, Runner runner = nullptr) {
        chooser_ = std::move(pictures);
        soundChooser_ = std::move(sounds);
        if (runner) runner_ = std::move(runner);
    }
    // The path field's answer says what it asks for: this argument for a sound file, "" for a
    // picture.
    static inline const std::string SoundPathField = "sound";
    bool PollMessage(engine::HostMessage& out) override;
    engine::ScreenOrientation Orientation() const override { return orientation_; }
    void SetOrientation(engine::ScreenOrientation orientation) override { orientation_ = orientation; }

    // Makes the desktop host current and answers the storage-folder request at once
    // (SM.EnvStoreDir := the storage folder). Called once at start.
    static void Install();
    // Removes the installed host (tests, shutdown).
    static void Uninstall();

    // posix_spawnp without a shell; the child is reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);
    static void RunDetached(std::function<void()> job);
    // Only web and mail addresses are handed on, so no local file or program can be opened
    // through this call and nothing can be read as an option of xdg-open.
    static bool IsOpenableUrl(const std::string& url);
    // RFC 3986 percent-encoding of everything but the unreserved characters.
    static std::string PercentEncode(const std::string& text);

private:
    struct Inbox;
    void Pick(const Chooser& chooser, const std::string& title, const std::string& receiver,
              const std::string& method, const std::string& fieldArgument);
    Launcher launcher_;
    Chooser chooser_;
    Chooser soundChooser_ = FileChooser::ChooseSound;
    Runner runner_;
    std::shared_ptr<Inbox> inbox_;  // shared with a running pick, which may outlive the host
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::AutoRotation;
};

}  // namespace platform
