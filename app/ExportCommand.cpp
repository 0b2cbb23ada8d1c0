/*
 * Adds the `export` subcommand and runs it. RunExport checks the options before any scene exists,
 * then opens the editor's scene, lets it settle, opens the requested scene and asks for its
 * damage. After that it takes one of two routes: bone places as JSON on stdout, or a .glb file
 * whose path is printed there. The exit status travels in `code`: the first failure skips the work
 * after it, yet control still reaches the teardown at the end.
 */
#include "app/ExportCommand.h"

#include <cstdio>
#include <iostream>
#include <vector>

#include "animation/TimelineClass.h"
#include "app/EditorScene.h"
#include "app/MovieBones.h"
#include "app/RenderCommand.h"
#include "assembly/ResetAll.h"
#include "capture/GltfExport.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TerminalText.h"
#include "platform/DesktopHost.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra::app {

namespace {

constexpr int kSettleFrames = 15;  // 0.5 s: the scene's start-up routines (0.2 s) are done

// Hands `code` back so that a caller can print the reason and set the exit status in one
// expression. The message may carry text from the command line or a file name, hence ForTerminal.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "zendra export: %s\n", engine::ForTerminal(message).c_str());
    return code;
}

}  // namespace

// The options are bound by reference and filled when `cli` parses, so `options` must outlive the
// parse. The returned subcommand belongs to `cli`.
CLI::App* AddExportCommand(CLI::App& cli, ExportOptions& options) {
    CLI::App* cmd = cli.add_subcommand(
        "export", "write a scene as one glTF 2.0 binary (.glb): land, characters, props and one animation named "
                  "after the scene, every character's whole queue as the movie plays it, at 30 frames per second");
    cmd->add_option("--scene", options.scene, "scene to export (default: the one the scenes browser offers)");
    cmd->add_option("--out", options.out, "file to write (default: ZendraShots/<scene>.glb in the storage folder)");
    cmd->add_option("--bones-at", options.bonesAt,
                    "print where every bone stands at these movie frames (e.g. 0,15,last) as JSON on stdout, "
                    "instead of writing the file");
    cmd->footer(
        "The scene is read from DATA (--data) as the editor reads it and written as one glTF 2.0 binary to\n"
        "STORAGE/ZendraShots/SCENE.glb (STORAGE is --storage) or to --out; the path is printed on stdout. The\n"
        "file holds the land with its block atlas, every character as a skinned mesh on its 19-bone skeleton\n"
        "(skin, held props, ears, hat, blend-shape weights; nodes character_1, character_2, ...), the free prop,\n"
        "and one animation named SCENE with every character's channels: its whole queue as the movie plays it\n"
        "(key frames, in-betweens, cycles, and the path motion on the skeleton's root node), one key per movie\n"
        "frame at 30 frames per second.\n"
        "Key k (time k/30 s) is movie frame k counted from 0: SCENE_%04d.png of k + 1 from\n"
        "`zendra render --format png`. Our left-handed space is mirrored in z into glTF's right-handed one. The\n"
        "scene's soundtrack (DATA/Sounds/SCENE.*) is not in the file; movies carry it (`zendra render --help`).\n"
        "Blender (File > Import > glTF) makes one armature per character, each playing its part of the animation.\n"
        "A scene with camera keys (`zendra inspect` lists them) adds its movie camera: the node movie_camera with\n"
        "a perspective camera, moving in the same animation as the movie films; a changing field of view is keyed\n"
        "through KHR_animation_pointer (an importer without it, such as Blender 3.4, keeps the first frame's).\n"
        "Blender imports it as a camera object; make it the scene's camera to look through it.\n"
        "--bones-at FRAMES writes no file: it plays the movie and prints where every bone of every character\n"
        "stands at those frames, in the file's space, as one JSON object: {\"scene\", \"frames\" (the movie's\n"
        "count), \"fps\", \"characters\": [{\"name\", \"bones\": [19 names], \"at\": [{\"frame\", \"time\",\n"
        "\"positions\": [[x, y, z], ...]}]}], \"cameras\": [{\"frame\", \"translation\", \"rotation\", \"yfov\",\n"
        "\"znear\", \"zfar\"}]} (the movie camera as a glTF camera: the scene's camera keys at those frames, or the\n"
        "default view), for checking another program's reading.\n"
        "A clip or land file that cannot be read whole, or a clip the scene names that is missing, is named on\n"
        "stderr with what stands in for it, and nothing is exported unless --allow-damaged is given.\n"
        "Exit status: 0 done, 2 bad input (an unknown or damaged scene, damaged or missing clips or land without\n"
        "--allow-damaged, a bad --out or --bones-at, a frame past the movie's end), 1 the file could not be\n"
        "written.");
    AddAllowDamagedFlag(*cmd, options.allowDamaged);
    // An option this subcommand does not know goes up to the parent command, so the program's
    // general options may also stand after `export`.
    cmd->fallthrough();
    return cmd;
}

