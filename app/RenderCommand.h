#pragma once
// `zendra render [--scene NAME] [--size WxH] [--quality Q]`: records a scene's movie headless,
// doing what a user does: the scenes browser opens the scene, the editor goes to the paths mode
// and the record button is pressed; the capture controller then records as it does in the editor.

#include <CLI/CLI.hpp>

#include <string>

namespace zendra::app {

struct RenderOptions {
    std::string scene;              // empty: the scene the browser offers
    std::string size = "1280x720";  // WxH, pixels
    int quality = 90;               // JPEG quality, 1 to 100
};

// Adds the subcommand to `cli`; the values land in `options` when it is parsed.
CLI::App* AddRenderCommand(CLI::App& cli, RenderOptions& options);

// A command line that CLI11 refused: its message, and exit code 2 for the render command.
int RenderParseFailed(CLI::App& cli, const CLI::ParseError& error, int argc, char** argv);

// "WxH" with both sides 16 to 8192; false for anything else.
bool ParseRenderSize(const std::string& text, int& width, int& height);

// Renders the movie; prints its path on stdout and returns 0, or a message on stderr and 2 for
// an unknown scene or a bad option, 1 when no movie could be made.
int RunRender(const RenderOptions& options);

}  // namespace zendra::app
