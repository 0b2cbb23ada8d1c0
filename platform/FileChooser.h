#pragma once
// The desktop's own file chooser for a picture or a sound file: the XDG desktop portal over D-Bus where a portal
// answers, else zenity, else kdialog, each started with an argument vector (never a shell).
// Blocks until the user has chosen or cancelled, so callers run it off the main thread.

#include <string>
#include <vector>

namespace platform {

struct FileChooser {
    enum class Outcome { Picked, Cancelled, Unavailable };
    // What the chooser offers: the filter's label, its MIME types (portal, kdialog) and globs
    // (zenity).
    struct Kind {
        const char* label;
        std::vector<std::string> mimes;
        std::vector<std::string> globs;
    };
    static const Kind& Pictures();  // PNG, JPEG
    static const Kind& Sounds();    // WAV, FLAC, OGG, MP3
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::string path;  // when Picked
        std::string via;   // "portal", "zenity" or "kdialog"
    };

    static Result ChoosePicture(const std::string& title);
    static Result ChooseSound(const std::string& title);
    static Result Choose(const std::string& title, const Kind& kind);

    // The parts, for tests and for a desktop that prefers one.
    static Result ViaPortal(const std::string& title, const Kind& kind = Pictures());
    static Result ViaProgram(const std::string& program, const std::string& title, const Kind& kind = Pictures());
    // "file:///a%20b.png" -> "/a b.png"; empty for anything that is not a local file URI.
    static std::string PathFromFileUri(const std::string& uri);
    // Runs argv (argv[0] looked up on PATH) and collects its standard output; false when the
    // program could not be started. `exitCode` is its exit status.
    static bool RunForOutput(const std::vector<std::string>& argv, std::string& output, int& exitCode);
};

}  // namespace platform
