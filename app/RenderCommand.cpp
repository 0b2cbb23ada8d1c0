#include "app/RenderCommand.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "animation/TimelineClass.h"
#include "app/EditorScene.h"
#include "app/FrameSequence.h"
#include "app/RenderProgress.h"
#include "app/StopSignals.h"
#include "capture/AvLibrary.h"
#include "capture/AviCapture.h"
#include "capture/CaptureCtrlr.h"
#include "capture/CaptureSceneSetup.h"
#include "capture/FrameRange.h"
#include "capture/FrameImage.h"
#include "capture/MovieSink.h"
#include "assembly/ResetAll.h"
#include "engine/TerminalText.h"
#include "core/Constansts.h"
#include "core/DamageLog.h"
#include "core/SceneFile.h"
#include "core/Settings.h"
#include "engine/Files.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderHost.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/DesktopHost.h"
#include "render/GpuCache.h"
#include "render/HeadlessGl.h"
#include "render/Renderer.h"
#include "ui/MenuCtrlr.h"
#include "ui/ScenesFileCtrlr.h"
#include "ui/Panels.h"

namespace zendra::app {

namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;  // the loop's clock; the movie does not depend on it
constexpr int kSettleFrames = 15;              // 0.5 s: the scene's start-up routines (0.2 s) are done
constexpr int kWindowSide = 16;                // pixels of the hidden window nobody looks at

}  // namespace

// What RenderFrame draws, minus the widgets (hidden while recording) and the window: every
// enabled camera into its target, then the GL objects of meshes that died are freed.
void DrawCameras() {
    engine::RenderHost* host = engine::RenderHost::current;
    if (!host) return;
    for (engine::Camera* cam : engine::Camera::AllCameras())
        if (cam->isActiveAndEnabled() && cam->targetTexture) host->RenderCamera(*cam);
    if (render::GpuCache* cache = render::Renderer::cache()) cache->Sweep();
}

namespace {

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "zendra render: %s\n", engine::ForTerminal(message).c_str());
    return code;
}

bool OutNamesA(const std::string& path, const std::string& ext) {
    return path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}

int StoppedBySignal() { return ExitCodeOfSignal(StopSignal()); }

}  // namespace

bool StopRequested() { return StopSignal() != 0; }

// Why the scene file of `name` cannot be rendered, or "" when it reads cleanly or does not exist
// (a scene that is only made, never saved). Only a regular file is read: a pipe would block the
// render and a device would feed it without end.
std::string SceneFileProblem(const std::string& name) {
    const std::string base = SM::ScenesPath + Constansts::Slash + name;
    for (const std::string& ext : {Constansts::SceneFileExtns01, Constansts::SceneFileExtns02}) {
        const std::string path = base + ext;
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        const auto link = std::filesystem::symlink_status(path, ec);
        if (!std::filesystem::exists(status) && !std::filesystem::is_symlink(link)) continue;
        if (!std::filesystem::is_regular_file(status)) return "scene file " + path + " is not a regular file";
        const auto bytes = engine::Files::ReadAll(path);
        if (!bytes) return "scene file " + path + " cannot be read";
        const SceneReadResult read =
            ParseSceneFile(*bytes, ext == Constansts::SceneFileExtns01 ? SceneFormat::sc1 : SceneFormat::sc2);
        if (!read.data) return "scene file " + path + " is damaged: " + read.error;
        return "";  // the reader prefers the legacy file, as the editor's does
    }
    return "";
}

// A non-regular file in the scenes folder is invisible to the browser's listing, which would then
// make a fresh first scene and record it over that scene's movie.
std::string ScenesFolderProblem() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(SM::ScenesPath, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        for (const std::string& ext : {Constansts::SceneFileExtns01, Constansts::SceneFileExtns02})
            if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0 &&
                !it->is_regular_file(ec))
                return "scene file " + it->path().string() + " is not a regular file";
    }
    return "";
}

// Frames that nobody sees: the loop runs, nothing is drawn.
void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::World::Frame(kFrameSeconds);
        engine::World::EndOfFrame();
    }
}

