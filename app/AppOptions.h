#pragma once
// What the command line asks of the app, shared by every command.

#include <optional>
#include <string>

#include "engine/Image.h"

namespace zendra::app {

constexpr int MaxFrames = 10'000'000;  // --frames: about 46 hours at 60 frames a second

struct AppOptions {
    std::string dataDir;     // empty: the default private data folder
    std::string storageDir;  // empty: the default shared storage folder
    // Editor only.
    int frames = 0;          // > 0: run this many rendered frames, then exit
    std::string screenshot;  // PNG of the last frame, when set
    std::string script;      // play this script into the editor, then exit (ScriptPlayer.h)
    int width = 1280;        // window size, points
    int height = 720;
    std::string readOnlyReason;  // set when the data folder is opened read-only: shown at start
};

// The image format a screenshot path asks for by its extension (.png, .jpg, .jpeg, any case).
std::optional<engine::ImageFormat> ScreenshotFormatOf(const std::string& path);

// The editor window and loop; the process exit code.
int RunEditor(const AppOptions& options);

}  // namespace zendra::app
