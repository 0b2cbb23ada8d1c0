#pragma once
// The built-in block atlas "ChunkMap" (8 x 8 tiles of 16 px, 128 x 128) and the six faces of
// the default sky ("Skybox/front" ... "Skybox/down", 128 x 128).

#include "tools/assetgen/Image.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

inline constexpr int kTilePx = 16;

// Pixel position (top-left corner) of brick tile k (1..64) in the atlas image. The land's
// texture coordinates have their origin at the image's bottom-left: tiles 1-8 are the top row,
// 9-16 the bottom row, 17-24 the row above it, and so on up to 57-64 just below the top row.
std::pair<int, int> TileOrigin(int k);
Image PaintTile(int k);
Image BlockAtlas();
// Faces in the order front, back, left, right, up, down.
std::vector<std::pair<std::string, Image>> SkyFaces();

}  // namespace assetgen
