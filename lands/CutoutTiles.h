#pragma once
// Which tiles of the block atlas have holes: texels below half alpha, which a cut-out material
// drops. A land draws the faces of those tiles in a pass of their own, so that every other face
// is drawn without dropping texels, and a software rasteriser can test depth before shading.

#include <cstdint>

namespace engine {
class Texture;
}

namespace zendra {

// Bit (k - 1) is set when tile k (1 to 64) of the 8 x 8 atlas has a texel with alpha < 128.
// The tile layout is the UV rule's (TileUv): tile 1 at the top left, tiles 9 to 16 on the bottom row.
uint64_t CutoutTiles(const engine::Texture& atlas);

// The bit of CutoutTiles that the faces of `tile` sample, with the UV rule's repeat wrapping.
inline uint64_t TileBit(uint8_t tile) {
    const int e = static_cast<int>(tile) - 1;
    // Tile 0 (never a brick) samples row 7, column 7, as the UV rule's wrapping gives.
    return uint64_t{1} << (e < 0 ? 7 : e % 64);
}

}  // namespace zendra
