#pragma once
// What the command line asks of the app, shared by every command.

#include <string>

namespace zendra::app {

struct AppOptions {
    std::string dataDir;     // empty: the default private data folder
    std::string storageDir;  // empty: the default shared storage folder
    // Editor only.
    int frames = 0;          // > 0: run this many rendered frames, then exit
    std::string screenshot;  // PNG of the last frame, when set
    std::string script;      // play this script into the editor, then exit (ScriptPlayer.h)
    int width = 1280;        // window size, points
    int height = 720;
};

// The editor window and loop; the process exit code.
int RunEditor(const AppOptions& options);

}  // namespace zendra::app
