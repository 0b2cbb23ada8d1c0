/*
 * Draws a model into a small picture with a depth buffer. The vertices are first measured along
 * the camera's axes to find the scale, then each triangle is projected, filled pixel by pixel,
 * textured and lit. A last pass adds the outline around what was drawn. Slots are drawn in order,
 * and depth decides which surface shows.
 */
#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace assetgen {

// A mesh without vertices gives the blank image. The pitch must stay short of straight up or down,
// where the cross product for `right` becomes zero, and the margin must be less than half the
// size.
Image RenderPreview(const PreviewModel& model, int size, int margin, float yawDegrees, float pitchDegrees) {
    Image img(size, size);
    const MeshData& m = model.mesh;
    if (m.vertices.empty()) return img;
    const float yaw = yawDegrees * 3.14159265f / 180, pitch = pitchDegrees * 3.14159265f / 180;
    // Camera on the model's front (+z) side, turned towards its right (+x), looking at it.
    const glm::vec3 toCamera(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                             std::cos(yaw) * std::cos(pitch));
    const glm::vec3 forward = -toCamera;
    // Left-handed: screen right = up x forward, screen up = forward x right.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::vec3 up = glm::cross(forward, right);
    const glm::vec3 light = glm::normalize(glm::vec3(0.4f, 1.0f, 0.7f));

    glm::vec2 mn(FLT_MAX), mx(-FLT_MAX);
    for (const Vertex& v : m.vertices) {
        const glm::vec2 s(glm::dot(v.position, right), glm::dot(v.position, up));
        mn = glm::min(mn, s), mx = glm::max(mx, s);
    }
    // The larger extent fills the free space, so proportions are kept: size 64, margin 4 and
    // extent 2 give 56 / 2 = 28 pixels per unit. A model without extent uses scale 1.
    const float extent = std::max(mx.x - mn.x, mx.y - mn.y);
    const float scale = extent > 0 ? float(size - 2 * margin) / extent : 1;
    const glm::vec2 mid = (mn + mx) * 0.5f;
    // Image rows grow downwards, hence the minus for y. The z result is the distance along the
    // view, smaller being nearer.
    auto project = [&](glm::vec3 p) {
        return glm::vec3(size * 0.5f + (glm::dot(p, right) - mid.x) * scale,
                         size * 0.5f - (glm::dot(p, up) - mid.y) * scale, glm::dot(p, forward));
    };

    std::vector<float> depth(size_t(size) * size, FLT_MAX);
    for (size_t slot = 0; slot < m.primitives.size(); ++slot) {
        // A slot without a texture shows its tint alone, and one without a tint uses white.
        const Image* tex = slot < model.slotTextures.size() && model.slotTextures[slot].Width() > 0
                               ? &model.slotTextures[slot]
                               : nullptr;
        const Rgba tint = slot < model.slotColors.size() ? model.slotColors[slot] : Hex(0xFFFFFF);
        const auto& tris = m.primitives[slot];
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Vertex& a = m.vertices[tris[t]];
            const Vertex& b = m.vertices[tris[t + 1]];
            const Vertex& c = m.vertices[tris[t + 2]];
            // One vertex's normal is enough, as AddQuad gives the same one to all corners of a
            // quad.
            const bool facing = glm::dot(a.normal, toCamera) > 0;
            if (!facing && !model.twoSided) continue;
            const glm::vec3 n = facing ? a.normal : -a.normal;
            // Runs from 0.55 for faces turned away from the light to 1.0 for those straight
            // towards it.
            const float lit = 0.55f + 0.45f * std::max(0.0f, glm::dot(n, light));
            const glm::vec3 pa = project(a.position), pb = project(b.position), pc = project(c.position);
            const int x0 = std::max(0, int(std::floor(std::min({pa.x, pb.x, pc.x}))));
            const int x1 = std::min(size - 1, int(std::ceil(std::max({pa.x, pb.x, pc.x}))));
            const int y0 = std::max(0, int(std::floor(std::min({pa.y, pb.y, pc.y}))));
            const int y1 = std::min(size - 1, int(std::ceil(std::max({pa.y, pb.y, pc.y}))));
            // Twice the signed area. Dividing by it with its sign makes the weights positive
            // inside the triangle for either winding, so back faces fill too.
            const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            if (std::fabs(area) < 1e-8f) continue;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    // Sampled at the pixel's centre.
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float w0 = ((pb.x - px) * (pc.y - py) - (pb.y - py) * (pc.x - px)) / area;
                    const float w1 = ((pc.x - px) * (pa.y - py) - (pc.y - py) * (pa.x - px)) / area;
                    const float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    // Plain linear weights are exact for depth and texture because the projection
                    // has no perspective.
                    const float z = w0 * pa.z + w1 * pb.z + w2 * pc.z;
                    float& zb = depth[size_t(y) * size + x];
                    // On equal depth the surface drawn first stays.
                    if (z >= zb) continue;
                    Rgba col = tint;
                    if (tex) {
                        const glm::vec2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
                        // A coordinate of exactly 1 on a 16 pixel texture gives 16, which the
                        // clamp brings back to 15.
                        const int tx = std::clamp(int(std::floor(uv.x * tex->Width())), 0, tex->Width() - 1);
                        const int ty =
                            std::clamp(int(std::floor(uv.y * tex->Height())), 0, tex->Height() - 1);
                        const Rgba s = tex->Get(tx, ty);
                        // Skipped before the depth is stored, so whatever lies behind the hole can
                        // still be drawn.
                        if (s.a < 128) continue;
                        col = Rgba{uint8_t(s.r * tint.r / 255), uint8_t(s.g * tint.g / 255),
                                   uint8_t(s.b * tint.b / 255), 255};
                    }
                    zb = z;
                    auto sh = [lit](uint8_t v) { return uint8_t(std::min(255.0f, v * lit)); };
                    img.Set(x, y, Rgba{sh(col.r), sh(col.g), sh(col.b), 255});
                }
        }
    }
    // A dark one-pixel outline keeps light items readable on light buttons.
    Image out = img;
    // Reads img and writes out; working in one image would let the outline grow from its own
    // pixels. Diagonal neighbours don't count, and a shape touching the picture's border has no
    // room for an outline there.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (img.Get(x, y).a) continue;
            bool edge = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < size && ny < size && img.Get(nx, ny).a) edge = true;
            }
            if (edge) out.Set(x, y, Rgba{30, 30, 40, 255});
        }
    return out;
}

}  // namespace assetgen
