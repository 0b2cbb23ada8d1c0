// zendra: the editor, and the headless commands. Each command is a function in its own file;
// the options here hold for all of them, before or after the command's name.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <iostream>
#include <string>
#include <unistd.h>

#include "app/AppOptions.h"
#include "app/DataFolderGuard.h"
#include "app/ExportCommand.h"
#include "app/InspectCommand.h"
#include "app/JoinCommand.h"
#include "app/RenderCommand.h"
#include "app/SceneArgument.h"
#include "app/ScenesCommand.h"
#include "assembly/ResourceCheck.h"
#include "engine/TerminalText.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "ui/ReadBytesWWW.h"

namespace {

// A count the user types: whole and within reach, with a message a person can read.
CLI::Validator FrameCount() {
    // CLI11 takes an empty string as accepted and any other as the error message. Every unusable
    // text is mapped to 0, which the range test then refuses.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int n = 0;
            try {
                size_t used = 0;
                n = std::stoi(text, &used);
                // std::stoi stops at the first character that is no digit: "12abc" gives 12 with 2
                // of 5 characters used, so it is refused instead of being read as 12.
                if (used != text.size()) n = 0;
            } catch (const std::exception&) {
                // Reached when the text has no number at the start or one too large for an int.
                n = 0;
            }
            return n >= 1 && n <= zendra::app::MaxFrames ? std::string()
                                                         : "must be a whole number from 1 to " +
                                                               std::to_string(zendra::app::MaxFrames) + " (got \"" +
                                                               engine::ForTerminal(text) + "\")";
        },
        "1.." + std::to_string(zendra::app::MaxFrames));
}

// Refuses a wrong extension while the command line is parsed, before the editor has run all its
// frames only to have no format to save in.
CLI::Validator ImagePath() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            return zendra::app::ScreenshotFormatOf(path) ? std::string()
                                                         : "must end in .png, .jpg or .jpeg (got \"" +
                                                               engine::ForTerminal(path) + "\")";
        },
        "FILE.png|FILE.jpg");
}

}  // namespace

