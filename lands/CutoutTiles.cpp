#include "lands/CutoutTiles.h"

#include "engine/Texture.h"

namespace zendra {

uint64_t CutoutTiles(const engine::Texture& atlas) {
    const int w = atlas.width(), h = atlas.height();
    if (w < 8 || h < 8 || atlas.pixels().size() < static_cast<size_t>(w) * h * 4) return 0;
    uint64_t mask = 0;
    for (int y = 0; y < h; ++y) {
        // Rows of the texture run from the top; atlas rows are counted from the bottom.
        const int rowFromBottom = (h - 1 - y) * 8 / h;
        for (int x = 0; x < w; ++x) {
            if (atlas.PixelAt(x, y)[3] >= 128) continue;
            const int column = x * 8 / w;
            // Row 7 (the top) holds tiles 1 to 8, row 0 tiles 9 to 16, row 1 tiles 17 to 24, ...
            const int firstTile = rowFromBottom == 7 ? 1 : 9 + 8 * rowFromBottom;
            mask |= uint64_t{1} << (firstTile - 1 + column);
        }
    }
    return mask;
}

}  // namespace zendra
