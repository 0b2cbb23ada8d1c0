// The editor: SDL window and GL context, the world loop, and a clean shutdown.

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/DesktopUi.h"
#include "assembly/Recovery.h"
#include "app/EditorScene.h"
#include "ui/Zoomer.h"
#include "app/ScriptPlayer.h"
#include "app/StopSignals.h"
#include "app/SdlInput.h"
#include "engine/TerminalText.h"
#include "app/Shortcuts.h"
#include "capture/AviCapture.h"
#include "capture/FrameImage.h"
#include "assembly/ResetAll.h"
#include "core/DebugDisplay.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RenderHost.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/DesktopHost.h"
#include "platform/KeyEvents.h"
#include "render/Renderer.h"

namespace zendra::app {

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoUp = false;

    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoUp) SDL_Quit();
    }

    bool Open(const AppOptions& o, std::string& error) {
        // Finger events are handled as fingers; SDL must not turn them into mouse clicks too.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // A script plays on a window when there is a display, and off screen otherwise (also when
        // the display named cannot be reached).
        const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (!o.script.empty() && !chosen && !display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!up && !o.script.empty() && !chosen && display) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        }
        if (!up) {
            error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        videoUp = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("Zendra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            error = std::string("window: ") + SDL_GetError();
            return false;
        }
        // The controls are laid out in points for 1024 x 720 and up; a smaller window would pile
        // them on each other. A smaller size asked for on the command line is still honoured.
        SDL_SetWindowMinimumSize(window, std::min(o.width, 1024), std::min(o.height, 720));
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("GL context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        return true;
    }
};

// Drawable pixels per window point: the UI's density.
float DpiScale(SDL_Window* w) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}


bool SaveScreenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    render::Renderer::DrawableSize(w, h);
    engine::PixelImage img;
    if (!engine::RenderHost::current || !engine::RenderHost::current->ReadPixels(nullptr, 0, 0, w, h, 3, img)) {
        error = "the frame could not be read back";
        return false;
    }
    constexpr int kJpegQuality = 90;
    const bool jpeg = ScreenshotFormatOf(path) == engine::ImageFormat::Jpeg;
    const auto bytes =
        jpeg ? engine::ImageCodec::EncodeJpeg(img.pixels.data(), img.width, img.height, 3, kJpegQuality, !img.topDown)
             : engine::ImageCodec::EncodePng(img.pixels.data(), img.width, img.height, 3, !img.topDown);
    return engine::Files::WriteAll(path, bytes, &error);
}

}  // namespace

std::optional<engine::ImageFormat> ScreenshotFormatOf(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return engine::ImageFormat::Png;
    if (ext == ".jpg" || ext == ".jpeg") return engine::ImageFormat::Jpeg;
    return std::nullopt;
}

namespace {

}  // namespace