// The early returns are only for checks made before the host is installed. From EditorScene::Open
// on, a failure sets `code` instead, because a return there would skip the reset and the
// uninstall.
int RunExport(const ExportOptions& options) {
    // The length test must come first: for "glb" the start 3 - 4 would wrap to a huge unsigned
    // number and substr would throw. The ending is compared case by case, so "walk.GLB" is
    // refused.
    if (!options.out.empty() && (options.out.size() < 4 || options.out.substr(options.out.size() - 4) != ".glb"))
        return Fail(2, "--out must name a .glb file (got \"" + options.out + "\")");
    std::vector<int> bonesAt;
    std::string badFrames;
    if (!options.bonesAt.empty() && !options.out.empty())
        return Fail(2, "--bones-at prints on stdout and writes no file; drop --out");
    if (!options.bonesAt.empty() && !ParseMovieFrames(options.bonesAt, bonesAt, badFrames))
        return Fail(2, "--bones-at: " + badFrames);
    engine::Log::SetQuiet(true);
    int code = 0;
    {
        // `scene` holds raw pointers into the world, so the block ends its life before
        // ResetAllState runs.
        EditorScene scene = EditorScene::Open();
        RunFrames(kSettleFrames);
        std::string problem;
        // `problem` is filled by the call and printed only for a nonzero result, which is itself
        // the exit status. The damage check below reuses the string and runs only when the scene
        // did open.
        if (const int opened = OpenRequestedScene(options.scene, problem); opened != 0) code = Fail(opened, problem);
        if (code == 0)
            if (const int damaged = ReportDamage("export", options.allowDamaged, problem); damaged != 0)
                code = Fail(damaged, problem);
        // Both routes switch to the paths mode and then run one frame, so the world's loop has
        // passed once in that mode before anything is sampled.
        if (code == 0 && !bonesAt.empty()) {
            EnterPathsMode();
            RunFrames(1);
            std::string error;
            if (!WriteMovieBones(bonesAt, scene.camera, std::cout, error)) code = Fail(2, "--bones-at: " + error);
        } else if (code == 0) {
            EnterPathsMode();
            RunFrames(1);
            std::string path = options.out;
            // The default name is built after the scene is opened, so SM::SceneName also serves
            // when no --scene was given: a scene called walk gives walk.glb.
            if (path.empty()) {
                const std::string dir = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir;
                // Only the default folder is created here; the folder of an --out path is left to
                // the exporter. If creation fails, the path is still put together, but the nonzero
                // `code` keeps the export from starting.
                if (std::string why; !engine::Files::CreateDirectory(dir, &why))
                    code = Fail(1, why);
                path = dir + Constansts::Slash + SM::SceneName + ".glb";
            }
            capture::GltfExportResult result;
            std::string error;
            if (code == 0 && !capture::ExportSceneGltf(path, result, error)) {
                code = Fail(1, "cannot write " + path + ": " + error);
            } else if (code == 0) {
                // The summary goes to stderr so that a script reading stdout gets the path alone.
                std::fprintf(stderr, "zendra export: %d characters, %d frames at %g fps\n", result.characters,
                             result.frames, static_cast<double>(capture::kGltfFramesPerSecond));
                std::printf("%s\n", engine::ForTerminal(path).c_str());
            }
        }
    }
    // Reached after success and failure alike. The state is reset while the desktop host is still
    // installed, then the host goes.
    ResetAllState();
    platform::DesktopHost::Uninstall();
    return code;
}

}  // namespace zendra::app
