/*
 * Ties one GL context to the engine through a single file-local host that owns the GPU cache, the
 * scene and widget drawers and both read-back paths. Init builds the host and publishes it as the
 * engine's RenderHost; RenderFrame then draws cameras and widgets with it, while engine requests
 * for one camera or for pixels arrive through the overrides. Drawing and read-back share the
 * cache, which is how a render target is found again as a framebuffer. Frame, statistics and
 * setting calls made without a host do nothing or return defaults.
 */
#include "render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/RenderHost.h"
#include "engine/Screen.h"
#include "render/GpuCache.h"
#include "render/PixelReadRing.h"
#include "render/PixelReader.h"
#include "render/UiRenderer.h"

namespace render {

namespace {

class GlHost : public engine::RenderHost {
public:
    SDL_Window* window = nullptr;
    GpuCache cache;
    SceneRenderer scene;
    UiRenderer ui;
    PixelReader reader;
    PixelReadRing ring;
    FrameStats stats;
    FrameStats last;

    // Starts from the engine's screen size and replaces it with the window's drawable, so a host
    // without a window keeps whatever engine::Screen holds.
    void Size(int& w, int& h) const {
        w = engine::Screen::width;
        h = engine::Screen::height;
        if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    }

    void RenderCamera(engine::Camera& camera) override {
        int w, h;
        Size(w, h);
        // These counts go into stats, which RenderFrame clears before counting, so cameras drawn
        // between frames do not show up in lastFrame.
        scene.Draw(camera, cache, w, h, stats);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    bool ReadPixels(const engine::RenderTexture* target, int x, int y, int w, int h, int channels,
                    engine::PixelImage& out) override {
        if (target) {
            GpuTarget* t = cache.FindTarget(target);
            // A target no camera has drawn into yet has nothing to read.
            if (!t) return false;
            // The rectangle is checked against the target's own size, which need not match the
            // screen.
            return reader.Read(t->fbo, t->width, t->height, x, y, w, h, channels, out);
        }
        int sw, sh;
        Size(sw, sh);
        return reader.Read(0, sw, sh, x, y, w, h, channels, out);
    }

    void SetReadSlots(int n) override { ring.Resize(n); }
    int ReadSlots() const override { return ring.Size(); }
    bool ReadsLate() const override { return ring.deferRead; }
    int BeginRead(const engine::RenderTexture* target, int x, int y, int w, int h) override {
        if (target) {
            GpuTarget* t = cache.FindTarget(target);
            // A target no camera has drawn into yet has nothing to read.
            return t ? ring.Begin(t->fbo, t->width, t->height, x, y, w, h) : -1;
        }
        int sw, sh;
        Size(sw, sh);
        return ring.Begin(0, sw, sh, x, y, w, h);
    }
    const uint8_t* MapRead(int slot) override { return ring.Map(slot); }
    void ReleaseRead(int slot) override { ring.Release(slot); }
    void DropReads() override { ring.ReleaseAll(); }
};

// Null until Init has fully succeeded and again after Shutdown; the other functions use that as
// their test for a live renderer.
std::unique_ptr<GlHost> host;

}  // namespace

bool Renderer::Init(SDL_Window* window, SDL_GLContext context, std::string* error) {
    // An earlier host is torn down before anything is tried, so a failed second Init leaves no
    // renderer rather than the old one.
    if (host) Shutdown();
    if (window && context && SDL_GL_MakeCurrent(window, context) != 0) {
        if (error) *error = std::string("GL context: ") + SDL_GetError();
        return false;
    }
    if (epoxy_gl_version() < 30) {
        if (error) *error = "OpenGL 3.3 or OpenGL ES 3.0 is needed";
        return false;
    }
    auto h = std::make_unique<GlHost>();
    h->window = window;
    std::string why;
    // The widgets' Init is skipped when the scene's fails, so `why` holds the first failure.
    if (!h->scene.Init(&why) || !h->ui.Init(&why)) {
        engine::Log::Dev("render: " + why);
        if (error) *error = why;
        // Both are shut down whichever one failed; the half-built host then dies with `h` and is
        // never published.
        h->scene.Shutdown();
        h->ui.Shutdown();
        return false;
    }
    // A software rasteriser copies at the read and waits for the drawing there (see PixelReadRing).
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which std::string must not be built from.
    const std::string name = renderer ? renderer : "";
    h->ring.deferRead = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                        name.find("SwiftShader") != std::string::npos;
    host = std::move(h);
    int w, hh;
    host->Size(w, hh);
    engine::Screen::width = w;
    engine::Screen::height = hh;
    engine::Screen::dpiScale = UiScaleFor(window);
    // A borrowed pointer: Shutdown has to clear it before the host is destroyed.
    engine::RenderHost::current = host.get();
    return true;
}

float Renderer::UiScaleFor(SDL_Window* window) {
    if (!window) return 1.0f;
    float scale = 1.0f;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Window units against pixels: a 1280-wide window with a 2560-wide drawable gives 2.
    if (ww > 0 && dw > ww) scale = static_cast<float>(dw) / static_cast<float>(ww);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    // The larger of the two estimates wins: at 144 dpi the density gives 1.5, so a drawable ratio
    // of 2 stands. A failed query leaves the ratio as it was.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        scale = std::max(scale, ddpi / 96.0f);
    // A 480 dpi display would give 5 and is held at 4.
    return std::clamp(scale, 1.0f, 4.0f);
}

void Renderer::ReleaseShaderCompiler() {
#ifdef __linux__
    // Each line of this file describes one mapping of the process, starting with its address range
    // and permissions. If it cannot be opened, nothing is released.
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        char perms[8] = {};
        // The range is hexadecimal with an exclusive end, so 7f0000000000-7f0000200000 yields a
        // length of 0x200000 bytes, 2 MiB.
        if (std::sscanf(line, "%lx-%lx %7s", &from, &to, perms) != 3) continue;
        // Only its machine code: never written (the library has no text relocations), so a page
        // dropped here is read again, unchanged, from the file. MADV_PAGEOUT would keep every
        // page another process maps too.
        if (std::strcmp(perms, "r-xp") != 0 || !std::strstr(line, "/libLLVM")) continue;
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
    std::fclose(maps);
#endif
}

void Renderer::RenderFrame() {
    if (!host) return;
    int w, h;
    host->Size(w, h);
    // The scene and the widgets lay themselves out against the drawable size.
    engine::Screen::width = w;
    // Written every frame, so a resized window takes effect before any camera or widget is drawn.
    engine::Screen::height = h;
    host->stats.Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // glClear obeys the depth and colour masks, so a mask left off by earlier drawing would make
    // the clear below skip that buffer.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The first camera drawn to the screen clears it itself when it covers all of it; clearing
    // before it as well would cost a full-screen fill for nothing on a software rasteriser.
    bool firstCoversScreen = false;
    // Only the first enabled camera without a target matters, hence the break. With rect (0, 0,
    // 0.5, 1) it would leave half the screen uncleared, so the full clear below runs; with no such
    // camera it runs too.
    for (engine::Camera* cam : engine::Camera::AllCameras()) {
        if (!cam->isActiveAndEnabled() || cam->targetTexture) continue;
        firstCoversScreen = cam->rect == engine::Vec4(0, 0, 1, 1) &&
                            (cam->clearFlags == engine::ClearFlags::Skybox ||
                             cam->clearFlags == engine::ClearFlags::SolidColor);
        break;
    }
    if (!firstCoversScreen) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Cameras with a target are drawn in the same pass but never get handles, nor does any camera
    // while the widgets are off.
    for (engine::Camera* cam : engine::Camera::AllCameras())
        if (cam->isActiveAndEnabled())
            host->scene.Draw(*cam, host->cache, w, h, host->stats, drawUi && drawHandles && !cam->targetTexture);
    // A camera with a target draws into another framebuffer, so the window's is bound again before
    // the widgets.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (drawUi) host->ui.Draw(w, h, host->cache, host->stats);
    // The finished counts are copied out before the reset, so lastFrame keeps describing a whole
    // frame.
    host->last = host->stats;
    host->stats.Clear();
    // GL objects of meshes and textures that died this frame go now.
    host->cache.Sweep();
}

// Needs the GL context still current, since the steps below delete GL objects. The engine's
// pointer goes first, and only if it is still this host, so another installed host is left alone.
void Renderer::Shutdown() {
    if (!host) return;
    if (engine::RenderHost::current == host.get()) engine::RenderHost::current = nullptr;
    host->ui.Shutdown();
    host->scene.Shutdown();
    host->reader.Release();
    host->ring.Resize(0);
    // The cache's destructor frees no GL objects, so they must be cleared before the reset.
    host->cache.Clear();
    host.reset();
}

bool Renderer::initialized() { return host != nullptr; }

// The static zero record keeps the returned reference valid when there is no host.
const FrameStats& Renderer::lastFrame() {
    static const FrameStats none;
    return host ? host->last : none;
}

GpuCache* Renderer::cache() { return host ? &host->cache : nullptr; }

void Renderer::DrawableSize(int& w, int& h) {
    w = engine::Screen::width;
    h = engine::Screen::height;
    if (host) host->Size(w, h);
}

// The setting lives in the host: without one the call is dropped, and a new Init starts from the
// default again.
void Renderer::UsePixelBuffer(bool on) {
    if (host) host->reader.usePbo = on;
}

void Renderer::KeepBackgrounds(bool on) {
    if (host) host->scene.keepBackgrounds = on;
}

}  // namespace render
