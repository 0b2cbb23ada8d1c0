#pragma once
// A texture: RGBA8 pixels in rows from the top, plus how it is sampled. The renderer uploads it
// again whenever `version()` changes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    Texture() = default;
    Texture(int w, int h) { Resize(w, h); }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int w, int h);
    // Pixel (x, y) with y counted from the top row; values 0 to 255.
    const uint8_t* PixelAt(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    Vec4 GetPixel(int x, int y) const;  // colour 0 to 1, y from the top
    void SetPixel(int x, int y, const Vec4& colour);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() {
        ++version_;
        return pixels_;
    }
    uint64_t version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