// The order of the steps matters: parse, then `inspect`, which needs no folders; then the folders,
// `scenes`, the checks of storage and resources, and the data folder guard; only then the commands
// that make output, or the editor. Refusals on the way print one line to stderr and return 2.
int main(int argc, char** argv) {
    using zendra::app::AppOptions;
    AppOptions o;
    CLI::App cli{"Zendra: a studio for animating blocky characters"};
    cli.set_version_flag("--version", "zendra 0.1");
    cli.add_option("--data", o.dataDir, "private data folder (clips, scenes, lands)");
    cli.add_option("--storage", o.storageDir, "shared storage folder (movies, pictures)");
    std::string site;
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "developer diagnostics on stderr");
    cli.add_option("--site", site, "the product's web site (https://...), for the sample clip download");
    cli.add_option("--frames", o.frames, "run the editor for N rendered frames, then exit")->check(FrameCount());
    cli.add_option("--screenshot", o.screenshot, "save the last frame as a PNG or JPEG file, by its extension")
        ->check(ImagePath());
    // Both options decide when the editor ends, so they cannot be given together.
    cli.add_option("--script", o.script, "play a script of taps, drags, keys and checks into the editor, then exit")
        ->excludes("--frames");
    cli.add_option("--width", o.width, "window width, points")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "window height, points")->check(CLI::Range(64, 16384));
    std::string sceneFile;
    cli.add_option("SCENE", sceneFile, "a scene file in a data folder's Scenes: the editor uses that folder and offers it");
    // The headless commands `render`, `export`, `join`, `inspect` and `scenes` are added here as subcommands.
    zendra::app::RenderOptions renderOptions;
    // CLI11 fills these option structs by reference during the parse, so they must live in main
    // until their command runs at the end.
    CLI::App* renderCmd = zendra::app::AddRenderCommand(cli, renderOptions);
    zendra::app::ExportOptions exportOptions;
    CLI::App* exportCmd = zendra::app::AddExportCommand(cli, exportOptions);
    zendra::app::JoinOptions joinOptions;
    CLI::App* joinCmd = zendra::app::AddJoinCommand(cli, joinOptions);
    std::string inspectFile;
    bool pretty = false;
    CLI::App* inspectCmd = cli.add_subcommand("inspect", "print a clip, scene, land or rig setup file as JSON");
    inspectCmd->add_option("FILE", inspectFile, "a .a03, .a01, .sc2, .sc1, .chn or .trs file")->required();
    inspectCmd->add_flag("--pretty", pretty, "indented JSON (the default when the output is a terminal)");
    // Hands options the subcommand does not know to the main parser, so that `zendra inspect FILE
    // --verbose` works as well as the flag placed first.
    inspectCmd->fallthrough();
    bool scenesJson = false;
    CLI::App* scenesCmd = cli.add_subcommand("scenes", "list the scenes of the data folder, one name a line (for batch renders)");
    scenesCmd->add_flag("--json", scenesJson, "a JSON array: each scene's name, file, land and characters' clips");
    scenesCmd->fallthrough();
    // CLI11 also leaves parse by exception for --help and --version, so the handler serves more
    // than errors.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A refused command line is a usage error (2) for every command; --help and --version are 0.
        return zendra::app::RenderParseFailed(cli, e, argc, argv) == 0 ? 0 : 2;
    }
    if (inspectCmd->parsed()) {
        // Output sent to a pipe or file is compact unless --pretty is given.
        const bool indent = pretty || ::isatty(STDOUT_FILENO) == 1;
        return zendra::RunInspect(inspectFile, std::cout, std::cerr, indent);
    }

    // Stays empty without a SCENE argument; it is read again below, once the data folder is open.
    std::optional<zendra::app::SceneArgument> offered;
    if (!sceneFile.empty()) {
        std::string why;
        offered = zendra::app::ResolveSceneArgument(sceneFile, o.dataDir, why);
        if (!offered) {
            std::fprintf(stderr, "zendra: %s\n", engine::ForTerminal(why).c_str());
            return 2;
        }
        // The scene's own folder takes the place of the option's value, so this must come before
        // SetDataDir.
        o.dataDir = offered->dataDir;
    }
    // The defaults come first, so that the folders given by option replace them and not the other
    // way round.
    engine::Files::UseDefaultFolders();
    engine::Log::SetVerbose(verbose);
    if (!o.dataDir.empty()) engine::Files::SetDataDir(o.dataDir);
    if (!o.storageDir.empty()) engine::Files::SetStorageDir(o.storageDir);
    // Listing only reads: it takes no lock and removes nothing, so it runs beside renders.
    if (scenesCmd->parsed()) return zendra::app::RunScenes(scenesJson, std::cout, std::cerr);
    const std::string& storage = engine::Files::StorageDir();
    // A storage path that does not exist yet passes; only one that exists as something else, such
    // as a plain file, is refused.
    if (engine::Files::Exists(storage) && !engine::Files::IsDirectory(storage)) {
        std::fprintf(stderr, "zendra: the storage folder %s is not a folder\n",
                     engine::ForTerminal(storage).c_str());
        return 2;
    }
    // Without its resources every command but these two would run on and make empty output.
    engine::Resources::SetRoot(engine::Resources::LocateRoot(argv[0]));
    // Needs the root set just before. The message depends on the failure: if the root is a folder,
    // it is built from the missing entries; otherwise it lists each place that was searched.
    if (const auto missing = zendra::MissingResources(); !missing.empty()) {
        std::string why;
        if (engine::Files::IsDirectory(engine::Resources::Root())) {
            why = zendra::MissingResourcesMessage(engine::Resources::Root(), missing);
        } else {
            why = "no folder of built-in resources; looked in";
            for (const auto& folder : engine::Resources::RootCandidates(argv[0])) why += " " + folder;
        }
        std::fprintf(stderr, "zendra: %s\n", engine::ForTerminal(why).c_str());
        return 2;
    }
    // Lives until main returns, so it is destroyed only after the command or the editor has
    // finished. Declared in an inner block, it would be gone before they start.
    zendra::app::DataFolderGuard guard;
    std::string why;
    const auto access = guard.Open(why);
    if (access == zendra::app::DataFolderGuard::Outcome::Unusable) {
        std::fprintf(stderr, "zendra: %s\n", engine::ForTerminal(why).c_str());
        return 2;
    }
    // Read-only access is a warning and not an end: the run goes on, and the reason is also passed
    // to the editor through the options.
    if (access == zendra::app::DataFolderGuard::Outcome::ReadOnly)
        std::fprintf(stderr, "zendra: %s\n", engine::ForTerminal(why).c_str());
    o.readOnlyReason = why;
    // The offered scene reaches the editor through this preference, not through the options. It is
    // set after the guard has opened the folder, so a refused folder leaves it untouched.
    if (offered) engine::Prefs::SetString("UserScene", offered->sceneName);
    zendra::ReadBytesWWW::SiteFromCommandLine = site;
    // Each headless command gets only its own options; the shared ones have already taken effect
    // through the global settings above. With no command given, the editor runs.
    if (renderCmd->parsed()) return zendra::app::RunRender(renderOptions);
    if (exportCmd->parsed()) return zendra::app::RunExport(exportOptions);
    if (joinCmd->parsed()) return zendra::app::RunJoin(joinOptions);
    return zendra::app::RunEditor(o);
}
