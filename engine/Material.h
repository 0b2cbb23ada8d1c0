#pragma once
// Surface description the renderer understands. `shader` picks the kind:
//   "opaque"      lit, depth-written, back faces culled
//   "transparent" lit, alpha-blended, drawn after opaque things
//   "twoSided"    lit, no culling (alpha-tested at 0.5)
//   "cutout"      lit, alpha-tested at 0.5, back faces culled unless twoSided
//   "unlit"       texture * colour, no light
//   "ghost"       unlit, alpha-blended, no depth write (translucent ghost look)
//   "ghostLit"    lit, alpha-blended (the alternative ghost look)
//   "skybox"      six faces in `faces` (front, back, left, right, up, down)

#include <array>
#include <memory>
#include <string>

#include "engine/MathUtil.h"
#include "engine/Texture.h"

namespace engine {

class Material {
public:
    std::string name;
    std::string shader = "opaque";
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureOffset{0.0f};  // texture coordinates, repeat-wrapped
    Vec2 mainTextureScale{1.0f};
    Vec4 color{1.0f};
    bool twoSided = false;
    std::array<std::shared_ptr<Texture>, 6> faces;  // skybox only

    bool IsCutout() const { return shader == "twoSided" || shader == "cutout"; }
    bool IsTransparent() const { return shader == "transparent" || shader == "ghost" || shader == "ghostLit"; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
