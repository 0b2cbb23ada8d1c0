#pragma once
// Draws the active widget tree with Dear ImGui's draw lists: every active, enabled widget at its
// anchored rectangle, in order of depth and then creation (later on top), clipped by the scroll
// views above it. ImGui only draws here; taps reach the widgets through engine::UIInput. The
// ImGui draw data is rendered by a small GL 3.3 / ES 3.0 backend of our own, so one GL loader
// (libepoxy) serves the whole renderer.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "render/GlShader.h"
#include "render/SceneRenderer.h"

struct ImDrawData;
struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {
class UIWidget;
class UILabel;
}  // namespace engine

namespace render {

class GpuCache;

class UiRenderer {
public:
    bool Init(std::string* error);
    void Shutdown();
    void Draw(int screenW, int screenH, GpuCache& cache, FrameStats& stats);

    // Font file used for the widgets' text; ImGui's built-in font when it cannot be read.
    static inline std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

private:
    void DrawWidget(ImDrawList& dl, engine::UIWidget& w, int screenH, GpuCache& cache);
    void DrawText(ImDrawList& dl, const engine::UILabel& label, int screenH);
    void RenderDrawData(const ImDrawData& data, int screenW, int screenH, FrameStats& stats);

    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    GlProgram program_;
    GLint projLoc_ = -1;
    GLint texLoc_ = -1;
    GLuint fontTexture_ = 0;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    std::vector<engine::UIWidget*> order_;  // reused each frame
};

}  // namespace render
