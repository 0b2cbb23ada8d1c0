#include "lands/MapCtrlr.h"

#include "engine/Texture.h"

namespace zendra {

ByteMap2D MapCtrlr::DoByteMapFromTexture(const engine::Texture& pngMap) {
    const int n = pngMap.width();
    const int h = pngMap.height();
    ByteMap2D map(n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n && y < h; ++y) {
            // Texture rows run from the top; the map's y runs from the bottom.
            const float alpha = static_cast<float>(pngMap.PixelAt(x, h - 1 - y)[3]) / 255.0f;
            map.Set(x, y, alpha > 0.1f ? 1 : 0);
        }
    }
    return map;
}

}  // namespace zendra
