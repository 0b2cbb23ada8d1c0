#pragma once
// Pixel art in the classic 64 x 32 skin layout: the built-in skins and the fixed textures of the
// character types that take no skin. Regions (pixels, top-left origin): head net at (0, 0) for
// 8x8x8, body at (16, 16) for 8x12x4, arm at (40, 16) and leg at (0, 16) for 4x12x4 (the left
// limbs mirror the right ones), ears at (56, 0) for 2x3x1, tail at (56, 16) for 2x10x2.

#include "tools/assetgen/Image.h"
#include "tools/assetgen/MeshData.h"

#include <string>
#include <vector>

namespace assetgen {

inline constexpr BoxNet kHeadNet{0, 0, 8, 8, 8};
inline constexpr BoxNet kBodyNet{16, 16, 8, 12, 4};
inline constexpr BoxNet kArmNet{40, 16, 4, 12, 4};
inline constexpr BoxNet kLegNet{0, 16, 4, 12, 4};
inline constexpr BoxNet kEarNet{56, 0, 2, 3, 1};
inline constexpr BoxNet kTailNet{56, 16, 2, 10, 2};

enum class Hair { Short, Long, Bald, Cap, Helmet, Hood, Spiky };
enum class Shirt { Plain, Stripes, Suit, Armor, Overalls, Apron, Spacesuit };

struct SkinStyle {
    std::string name;
    Rgba skin, hair, eyes, shirt, accent, pants, shoes;
    Hair hairStyle = Hair::Short;
    Shirt shirtStyle = Shirt::Plain;
    int seed = 1;
};

const std::vector<SkinStyle>& BuiltInSkins();
Image PaintSkin(const SkinStyle& style);
// Fixed textures of the skin-less types, by name: "robot", "dino", "alien".
Image PaintFixedTexture(const std::string& name);

}  // namespace assetgen