std::string SceneList(const ScenesFileCtrlr& browser) {
    std::string all;  // printed through ForTerminal: names are file names
    for (const std::string& n : browser.scenesNames) all += (all.empty() ? "" : ", ") + n;
    return all.empty() ? "none" : all;
}

// The browser's arrows until it shows `name`, then its action button; false when it lists no such
// scene.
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

int OpenRequestedScene(const std::string& requested, std::string& message) {
    ScenesFileCtrlr* browser = Panels::ScenesBrowserScript;
    const std::string wanted = !requested.empty()                            ? requested
                               : browser && !browser->SceneToOpen.empty() ? browser->SceneToOpen
                                                                          : SM::SceneName;
    if (message = ScenesFolderProblem(); !message.empty()) return 2;
    if (message = SceneFileProblem(wanted); !message.empty()) return 2;
    if (!engine::Files::IsPlainName(wanted)) {
        message = "\"" + wanted + "\" cannot be a scene name";
        return 2;
    }
    // The scene already open (also a fresh folder's first scene, not saved yet) needs no opening.
    if (wanted == SM::SceneName) return 0;
    if (!browser) {
        message = "the editor scene has no scenes browser";
        return 1;
    }
    if (!OpenScene(*browser, wanted)) {
        message = "no scene named \"" + wanted + "\" (scenes: " + SceneList(*browser) + ")";
        return 2;
    }
    return 0;
}

int ReportDamage(const char* command, bool allowed, std::string& message) {
    const std::vector<Damage>& all = DamageLog::All();
    for (const Damage& d : all)
        std::fprintf(stderr, "zendra %s: %s%s; used instead: %s\n", command, allowed ? "warning: " : "",
                     engine::ForTerminal(d.what).c_str(), engine::ForTerminal(d.insteadUsed).c_str());
    if (all.empty() || allowed) return 0;
    message = "scene " + SM::SceneName + " has damaged or missing input; nothing was written (--allow-damaged " +
              command + "s it with what was used instead)";
    return 2;
}

void AddAllowDamagedFlag(CLI::App& cmd, bool& allowed) {
    cmd.add_flag("--allow-damaged", allowed,
                 "go on when a clip or the land cannot be read whole or a clip is missing, with what stands in "
                 "for it (each is named on stderr either way)");
}

void EnterPathsMode() {
    SM::EditMode = EditModes::PathsEdit;
    TimelineClass::SingleAnimation = false;
    TimelineClass::SteppedMode = false;
}

