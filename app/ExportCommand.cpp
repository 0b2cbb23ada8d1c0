#include "app/ExportCommand.h"

#include <algorithm>
#include <cstdio>

#include "animation/TimelineClass.h"
#include "app/EditorScene.h"
#include "capture/GltfExport.h"
#include "core/Constansts.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/DesktopHost.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra::app {

namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kSettleFrames = 15;  // 0.5 s: the scene's start-up routines (0.2 s) are done

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "zendra export: %s\n", message.c_str());
    return code;
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::World::Frame(kFrameSeconds);
        engine::World::EndOfFrame();
    }
}

std::string SceneList(const ScenesFileCtrlr& browser) {
    std::string all;
    for (const std::string& n : browser.scenesNames) all += (all.empty() ? "" : ", ") + n;
    return all.empty() ? "none" : all;
}

// The browser's arrows until it shows `name`, then its action button.
bool OpenScene(ScenesFileCtrlr& browser, const std::string& name) {
    const auto& names = browser.scenesNames;
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) return false;
    const int target = static_cast<int>(at - names.begin());
    for (int guard = 0; browser.sceneFileInd != target && guard <= static_cast<int>(names.size()); ++guard) {
        if (browser.sceneFileInd < target)
            browser.SceneFwd();
        else
            browser.SceneBckwd();
    }
    if (SM::SceneName != name) {
        browser.ProcessScene();
        RunFrames(kSettleFrames);
    }
    return SM::SceneName == name;
}

}  // namespace

CLI::App* AddExportCommand(CLI::App& cli, ExportOptions& options) {
    CLI::App* cmd = cli.add_subcommand(
        "export", "write a scene as one glTF 2.0 binary (.glb): land, characters, props and one animation per "
                  "character, its whole queue as the movie plays it, at 30 frames per second");
    cmd->add_option("--scene", options.scene, "scene to export (default: the one the scenes browser offers)");
    cmd->add_option("--out", options.out, "file to write (default: ZendraShots/<scene>.glb in the storage folder)");
    cmd->fallthrough();
    return cmd;
}

int RunExport(const ExportOptions& options) {
    if (!options.out.empty() && (options.out.size() < 4 || options.out.substr(options.out.size() - 4) != ".glb"))
        return Fail(2, "--out must name a .glb file (got \"" + options.out + "\")");
    platform::DesktopHost::Install();
    engine::Log::SetQuiet(true);
    int code = 0;
    {
        EditorScene::Build();
        RunFrames(kSettleFrames);
        ScenesFileCtrlr* browser = SM::ScenesBrowserScript;
        const std::string wanted = !options.scene.empty() ? options.scene
                                   : browser && !browser->SceneToOpen.empty() ? browser->SceneToOpen
                                                                              : SM::SceneName;
        if (wanted != SM::SceneName) {
            if (!browser)
                code = Fail(1, "the editor scene has no scenes browser");
            else if (!OpenScene(*browser, wanted))
                code = Fail(2, "no scene named \"" + wanted + "\" (scenes: " + SceneList(*browser) + ")");
        }
        if (code == 0) {
            // The paths mode: what a recording plays.
            SM::EditMode = EditModes::PathsEdit;
            TimelineClass::SingleAnimation = false;
            TimelineClass::SteppedMode = false;
            RunFrames(1);
            std::string path = options.out;
            if (path.empty()) {
                const std::string dir = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir;
                if (!engine::Files::IsDirectory(dir) && !engine::Files::CreateDirectory(dir))
                    code = Fail(1, "cannot create the folder " + dir);
                path = dir + Constansts::Slash + SM::SceneName + ".glb";
            }
            capture::GltfExportResult result;
            std::string error;
            if (code == 0 && !capture::ExportSceneGltf(path, result, error)) {
                code = Fail(1, "cannot write " + path + ": " + error);
            } else if (code == 0) {
                std::fprintf(stderr, "zendra export: %d characters, %d frames at %g fps\n", result.characters,
                             result.frames, static_cast<double>(capture::kGltfFramesPerSecond));
                std::printf("%s\n", path.c_str());
            }
        }
    }
    ResetAllState();
    platform::DesktopHost::Uninstall();
    return code;
}

}  // namespace zendra::app
