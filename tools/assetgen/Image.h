#pragma once
// RGBA8 picture with the few drawing operations the generator needs, and a PNG writer whose
// output depends only on the pixels (no time, gamma or text chunks), so builds are reproducible.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// Colour from 0xRRGGBB, opaque.
constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255) {
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}
// Brightness change by `percent` (-100..100), alpha kept.
Rgba Shade(Rgba c, int percent);
Rgba Mix(Rgba a, Rgba b, float t);  // t in [0, 1]

// Pixels top row first, as PNG stores them; (0, 0) is the top-left pixel.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = Rgba{0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba Get(int x, int y) const;      // clamped to the edges
    void Set(int x, int y, Rgba c);    // ignores pixels outside
    void Blend(int x, int y, Rgba c);  // alpha-over
    void FillRect(int x, int y, int w, int h, Rgba c);
    void Outline(int x, int y, int w, int h, Rgba c);
    void Line(int x0, int y0, int x1, int y1, Rgba c, int thickness = 1);
    void Disc(float cx, float cy, float radius, Rgba c);
    void Ring(float cx, float cy, float radius, float thickness, Rgba c);
    // Filled triangle, pixel centres inside the three points (any winding).
    void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c);
    void Blit(const Image& src, int dx, int dy);  // alpha-over
    Image ScaledNearest(int factor) const;
    Image SubImage(int x, int y, int w, int h) const;
    const std::vector<Rgba>& Pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

// Encoded PNG bytes (RGBA, 8 bits, no ancillary chunks); empty on failure.
std::vector<uint8_t> EncodePng(const Image& image);
// Decodes a PNG written by EncodePng or any RGBA/RGB PNG; false on damage.
bool DecodePng(const std::vector<uint8_t>& bytes, Image& out);

}  // namespace assetgen
