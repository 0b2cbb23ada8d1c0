// zendra: the editor, and the headless commands. Each command is a function in its own file;
// the options here hold for all of them.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/AppOptions.h"
#include "app/InspectCommand.h"
#include "app/RenderCommand.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "ui/ReadBytesWWW.h"

int main(int argc, char** argv) {
    using zendra::app::AppOptions;
    AppOptions o;
    CLI::App cli{"Zendra: a studio for animating blocky characters"};
    cli.set_version_flag("--version", "zendra 0.1");
    cli.add_option("--data", o.dataDir, "private data folder (clips, scenes, lands)");
    cli.add_option("--storage", o.storageDir, "shared storage folder (movies, pictures)");
    std::string site;
    cli.add_option("--site", site, "the product's web site (https://...), for the sample clip download");
    cli.add_option("--frames", o.frames, "run the editor for N rendered frames, then exit")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", o.screenshot, "save the last frame as a PNG file");
    cli.add_option("--script", o.script, "play a script of taps, drags, keys and checks into the editor, then exit")
        ->excludes("--frames");
    cli.add_option("--width", o.width, "window width, points")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "window height, points")->check(CLI::Range(64, 16384));
    // The headless commands `render` and `inspect` are added here as subcommands.
    zendra::app::RenderOptions renderOptions;
    CLI::App* renderCmd = zendra::app::AddRenderCommand(cli, renderOptions);
    std::string inspectFile;
    CLI::App* inspectCmd = cli.add_subcommand("inspect", "print a clip, scene, land or rig setup file as JSON");
    inspectCmd->add_option("FILE", inspectFile, "a .a03, .a01, .sc2, .sc1, .chn or .trs file")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = zendra::app::RenderParseFailed(cli, e, argc, argv);
        return code != 0 && inspectCmd->parsed() ? 2 : code;
    }
    if (inspectCmd->parsed()) return zendra::RunInspect(inspectFile, std::cout, std::cerr);

    engine::Files::UseDefaultFolders();
    if (!o.dataDir.empty()) engine::Files::SetDataDir(o.dataDir);
    if (!o.storageDir.empty()) engine::Files::SetStorageDir(o.storageDir);
    engine::Resources::SetRoot(engine::Resources::LocateRoot(argv[0]));
    zendra::ReadBytesWWW::SiteFromCommandLine = site;
    if (renderCmd->parsed()) return zendra::app::RunRender(renderOptions);
    return zendra::app::RunEditor(o);
}
