#include "appearance/UserImageRules.h"

#include <algorithm>
#include <cstring>

#include "engine/Texture.h"

namespace zendra {

namespace {

// Rows [top, top + h) and columns [0, w) of `src` (rows counted from the top).
std::shared_ptr<engine::Texture> Cut(const engine::Texture& src, int top, int w, int h) {
    auto out = std::make_shared<engine::Texture>(w, h);
    out->name = src.name;
    out->filterMode = src.filterMode;
    out->wrapMode = src.wrapMode;
    auto& px = out->mutablePixels();
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * static_cast<size_t>(w) * 4], src.PixelAt(0, top + y),
                    static_cast<size_t>(w) * 4);
    return out;
}

}  // namespace

std::shared_ptr<engine::Texture> NormaliseUserSkin(const std::shared_ptr<engine::Texture>& picture) {
    if (!picture || picture->width() != picture->height() || picture->height() < 2) return picture;
    return Cut(*picture, 0, picture->width(), picture->height() / 2);
}

std::shared_ptr<engine::Texture> NormaliseUserProp(const std::shared_ptr<engine::Texture>& picture, int side,
                                                   const std::shared_ptr<engine::Texture>& placeholder) {
    if (!picture) return placeholder;
    const int w = picture->width(), h = picture->height();
    if (w == side && h == side) return picture;
    if (w < side || h < side) return placeholder;
    // Texture rows are counted from the bottom in the picture's own terms: the lower-left block
    // is the last `side` rows from the top.
    return Cut(*picture, h - side, side, side);
}

}  // namespace zendra