int RunEditor(const AppOptions& options) {
    int exitCode = 0;
    std::unique_ptr<ScriptPlayer> script;
    if (!options.script.empty()) {
        script = std::make_unique<ScriptPlayer>();
        std::string error;
        if (!script->Load(options.script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    {
        Window win;
        std::string error;
        if (!win.Open(options, error)) {
            std::fprintf(stderr, "zendra: %s\n", error.c_str());
            return 1;
        }
        if (!render::Renderer::Init(win.window, win.context, &error)) {
            std::fprintf(stderr, "zendra: renderer: %s\n", error.c_str());
            return 1;
        }
        engine::Screen::dpiScale = DpiScale(win.window);
        SdlInput::Reset();
        SdlInput::UpdateGeometry(win.window);
        int swapInterval = engine::Screen::vSyncCount;
        SDL_GL_SetSwapInterval(swapInterval);

        EditorScene scene = EditorScene::Open();
        DesktopUi::Build(scene.uiRoot);
        // The editor only: a headless render must leave the data folder as it found it.
        BuildRecovery(scene.uiRoot);
        CatchStopSignals({SIGTERM, SIGINT, SIGHUP});

        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 start = SDL_GetPerformanceCounter();
        auto seconds = [&](Uint64 t) { return static_cast<float>(static_cast<double>(t - start) / static_cast<double>(freq)); };
        Uint64 last = start;
        bool running = true;
        // Scripted and counted runs draw every frame; the interactive editor draws only while
        // something moves and sleeps in between.
        const bool paced = !script && options.frames <= 0;
        Shortcuts::Wire("Quit", [&running] { DesktopUi::RequestQuit(running); });
        if (zoomer* view = scene.cameraControl) {
            Shortcuts::Wire("Frame the active character (again: all)", [view] { view->FrameSelected(); });
            Shortcuts::Wire("The start view", [view] { view->ResetView(); });
        }
        std::string title;
        auto handle = [&](const SDL_Event& e) {
            if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_KP_PLUS)
                platform::KeyEvents::NotifyReleased(platform::Key::KeypadPlus);
            if (e.type == SDL_MOUSEMOTION)
                DesktopUi::MouseMoved(SdlInput::ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                      seconds(SDL_GetPerformanceCounter()));
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN) DesktopUi::MousePressed();
            DesktopUi::NoteActivity(seconds(SDL_GetPerformanceCounter()));
            if (!SdlInput::Handle(e)) {
                // The window's close button and the system's quit ask first when work is unsaved.
                if (script)
                    running = false;
                else
                    DesktopUi::RequestQuit(running);
            }
        };
        for (int frame = 0; running; ++frame) {
            if (StopSignal()) {
                // Killed politely (logout, shutdown, Ctrl+C in the terminal): the unsaved work goes to
                // the recovery copy, which the next start offers.
                if (RecoveryKeeper::current) RecoveryKeeper::current->CopyNow();
                exitCode = ExitCodeOfSignal(StopSignal());
                break;
            }
            if (script) script->BeginFrame(win.window);
            SDL_Event e;
            if (paced && !DesktopUi::NeedsFrame(seconds(SDL_GetPerformanceCounter()))) {
                // Idle: nothing to draw until an event comes (or a quarter second passes).
                if (SDL_WaitEventTimeout(&e, 250)) handle(e);
                if (!DesktopUi::NeedsFrame(seconds(SDL_GetPerformanceCounter()))) {
                    last = SDL_GetPerformanceCounter();
                    --frame;
                    continue;
                }
            }
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            while (SDL_PollEvent(&e)) handle(e);
            DesktopUi::Update(seconds(frameStart));
            if (const std::string t = DesktopUi::Title(); t != title) {
                title = t;
                SDL_SetWindowTitle(win.window, title.c_str());
            }
            engine::Screen::dpiScale = DpiScale(win.window);
            // Capture switches vsync off while it records; follow it.
            if (engine::Screen::vSyncCount != swapInterval) {
                swapInterval = engine::Screen::vSyncCount;
                SDL_GL_SetSwapInterval(swapInterval > 0 ? 1 : 0);
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            // A script plays the same way every time: its frames are 1/60 s whatever the machine.
            const float dt = script ? ScriptPlayer::kFrameSeconds
                                    : static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
            last = now;
            engine::World::Frame(dt);
            // After the first frame's start-up messages, so it is the one the user reads.
            if (frame == 0 && !options.readOnlyReason.empty())
                DebugDisplay::DisplayError(options.readOnlyReason, 8.0f);
            platform::KeyEvents::EndFrame();
            // The user-interface camera is off while a movie records: no control in the movie.
            render::Renderer::drawUi = !scene.capture.uiCam || scene.capture.uiCam->activeSelf();
            render::Renderer::RenderFrame();
            engine::World::EndOfFrame();
            const bool scriptOver = script && !script->EndFrame(win.window, SaveScreenshot);
            const bool lastFrame = scriptOver || (options.frames > 0 && frame + 1 >= options.frames);
            if (lastFrame && !options.screenshot.empty() && !SaveScreenshot(options.screenshot, error)) {
                std::fprintf(stderr, "zendra: cannot save %s: %s\n", engine::ForTerminal(options.screenshot).c_str(),
                             engine::ForTerminal(error).c_str());
                exitCode = 1;
            }
            SDL_GL_SwapWindow(win.window);
            if (lastFrame) running = false;
            // Where vsync does not hold the loop back, at most 60 frames a second.
            if (paced) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(freq);
                if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
            }
        }
        // Objects first (their OnDestroy may still use GL-backed resources), then the renderer,
        // then the context and window (Window's destructor).
        // A stop signal ends the session as the shell expects (130, 143), script or not.
        if (script && !StopSignal()) script->Interrupted();
        ResetAllState();  // the app's tables too (StateResets)
        render::Renderer::Shutdown();
    }
    if (StopSignal()) return ExitCodeOfSignal(StopSignal());
    if (script && script->exitCode() != 0) return script->exitCode();
    return exitCode;
}

}  // namespace zendra::app