CLI::App* AddRenderCommand(CLI::App& cli, RenderOptions& options) {
    CLI::App* cmd = cli.add_subcommand("render", "record a scene's movie headless, as the record button does");
    cmd->footer(
        "The scene is read from DATA/Scenes, its clips from DATA/Anims and its land from DATA/Chunks, where DATA\n"
        "is --data (default $XDG_DATA_HOME/zendra or ~/.local/share/zendra). Output goes below STORAGE/ZendraShots,\n"
        "where STORAGE is --storage (default the pictures folder), and its path is printed on stdout:\n"
        "  --format avi  STORAGE/ZendraShots/SCENE.avi: MJPEG at 30 fps, --quality is the JPEG quality; the\n"
        "                sound as 16-bit stereo PCM at the output rate (without one, an empty audio stream).\n"
        "  --format mp4  STORAGE/ZendraShots/SCENE.mp4: H.264 in yuv420p at 30 fps, index at the front for the\n"
        "                web; --quality is constant quality (crf 12 at 100, 16 at 90, 51 at 1); even sizes\n"
        "                only; the sound as AAC, 48 kHz stereo (without one, no audio stream).\n"
        "  --format png  STORAGE/ZendraShots/SCENE_frames/SCENE_0001.png, SCENE_0002.png, ...: the same frames\n"
        "                as images (RGB, or RGBA on a background of alpha 0 with --transparent), no sound; they\n"
        "                grow in a hidden folder beside it and replace an earlier sequence of the scene only\n"
        "                when complete; the folder is printed.\n"
        "--format alone chooses, whatever the editor's record format button is set to. The sound is the scene's\n"
        "soundtrack DATA/Sounds/SCENE.wav (or .flac, .ogg, .mp3: a file dropped on the editor's window or chosen\n"
        "in its scenes menu is kept there), from the first frame, cut at the movie's end; one that cannot be\n"
        "decoded is named in a warning and the movie is made without it. A movie grows under a temporary name\n"
        "and replaces an earlier one only when it is complete. --data and --storage may come before or after\n"
        "\"render\". For the scene as glTF, see `zendra export --help`.\n"
        "The scene's camera keys (set in the editor's paths mode, listed by `zendra inspect`) film the movie, in\n"
        "every format and range alike; a scene without keys is filmed from the editor's default view.\n"
        "Render farms: --frames A-B renders movie frames A to B only (1-based, inclusive; A- to the end; a range\n"
        "past the end is cut at it, one that starts past it exits 2), each frame exactly as a whole render makes\n"
        "it. Without --out a range's movie is SCENE.AAAA-BBBB.avi beside the whole movie's; `zendra join` makes\n"
        "the movie of such chunks. --frame-count prints the movie's frame count. --progress lines prints\n"
        "\"progress: DONE/TOTAL\" lines on stdout, --progress openjd \"openjd_progress: PERCENT\" lines.\n"
        "A clip or land file that cannot be read whole, a clip the scene names that is missing, or a damaged\n"
        "camera is named on stderr with what stands in for it, and nothing is rendered unless --allow-damaged\n"
        "is given.\n"
        "Exit status: 0 done, 2 bad input (an unknown or damaged scene, damaged or missing clips or land\n"
        "without --allow-damaged, a refused option), 1 the output could not be written, 130 or 143 stopped\n"
        "by Ctrl+C or SIGTERM (no movie is left behind).");
    cmd->add_option("--scene", options.scene, "scene to open (default: the one the scenes browser offers)");
    cmd->add_option("--size", options.size, "movie size WxH in pixels (default 1280x720)");
    cmd->add_option("--quality", options.quality,
                    "1 to 100 (default 90): JPEG quality for avi; for mp4 the constant quality of H.264 "
                    "(crf 12 at 100, 16 at 90, 51 at 1)");
    cmd->add_option("--format", options.format,
                    "avi (default): one MJPEG movie; mp4: one H.264 movie; png: numbered images (below)");
    cmd->add_flag("--transparent", options.transparent, "png: an alpha background in place of the sky");
    AddAllowDamagedFlag(*cmd, options.allowDamaged);
    cmd->add_option("--frames", options.frames,
                    "A-B, A- or A: render only movie frames A to B (1-based, inclusive), e.g. one task of a farm");
    cmd->add_option("--out", options.out,
                    "the movie's file (avi, mp4); for png a name pattern with #### or %04d for the frame number");
    cmd->add_flag("--frame-count", options.frameCount,
                  "print the number of frames the scene's movie has and render nothing (to split a render)");
    cmd->add_option("--progress", options.progress,
                    "bar (default): a bar on stderr; lines: \"progress: DONE/TOTAL\" lines on stdout; openjd: "
                    "\"openjd_progress: PERCENT\" lines on stdout; none");
    cmd->fallthrough();  // --data and --storage may follow the command's name
    return cmd;
}

int RenderParseFailed(CLI::App& cli, const CLI::ParseError& error, int argc, char** argv) {
    const int code = cli.exit(error);
    if (code == 0) return 0;  // --help
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "render") return 2;
    return code;
}

bool ParseRenderSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x - 1 > 5) return false;
    const auto digits = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    if (!digits(w) || !digits(h)) return false;
    width = std::stoi(w);
    height = std::stoi(h);
    return width >= 16 && width <= 8192 && height >= 16 && height <= 8192;
}

