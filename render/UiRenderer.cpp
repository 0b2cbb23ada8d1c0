/*
 * Draws one frame of UI in two stages: widgets are first recorded into an ImGui draw list as
 * triangles, then that list is replayed with plain GL calls. Init must succeed before Draw, with a
 * GL context current for both and for Shutdown. Draw gathers and sorts the widgets, DrawWidget and
 * DrawText append their shapes and glyphs, and RenderDrawData uploads and draws the result.
 * Widgets measure y upwards from the bottom of the screen, ImGui downwards from the top, so
 * positions are flipped on the way in and clip rectangles flipped back for GL.
 */
#include "render/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <filesystem>

#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UICurve.h"
#include "engine/UITextInput.h"
#include "engine/UIWidget.h"
#include "render/GpuCache.h"

namespace render {

namespace {

const char* kUiVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// One shader serves text, images and plain shapes: ImGui points the vertices of solid shapes at a
// white texel in the font atlas, so the product is just the vertex colour.
const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vUv);
}
)";

constexpr float kFontBakeSize = 32.0f;  // pixels; drawn text is scaled from this

ImU32 Col(const engine::Vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Carries the GL texture name inside ImGui's texture handle; RenderDrawData undoes the cast before
// binding. No ownership passes with it.
ImTextureID TexId(GLuint id) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)); }

// Widget rectangle (pixels, origin bottom left) as ImGui's top-left corners.
void ToImGui(const engine::Vec4& r, int screenH, ImVec2& min, ImVec2& max) {
    // On a 600 pixel high screen, a rectangle with x 10, y 20, width 100 and height 50 gives min
    // (10, 530) and max (110, 580).
    min = ImVec2(r.x, static_cast<float>(screenH) - (r.y + r.w));
    max = ImVec2(r.x + r.z, static_cast<float>(screenH) - r.y);
}

// Vertex attributes of the bound array buffer, starting at vertex `first`.
void PointAttributes(unsigned int first) {
    const GLsizei stride = sizeof(ImDrawVert);
    // Byte offset of a field in vertex `first`. With ImGui's default 20-byte vertex, first = 100
    // puts the position at byte 2000, the uv at 2008 and the colour at 2016.
    auto at = [&](size_t field) {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(ImDrawVert) + field);
    };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    // GL_TRUE maps the colour bytes 0..255 to 0..1, the range the shader multiplies with.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

}  // namespace

