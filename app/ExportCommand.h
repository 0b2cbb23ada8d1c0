#pragma once
// `zendra export [--scene NAME] [--out FILE.glb]`: writes a scene as one glTF 2.0 binary, headless.
// The scenes browser opens the scene as a user would, the editor goes to the paths mode (the
// mode a movie is recorded in) and the exporter samples every character's whole queue at 30
// frames per second. Default output: the storage folder's "ZendraShots/<scene>.glb".

#include <CLI/CLI.hpp>

#include <string>

namespace zendra::app {

struct ExportOptions {
    std::string scene;  // empty: the scene the browser offers
    std::string out;    // empty: ZendraShots/<scene>.glb in the storage folder
    std::string bonesAt;  // "0,15,last": print the bones' places at these movie frames instead
    bool allowDamaged = false;  // export a scene with damaged or missing clips or land anyway
};

CLI::App* AddExportCommand(CLI::App& cli, ExportOptions& options);

// Prints the file's path on stdout (or, with `bonesAt`, the bones as JSON) and returns 0; a message on stderr and 2 for an unknown scene
// or a bad option, 1 when the file could not be written.
int RunExport(const ExportOptions& options);

}  // namespace zendra::app
