#pragma once
// `zendra render [--scene NAME] [--size WxH] [--quality Q]`: records a scene's movie headless,
// doing what a user does: the scenes browser opens the scene, the editor goes to the paths mode
// and the record button is pressed; the capture controller then records as it does in the editor.

#include <CLI/CLI.hpp>

#include <string>

namespace zendra {
class ScenesFileCtrlr;
}

namespace zendra::app {

struct RenderOptions {
    std::string scene;              // empty: the scene the browser offers
    std::string size = "1280x720";  // WxH, pixels
    int quality = 90;               // 1 to 100: JPEG quality (avi), constant quality (mp4)
    std::string format = "avi";     // "avi", "mp4", or "png" for numbered frame images
    bool transparent = false;       // png: an alpha background instead of the sky
    bool allowDamaged = false;      // render a scene with damaged or missing clips or land anyway
    std::string progress = "bar";   // "bar" on stderr, "lines" or "openjd" on stdout, "none"
    bool frameCount = false;        // print the movie's frame count instead of rendering
    std::string frames;             // "A-B", "A-" or "A": movie frames to render (1-based); empty: all
    std::string out;                // the movie's file, or the PNG frames' name pattern; empty: the default
};

// Adds the subcommand to `cli`; the values land in `options` when it is parsed.
CLI::App* AddRenderCommand(CLI::App& cli, RenderOptions& options);

// A command line that CLI11 refused: its message, and exit code 2 for the render command.
int RenderParseFailed(CLI::App& cli, const CLI::ParseError& error, int argc, char** argv);

// "WxH" with both sides 16 to 8192; false for anything else.
bool ParseRenderSize(const std::string& text, int& width, int& height);

// Shared by the headless commands that open a scene as the editor would.
// Why the scene file of `name` cannot be opened, or "" when it reads cleanly or does not exist.
std::string SceneFileProblem(const std::string& name);
// A non-regular file in the scenes folder, which the browser's listing would not show.
std::string ScenesFolderProblem();
// Frames of the world's loop with nothing drawn.
void RunFrames(int n);
// The browser's scene names, for a message.
std::string SceneList(const ScenesFileCtrlr& browser);
// The browser's arrows until it shows `name`, then its action button; false when it lists no
// such scene.
bool OpenScene(ScenesFileCtrlr& browser, const std::string& name);
// Opens the scene a headless command asks for: `requested`, else the one the scenes browser
// offers, else the open one. 0 once it is open, else the exit code with `message` saying why.
int OpenRequestedScene(const std::string& requested, std::string& message);
// Prints, for `command` ("render", "export"), each damaged or missing input the open scene met
// and what was used in its place. 0 when there was none or `allowed` (then as warnings), else
// 2 with the reason in `message`.
int ReportDamage(const char* command, bool allowed, std::string& message);
// The --allow-damaged flag of a headless command.
void AddAllowDamagedFlag(CLI::App& cmd, bool& allowed);
// The paths mode: smooth playback through the whole queue, characters on their paths, as a
// recording plays.
void EnterPathsMode();
// Every enabled camera with a target drawn into it (the widgets and the window are not).
void DrawCameras();
// SIGINT or SIGTERM arrived during a render.
bool StopRequested();

// Renders the movie; prints its path on stdout and returns 0, or a message on stderr and 2 for
// an unknown scene or a bad option, 1 when no movie could be made.
int RunRender(const RenderOptions& options);

}  // namespace zendra::app