// Builds the font atlas first, then the shader program, then the vertex objects. When the program
// fails to build it returns false with the context and font texture already created; Shutdown is
// what frees them.
bool UiRenderer::Init(std::string* error) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from reading or writing its settings file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "zendra_gl3";
    // Lets ImGui put more than 65536 vertices in one list while indices stay 16 bits wide. It then
    // emits commands with a vertex offset, which RenderDrawData has to honour.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // With an error code argument, exists() reports a file system error as false instead of
    // throwing, and the built-in font is used.
    std::error_code ec;
    if (!fontPath.empty() && std::filesystem::exists(fontPath, ec))
        font_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kFontBakeSize);
    if (!font_) {
        ImFontConfig cfg;
        cfg.SizePixels = kFontBakeSize;
        font_ = io.Fonts->AddFontDefault(&cfg);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the atlas from the fonts added so far, so they must be added before this call. The
    // atlas owns the pixels; they are not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The default minifying filter expects mipmaps, and none are uploaded, so the texture would be
    // incomplete without this. Linear filtering also smooths text drawn at other sizes than the
    // baked one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(TexId(fontTexture_));

    if (!program_.Build(kUiVertex, kUiFragment, error)) return false;
    projLoc_ = program_.Uniform("uProj");
    texLoc_ = program_.Uniform("uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding, the enabled attributes and the buffer
    // they read from.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributes(0);
    glBindVertexArray(0);
    order_.reserve(256);
    return true;
}

// Handles are zeroed after deletion so a second call does not delete them again, and the null
// context makes a later Draw return at once. The font belongs to the context's atlas, so its
// pointer is only cleared.
void UiRenderer::Shutdown() {
    program_.Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    vao_ = vbo_ = ibo_ = fontTexture_ = 0;
    if (context_) ImGui::DestroyContext(context_);
    context_ = nullptr;
    font_ = nullptr;
}

// Works in two passes, because alignment needs the width of a whole line and centring needs the
// number of lines: first the runs are cut into measured pieces, then the pieces are placed from
// left to right.
void UiRenderer::DrawText(ImDrawList& dl, const engine::UILabel& label, int screenH) {
    float size = label.fontSize * engine::UIWidget::Scale();
    ImVec2 min, max;
    ToImGui(label.ScreenRect(), screenH, min, max);
    // Lines of coloured pieces: runs split at line breaks.
    struct Piece {
        std::string text;
        ImU32 col;
        float width;
    };
    std::vector<std::vector<Piece>> lines(1);
    for (const engine::TextRun& run : label.Runs()) {
        engine::Vec4 c = run.color * label.color;
        size_t start = 0;
        // The test is <= so that a trailing line break is handled: "ab\n" stores "ab", opens a
        // second line, then finds an empty rest at start = 3 and stops. Empty lines hold no pieces
        // but still take up height.
        while (start <= run.text.size()) {
            size_t nl = run.text.find('\n', start);
            std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                float wpx = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, part.c_str()).x;
                lines.back().push_back({part, Col(c), wpx});
            }
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    float total = size * static_cast<float>(lines.size());
    // Centres the block vertically: two lines of size 20 in a rectangle 100 high start 30 below
    // its top. A block taller than the rectangle gets a negative offset and sticks out equally at
    // both ends.
    float y = min.y + (max.y - min.y - total) * 0.5f;
    // The shadow offset grows with the text but stays at least one pixel: size 48 gives 3, size 10
    // gives 1.
    float shadow = std::max(1.0f, size / 16.0f);
    // Scaled by the label's alpha so the shadow fades out together with the label.
    ImU32 shadowCol = Col(engine::Vec4(0, 0, 0, 0.6f * label.color.a));
    for (auto& line : lines) {
        float lw = 0;
        for (auto& p : line) lw += p.width;
        float x = min.x;
        if (label.align == engine::UILabel::Align::Center) x = min.x + (max.x - min.x - lw) * 0.5f;
        if (label.align == engine::UILabel::Align::Right) x = max.x - lw;
        for (auto& p : line) {
            // A soft drop shadow keeps text readable over the scene and the sky.
            dl.AddText(font_, size, ImVec2(x + shadow, y + shadow), shadowCol, p.text.c_str());
            dl.AddText(font_, size, ImVec2(x, y), p.col, p.text.c_str());
            x += p.width;
        }
        y += size;
    }
}

// Picks the drawing code by the widget's run-time type; the first cast that succeeds wins, and a
// widget matching none of them draws nothing. Later calls paint over earlier ones, so the order
// inside each branch matters.
void UiRenderer::DrawWidget(ImDrawList& dl, engine::UIWidget& w, int screenH, GpuCache& cache) {
    ImVec2 min, max;
    ToImGui(w.ScreenRect(), screenH, min, max);
    float s = engine::UIWidget::Scale();
    // `at` is the middle of the text when `centre` is set, otherwise the middle of its left edge.
    // Text measuring 100 by 20 at (200, 50) starts at (150, 40) when centred and at (200, 40) when
    // not.
    auto caption = [&](const std::string& text, float fontSize, const engine::Vec4& col, ImVec2 at, bool centre) {
        if (text.empty()) return;
        float size = fontSize * s;
        ImVec2 ts = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
        ImVec2 p = centre ? ImVec2(at.x - ts.x * 0.5f, at.y - ts.y * 0.5f) : ImVec2(at.x, at.y - ts.y * 0.5f);
        dl.AddText(font_, size, p, Col(col), text.c_str());
    };
    ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    if (auto* curve = dynamic_cast<engine::UICurve*>(&w)) {
        if (curve->background.a > 0.0f) dl.AddRectFilled(min, max, Col(curve->background), 4.0f * s);
        auto at = [&](const engine::Vec2& p) {
            engine::Vec2 q = curve->ToScreen(p);
            return ImVec2(q.x, static_cast<float>(screenH) - q.y);
        };
        for (const auto& h : curve->handles) {
            dl.AddLine(at(h.anchor), at(h.at), Col(curve->handleColor), std::max(1.0f, s));
            dl.AddCircleFilled(at(h.at), 6.0f * s, Col(curve->handleColor));
        }
        // Starting at 1 joins each point to the one before it, so a curve with no points or a
        // single one draws no segment.
        for (size_t i = 1; i < curve->points.size(); ++i)
            dl.AddLine(at(curve->points[i - 1]), at(curve->points[i]), Col(curve->color), std::max(1.0f, curve->thickness * s));
    } else if (auto* label = dynamic_cast<engine::UILabel*>(&w)) {
        if (label->color.a > 0.0f) DrawText(dl, *label, screenH);
    } else if (auto* sprite = dynamic_cast<engine::UISprite*>(&w)) {
        engine::Vec4 uv;
        // Without a usable uv rectangle the sprite is skipped; unlike a button it has no plain
        // fallback.
        if (sprite->UvRect(uv)) {
            GLuint tex = cache.Texture(sprite->atlas->texture);
            // Atlas rows were flipped on upload, so v from the top becomes 1 - v.
            dl.AddImage(TexId(tex), min, max, ImVec2(uv.x, 1.0f - uv.y), ImVec2(uv.z, 1.0f - uv.w), Col(sprite->color));
        }
    } else if (auto* button = dynamic_cast<engine::UIButton*>(&w)) {
        bool drawn = false;
        if (button->atlas && button->atlas->texture && button->atlas->Has(button->spriteName)) {
            const engine::SpriteRect& r = button->atlas->sprites.at(button->spriteName);
            // At least 1, so a texture of zero size cannot cause a division by zero below.
            float tw = static_cast<float>(std::max(button->atlas->texture->width(), 1));
            float th = static_cast<float>(std::max(button->atlas->texture->height(), 1));
            GLuint tex = cache.Texture(button->atlas->texture);
            // Turns sprite pixels into uv, with v flipped. A 64 by 32 sprite at (64, 32) in a 256
            // by 128 texture spans u 0.25 to 0.5 and v 0.75 to 0.5.
            dl.AddImage(TexId(tex), min, max, ImVec2(r.x / tw, 1.0f - r.y / th),
                        ImVec2((r.x + r.w) / tw, 1.0f - (r.y + r.h) / th), Col(button->CurrentColor()));
            drawn = true;
        }
        if (!drawn) dl.AddRectFilled(min, max, Col(button->CurrentColor()), 6.0f * s);
        engine::Vec4 tc = button->textColor;
        if (!button->isEnabled) tc.a *= 0.5f;
        caption(button->caption, button->fontSize, tc, centre, true);
    } else if (auto* input = dynamic_cast<engine::UITextInput*>(&w)) {
        dl.AddRectFilled(min, max, Col(input->color), 4.0f * s);
        if (input->isSelected()) dl.AddRect(min, max, Col(engine::Vec4(1, 0.85f, 0.3f, 1)), 4.0f * s, 0, 2.0f * s);
        bool empty = input->value().empty();
        const std::string& text = empty ? input->defaultText : input->value();
        engine::Vec4 tc = input->textColor;
        if (empty) tc.a *= 0.45f;
        float pad = 8.0f * s;
        const float size = input->fontSize * s;
        // The highlight goes in before the caption so the text stays on top. The default text
        // shown in an empty field is not highlighted.
        if (input->isSelected() && input->allSelected() && !empty) {
            const float w = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x;
            dl.AddRectFilled(ImVec2(min.x + pad - 1.0f, centre.y - size * 0.55f), ImVec2(min.x + pad + w + 1.0f, centre.y + size * 0.55f),
                             Col(engine::Vec4(0.25f, 0.45f, 0.85f, 0.8f)));
        }
        caption(text, input->fontSize, tc, ImVec2(min.x + pad, centre.y), false);
        if (input->isSelected()) {
            // The caret is placed after the text before it, so that part is measured by itself. An
            // empty field uses an empty string, which keeps the caret at the left edge instead of
            // inside the default text.
            const std::string before = empty ? std::string() : text.substr(0, std::min(input->caret(), text.size()));
            float x = min.x + pad + (before.empty() ? 0.0f : font_->CalcTextSizeA(size, FLT_MAX, 0.0f, before.c_str()).x) + 1.0f;
            dl.AddLine(ImVec2(x, centre.y - size * 0.5f), ImVec2(x, centre.y + size * 0.5f), Col(input->textColor),
                       std::max(1.0f, s * 1.5f));
        }
    } else if (auto* box = dynamic_cast<engine::UICheckbox*>(&w)) {
        // The box is a square on the shorter side, at the left end. In a 200 by 40 widget it is 40
        // wide, and the mark, inset by 22 percent, is 22.4 wide.
        float side = std::min(max.x - min.x, max.y - min.y);
        ImVec2 bmin(min.x, centre.y - side * 0.5f), bmax(min.x + side, centre.y + side * 0.5f);
        dl.AddRectFilled(bmin, bmax, Col(engine::Vec4(0.1f, 0.1f, 0.12f, 0.85f)), 4.0f * s);
        dl.AddRect(bmin, bmax, Col(engine::Vec4(0.8f, 0.8f, 0.85f, 1)), 4.0f * s, 0, std::max(1.0f, 1.5f * s));
        if (box->value) {
            float in = side * 0.22f;
            dl.AddRectFilled(ImVec2(bmin.x + in, bmin.y + in), ImVec2(bmax.x - in, bmax.y - in),
                             Col(engine::Vec4(0.35f, 0.85f, 0.4f, 1)), 2.0f * s);
        }
        caption(box->caption, 20.0f, engine::Vec4(1), ImVec2(bmax.x + 8.0f * s, centre.y), false);
    }
}

// A size of zero or less returns early, since the projection divides by both width and height.
void UiRenderer::Draw(int screenW, int screenH, GpuCache& cache, FrameStats& stats) {
    if (!context_ || screenW <= 0 || screenH <= 0) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(screenW), static_cast<float>(screenH));
    io.DeltaTime = 1.0f / 60.0f;  // ImGui's own animations are unused; any positive step serves
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();

    // The pointers are collected anew each frame, so none left from the previous frame is used.
    order_.clear();
    for (engine::UIWidget* w : engine::UIWidget::All())
        if (w->isActiveAndEnabled()) order_.push_back(w);
    // std::sort does not keep equal elements in order, so the serial settles ties in depth;
    // otherwise overlapping widgets could swap places. Depth and serial pairs (1, 7), (0, 9), (1,
    // 3) are drawn as (0, 9), (1, 3), (1, 7).
    std::sort(order_.begin(), order_.end(), [](const engine::UIWidget* a, const engine::UIWidget* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial() < b->serial();
    });
    for (engine::UIWidget* w : order_) {
        engine::Vec4 clip;
        bool clipped = engine::UIScrollView::ClipRectOf(*w, clip);
        // Each push needs its matching pop after the widget, or the clip would carry over to the
        // next ones.
        if (clipped) {
            ImVec2 cmin, cmax;
            ToImGui(clip, screenH, cmin, cmax);
            dl.PushClipRect(cmin, cmax, true);
        }
        DrawWidget(dl, *w, screenH, cache);
        if (clipped) dl.PopClipRect();
    }
    // Finishes the lists; the draw data stays valid only until the next NewFrame.
    ImGui::Render();
    RenderDrawData(*ImGui::GetDrawData(), screenW, screenH, stats);
}

