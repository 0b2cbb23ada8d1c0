#pragma once
// The renderer's entry point for the app. Init once with the window's GL context current, then
// RenderFrame each frame (every enabled camera by depth, then the widget tree) before the app runs
// World::EndOfFrame (capture reads the finished frame there) and swaps. Init installs the
// renderer as engine::RenderHost::current, so the system can draw a camera on demand and read
// pixels back.

#include <SDL.h>

#include <string>

#include "render/SceneRenderer.h"

namespace render {

class GpuCache;

class Renderer {
public:
    // False with a reason when the context cannot run our shaders.
    static bool Init(SDL_Window* window, SDL_GLContext context, std::string* error = nullptr);
    static void RenderFrame();
    static void Shutdown();
    static bool initialized();

    // Whether RenderFrame draws the widget tree (capture of the bare scene turns it off).
    static inline bool drawUi = true;
    // Whether the editor's screen shows the editing handles (with the widgets only). Shots, frame
    // images, movies and `zendra render` never do: they draw through RenderCamera or without UI.
    static inline bool drawHandles = true;
    static const FrameStats& lastFrame();
    static GpuCache* cache();
    // Drawable size of the window, in pixels.
    static void DrawableSize(int& w, int& h);
    // UI scale for a window: its pixel density against a 96 dpi desktop (and the drawable to
    // window ratio on high-density desktops), in [1, 4], so controls stay finger-sized on phones.
    // 1 when the display does not say. Init sets engine::Screen::dpiScale from it.
    static float UiScaleFor(SDL_Window* window);
    // Read-back through a pixel-pack buffer, or straight into memory (default).
    static void UsePixelBuffer(bool on);
    // Whether a still camera's land and sky are kept between frames (SceneRenderer).
    static void KeepBackgrounds(bool on);
    // Once a recording's shaders are compiled: the pages of the shader compiler's code (libLLVM,
    // which a software rasteriser and some GPU drivers load, about 50 MiB once touched) are given
    // back to the system, so the encoders' memory does not come on top of them. They stay in the
    // page cache; a later compilation maps them in again.
    static void ReleaseShaderCompiler();
};

}  // namespace render
