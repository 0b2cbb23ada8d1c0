#include "render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <deque>
#include <memory>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/RenderHost.h"
#include "engine/Screen.h"
#include "render/GpuCache.h"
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
    // Reads queued behind the drawing: each waits on its own fence, so reading frame N waits
    // neither for nor on the frame drawn after it (into another target).
    struct QueuedRead {
        const engine::RenderTexture* target;  // looked up again at the read: it may have died
        int x, y, w, h;
        GLsync fence;
    };
    static constexpr int kReadQueueDepth = 2;
    std::deque<QueuedRead> queued;
    FrameStats stats;
    FrameStats last;

    void Size(int& w, int& h) const {
        w = engine::Screen::width;
        h = engine::Screen::height;
        if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    }

    void RenderCamera(engine::Camera& camera) override {
        int w, h;
        Size(w, h);
        scene.Draw(camera, cache, w, h, stats);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    bool ReadPixels(const engine::RenderTexture* target, int x, int y, int w, int h, int channels,
                    engine::PixelImage& out) override {
        if (target) {
            GpuTarget* t = cache.FindTarget(target);
            // A target no camera has drawn into yet has nothing to read.
            if (!t) return false;
            return reader.Read(t->fbo, t->width, t->height, x, y, w, h, channels, out);
        }
        int sw, sh;
        Size(sw, sh);
        return reader.Read(0, sw, sh, x, y, w, h, channels, out);
    }

    bool BeginRead(const engine::RenderTexture* target, int x, int y, int w, int h) override {
        if (static_cast<int>(queued.size()) >= kReadQueueDepth) return false;
        if (target && !cache.FindTarget(target)) return false;
        GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (!fence) return false;
        // The drawing starts now, while the caller goes on to the next frame.
        glFlush();
        queued.push_back(QueuedRead{target, x, y, w, h, fence});
        return true;
    }
    bool FinishRead(engine::PixelImage& out) override {
        if (queued.empty()) return false;
        const QueuedRead r = queued.front();
        queued.pop_front();
        // Waits for the drawing up to this read only (a second at a time, so a lost context
        // cannot hang the caller for ever).
        GLenum state = GL_TIMEOUT_EXPIRED;
        for (int i = 0; i < 60 && state == GL_TIMEOUT_EXPIRED; ++i)
            state = glClientWaitSync(r.fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1000000000});
        glDeleteSync(r.fence);
        if (state == GL_TIMEOUT_EXPIRED || state == GL_WAIT_FAILED) return false;
        return ReadPixels(r.target, r.x, r.y, r.w, r.h, 4, out);
    }
    void DropReads() override {
        for (const QueuedRead& r : queued) glDeleteSync(r.fence);
        queued.clear();
    }
    int ReadQueueDepth() const override { return kReadQueueDepth; }
};

std::unique_ptr<GlHost> host;

}  // namespace

bool Renderer::Init(SDL_Window* window, SDL_GLContext context, std::string* error) {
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
    if (!h->scene.Init(&why) || !h->ui.Init(&why)) {
        engine::Log::Dev("render: " + why);
        if (error) *error = why;
        h->scene.Shutdown();
        h->ui.Shutdown();
        return false;
    }
    host = std::move(h);
    int w, hh;
    host->Size(w, hh);
    engine::Screen::width = w;
    engine::Screen::height = hh;
    engine::Screen::dpiScale = UiScaleFor(window);
    engine::RenderHost::current = host.get();
    return true;
}

float Renderer::UiScaleFor(SDL_Window* window) {
    if (!window) return 1.0f;
    float scale = 1.0f;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (ww > 0 && dw > ww) scale = static_cast<float>(dw) / static_cast<float>(ww);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        scale = std::max(scale, ddpi / 96.0f);
    return std::clamp(scale, 1.0f, 4.0f);
}

void Renderer::RenderFrame() {
    if (!host) return;
    int w, h;
    host->Size(w, h);
    // The scene and the widgets lay themselves out against the drawable size.
    engine::Screen::width = w;
    engine::Screen::height = h;
    host->stats.Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The first camera drawn to the screen clears it itself when it covers all of it; clearing
    // before it as well would cost a full-screen fill for nothing on a software rasteriser.
    bool firstCoversScreen = false;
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
    for (engine::Camera* cam : engine::Camera::AllCameras())
        if (cam->isActiveAndEnabled())
            host->scene.Draw(*cam, host->cache, w, h, host->stats, drawUi && drawHandles && !cam->targetTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (drawUi) host->ui.Draw(w, h, host->cache, host->stats);
    host->last = host->stats;
    host->stats.Clear();
    // GL objects of meshes and textures that died this frame go now.
    host->cache.Sweep();
}

void Renderer::Shutdown() {
    if (!host) return;
    if (engine::RenderHost::current == host.get()) engine::RenderHost::current = nullptr;
    host->ui.Shutdown();
    host->scene.Shutdown();
    host->reader.Release();
    host->DropReads();
    host->cache.Clear();
    host.reset();
}

bool Renderer::initialized() { return host != nullptr; }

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

void Renderer::UsePixelBuffer(bool on) {
    if (host) host->reader.usePbo = on;
}

void Renderer::KeepBackgrounds(bool on) {
    if (host) host->scene.keepBackgrounds = on;
}

}  // namespace render