// Sets the GL state it depends on itself. On return blending and the scissor test are off, and so
// are depth testing and face culling, so a later pass must enable what it needs.
void UiRenderer::RenderDrawData(const ImDrawData& data, int screenW, int screenH, FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW, screenH);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour blends normally; alpha keeps the screen opaque so captures stay solid.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_.id());
    // Top-left origin, y down, in pixels.
    const float l = 0, r = static_cast<float>(screenW), t = 0, b = static_cast<float>(screenH);
    // Stored column by column. On an 800 by 600 screen, x = 400 maps to 0 and y = 150 to -0.5 + 1
    // = 0.5, in the upper half.
    const float proj[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0,
                            (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    glUniformMatrix4fv(projLoc_, 1, GL_FALSE, proj);
    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        // Vertex offsets count from the start of each list, so the attributes return to 0 in case
        // the previous list left them elsewhere.
        unsigned int boundOffset = 0;
        PointAttributes(0);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Commands holding a user callback are skipped and the callback is not called.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            float x0 = cmd.ClipRect.x, y0 = cmd.ClipRect.y, x1 = cmd.ClipRect.z, y1 = cmd.ClipRect.w;
            // An empty clip shows nothing, and a negative size would be a GL error in glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor box from the bottom: on a 600 high screen a clip from y 100
            // to 150 becomes y 450 with height 50.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(screenH) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // GLES 3.0 has no base-vertex draws: point the attributes at the command's vertices.
            if (cmd.VtxOffset != boundOffset) {
                PointAttributes(cmd.VtxOffset);
                boundOffset = cmd.VtxOffset;
            }
            // IdxOffset counts indices while GL wants bytes: offset 300 with 2-byte indices is
            // byte 600.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
            stats.drawCalls++;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace render
