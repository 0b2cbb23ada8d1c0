#pragma once
// The host platform's services that the system reaches by name: the shared storage folder, the
// gallery, sharing a picture, opening a web page, and the screen orientation. The app installs
// one implementation at start (platform/DesktopHost on the desktop); without one (unit tests)
// every call is skipped by its caller, who checks `current`.

#include <string>

namespace engine {

// An answer of the host: a string for a method of a named receiver object.
struct HostMessage {
    std::string receiver;
    std::string method;
    std::string argument;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Host {
public:
    virtual ~Host() = default;

    // Folder of the device's shared storage (movies and screenshots go below it).
    virtual std::string ExternStorDir() = 0;
    // A finished image at `path` becomes part of the user's gallery.
    virtual void AddImageToGallery(const std::string& path) = 0;
    // Shares a short and a long text together with the image at `imagePath`.
    virtual void ShareText(const std::string& shortPhrase, const std::string& longPhrase,
                           const std::string& imagePath) = 0;
    // Opens the host's picture picker. The answer is a message to `receiver`'s `method` with the
    // picked file's path; nothing comes back when the user cancels.
    virtual void LoadImageFromGallery(const std::string& receiver, const std::string& method) = 0;
    // Opens the host's chooser for a sound file (WAV, FLAC, OGG, MP3), answered as a picture is.
    // False when this host has no way to pick a file.
    virtual bool LoadSoundFile(const std::string& receiver, const std::string& method) {
        (void)receiver, (void)method;
        return false;
    }
    // Takes the host's next answer; called on the main thread between frames.
    virtual bool PollMessage(HostMessage& out) = 0;
    // Opens `url` in the system's browser; false when it could not be started.
    virtual bool OpenUrl(const std::string& url) = 0;

    // Orientation the screen is held in; AutoRotation = follows the device.
    virtual ScreenOrientation Orientation() const = 0;
    virtual void SetOrientation(ScreenOrientation orientation) = 0;

    static inline Host* current = nullptr;
};

}  // namespace engine