int RunRender(const RenderOptions& options) {
    int width = 0, height = 0;
    if (!ParseRenderSize(options.size, width, height))
        return Fail(2, "--size must be WIDTHxHEIGHT, each 16 to 8192 pixels (got \"" + options.size + "\")");
    if (options.quality < 1 || options.quality > 100)
        return Fail(2, "--quality must be 1 to 100 (got " + std::to_string(options.quality) + ")");
    if (options.format != "avi" && options.format != "png" && options.format != "mp4")
        return Fail(2, "--format must be avi, mp4 or png (got \"" + options.format + "\")");
    if (options.format == "mp4" && (width % 2 || height % 2))
        return Fail(2, "--size must be even on both sides for mp4 (H.264 in yuv420p; got " + options.size + ")");
    if (options.transparent && options.format != "png") return Fail(2, "--transparent needs --format png");
    const std::optional<ProgressStyle> progressStyle = ProgressStyleOf(options.progress);
    if (!progressStyle) return Fail(2, "--progress must be bar, lines, openjd or none (got \"" + options.progress + "\")");
    RenderProgress progress(*progressStyle);
    std::optional<capture::FrameRange> range;
    if (!options.frames.empty()) {
        std::string why;
        if (range = capture::ParseFrameRange(options.frames, why); !range) return Fail(2, why);
    }
    if (!options.out.empty() && options.format != "png" && !OutNamesA(options.out, "." + options.format))
        return Fail(2, "--out must name a ." + options.format + " file for --format " + options.format + " (got \"" +
                           options.out + "\")");
    if (!options.out.empty() && options.format == "png") {
        std::string why;
        if (!capture::ParseFramePattern(options.out, why)) return Fail(2, why);
    }

    // libav and the codec libraries it pulls in take about a tenth of a second to load: they load
    // while the renderer and the scene are set up.
    std::jthread loadAv;
    if (options.format == "mp4")
        loadAv = std::jthread([] {
            std::string unused;  // a missing library is reported when the movie is opened
            capture::Av(unused);
        });
    std::string error;
    // Everything is drawn into the colour target below, so the window's own surface stays tiny.
    std::unique_ptr<render::HeadlessGl> gl = render::HeadlessGl::Create(kWindowSide, kWindowSide, &error);
    if (!gl) return Fail(1, "no GL context: " + error);
    // SDL turns SIGINT and SIGTERM into quit events that a headless render never reads.
    CatchStopSignals({SIGINT, SIGTERM});
    if (!render::Renderer::Init(gl->window(), gl->context(), &error)) return Fail(1, "renderer: " + error);
    engine::Screen::width = width;
    engine::Screen::height = height;
    // The developer log would tear the progress bar; what the user must know is printed here.
    engine::Log::SetQuiet(true);

    int code = 0;
    {
        EditorScene scene = EditorScene::Open();
        CaptureSceneObjects& capture = scene.capture;

        // The scene is drawn into a colour target and read back as RGBA: on software GL that is
        // several times faster than reading the window or converting to RGB there.
        auto target = std::make_shared<engine::RenderTexture>(width, height, options.transparent);
        if (scene.camera) scene.camera->targetTexture = target;
        // Frame N is drawn while the scene steps on to frame N + 1; its read-back is queued behind
        // the drawing, and it is encoded on a worker, from the read-back buffer, while the next
        // frames are drawn.
        capture::AviCapture::readChannels = 4;
        capture::AviCapture::screenReader = capture::RenderHostReader(target);  // when reads cannot be queued
        capture::AviCapture::grabTarget = [target] { return target.get(); };

        RunFrames(kSettleFrames);
        std::string problem;
        if (const int opened = OpenRequestedScene(options.scene, problem); opened != 0) code = Fail(opened, problem);
        if (code == 0)
            if (const int damaged = ReportDamage("render", options.allowDamaged, problem); damaged != 0)
                code = Fail(damaged, problem);
        if (code == 0 && StopSignal()) code = StoppedBySignal();

        if (code == 0 && range) {
            std::string why;
            if (range = capture::ClampFrameRange(*range, CaptureCtrlr::MovieFrames(), why); !range) code = Fail(2, why);
        }
        if (code == 0 && options.frameCount) {
            std::printf("%d\n", CaptureCtrlr::MovieFrames());
        } else if (code == 0 && options.format != "avi" && scene.camera) {
            EnterPathsMode();
            RunFrames(1);
            capture::MovieTarget t;
            t.format = *capture::MovieFormatOf(options.format);
            t.outputFolder = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir;
            t.soundsFolder = engine::Files::DataDir() + Constansts::Slash + "Sounds";
            t.scene = SM::SceneName;
            t.width = width;
            t.height = height;
            t.quality = options.quality;
            t.transparent = options.transparent;
            if (range) {
                t.firstFrame = range->first;
                t.lastFrame = range->last;
            }
            t.out = options.out;
            const std::unique_ptr<capture::MovieSink> sink = capture::MakeMovieSink(t);
            const MovieSinkResult movie = RecordIntoSink(*scene.camera, target, capture.uiCam, *sink, options.transparent,
                                                         progress, range.value_or(capture::FrameRange{}));
            if (!movie.warning.empty())
                std::fprintf(stderr, "zendra render: %s\n", engine::ForTerminal(movie.warning).c_str());
            const bool png = t.format == capture::MovieFormat::png;
            if (movie.stopped)
                code = Fail(StoppedBySignal(), std::string("stopped by ") + (StopSignal() == SIGINT ? "SIGINT" : "SIGTERM") +
                                                   (png ? " after " + std::to_string(movie.frames) +
                                                              " frames; the earlier frames stay"
                                                        : std::string("; no movie was written")));
            else if (!movie.ok)
                code = Fail(1, png ? movie.error : "the movie could not be written: " + movie.error);
            else
                std::printf("%s\n", engine::ForTerminal(movie.output).c_str());
        } else if (code == 0) {
            EnterPathsMode();
            RunFrames(1);
            Settings::RecordFormat = "avi";   // the editor's stored choice is not the command's
            if (range) {
                CaptureCtrlr::firstFrame = range->first;
                CaptureCtrlr::lastFrame = range->last;
            }
            CaptureCtrlr::outPath = options.out;
            Panels::MenuCtrlrScript->PlayOnce();  // the record button
            long guard = 0;
            int shown = 0;
            int drawn = 0;
            while (TimelineClass::RecordVideo && guard++ < 4L * 1000 * 1000 && !StopSignal()) {
                engine::World::Frame(kFrameSeconds);
                // Only the frames whose picture is grabbed are drawn; the others just step.
                const bool grab = TimelineClass::RecordVideo && TimelineClass::PhaseOfRecord == RecordPhase::none;
                if (grab) {
                    capture::AviCapture::CollectQueuedReads();
                    DrawCameras();
                    // The first frames have compiled every shader the movie draws with.
                    if (++drawn == 2) render::Renderer::ReleaseShaderCompiler();
                }
                engine::World::EndOfFrame();
                shown = std::max(shown, capture::AviCapture::frameIndex + 1);
                progress.Frames(shown, capture.capture->framesInScene);
            }
            if (StopSignal()) {
                // The recording's temporary file goes with the capture state below; the earlier movie stays.
                progress.Finish(shown, capture.capture->framesInScene);
                code = Fail(StoppedBySignal(), std::string("stopped by ") + (StopSignal() == SIGINT ? "SIGINT" : "SIGTERM") +
                                                   "; no movie was written");
            } else if (!CaptureCtrlr::lastSave.ok) {
                // How far the recording got, not the 0 frames of the file that could not be written.
                progress.Finish(std::max(shown, capture::AviCapture::frameIndex + 1), capture.capture->framesInScene);
                code = Fail(1, "the movie could not be written: " + CaptureCtrlr::lastSave.error);
            } else {
                progress.Finish(static_cast<int>(CaptureCtrlr::lastSave.frames), capture.capture->framesInScene);
                if (!CaptureCtrlr::lastSave.error.empty())
                    std::fprintf(stderr, "zendra render: %s\n", engine::ForTerminal(CaptureCtrlr::lastSave.error).c_str());
                std::printf("%s\n", engine::ForTerminal(CaptureCtrlr::lastMoviePath).c_str());
            }
        }
    }
    // Objects first (their OnDestroy may still use GL-backed resources), then the renderer.
    ResetAllState();
    render::Renderer::Shutdown();
    platform::DesktopHost::Uninstall();
    return code;
}

}  // namespace zendra::app
