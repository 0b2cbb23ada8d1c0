/*
 * Sizes the pixel buffer and gives bounds-checked colour access: reads outside return transparent
 * black, writes outside are ignored without raising the version.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Texture::Resize(int w, int h) {
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ++version_;
}

Vec4 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
    const uint8_t* p = PixelAt(x, y);
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Clamps before scaling, so 1.5 stores 255, while 0.5 gives 127.5 and rounds to 128.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
    ++version_;
}

}  // namespace engine
