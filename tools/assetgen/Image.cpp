/*
 * Draws on an in-memory RGBA pixel array and converts it to and from PNG bytes through libpng. The
 * shapes end in one of two pixel writers: rectangles, outlines and lines overwrite through Set,
 * while discs, rings, triangles and blits composite through Blend. Both writers drop pixels
 * outside the picture, so shapes may hang over its edges, whereas reads through Get clamp to the
 * nearest edge pixel. The PNG functions hand libpng memory callbacks and rely on its long jump
 * back to setjmp for errors.
 */
#include "tools/assetgen/Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

// Positive percents move each channel towards 255, negative ones towards 0: 100 becomes 177 at +50
// (155 * 50 / 100 = 77) and 65 at -35.
Rgba Shade(Rgba c, int percent) {
    auto f = [percent](uint8_t v) {
        int t = percent >= 0 ? v + (255 - v) * percent / 100 : v + v * percent / 100;
        return uint8_t(std::clamp(t, 0, 255));
    };
    return Rgba{f(c.r), f(c.g), f(c.b), c.a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

// Needs at least one pixel, because a zero width or height would give the clamp reversed bounds.
Rgba Image::Get(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * width_ + x];
}

void Image::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = c;
}

void Image::Blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& d = pixels_[size_t(y) * width_ + x];
    // Copying when the target is fully transparent also keeps the division below from meeting a
    // total alpha of 0.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    const float a = c.a / 255.0f;
    const float outA = a + d.a / 255.0f * (1 - a);
    // Colours are stored without alpha multiplied in, so each is weighted by its coverage and
    // divided by the total. White at alpha 128 over opaque black gives outA 1 and channels of 128.
    auto ch = [&](uint8_t s, uint8_t t) {
        return uint8_t(std::lround((s * a + t * (d.a / 255.0f) * (1 - a)) / outA));
    };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::lround(outA * 255))};
}

void Image::FillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Image::Outline(int x, int y, int w, int h, Rgba c) {
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y, 1, h, c);
    FillRect(x + w - 1, y, 1, h, c);
}

// Steps once per pixel of the longer axis, so the line has no gaps, and stamps a square each time.
// Equal end points give a single stamp. With thickness 2, half is 1 and the stamp covers x - 1 and
// x, so even widths lean up and left.
void Image::Line(int x0, int y0, int x1, int y1, Rgba c, int thickness) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int half = thickness / 2;
    for (int s = 0; s <= steps; ++s) {
        const float t = steps == 0 ? 0.0f : float(s) / float(steps);
        const int x = int(std::lround(x0 + (x1 - x0) * t));
        const int y = int(std::lround(y0 + (y1 - y0) * t));
        FillRect(x - half, y - half, thickness, thickness, c);
    }
}

void Image::Disc(float cx, float cy, float radius, Rgba c) {
    for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius) Blend(x, y, c);
        }
}

void Image::Ring(float cx, float cy, float radius, float thickness, Rgba c) {
    // The thickness should not exceed the radius: inner is squared below, so a negative value
    // would act as a hole again.
    const float inner = radius - thickness;
    for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d2 = dx * dx + dy * dy;
            if (d2 <= radius * radius && d2 >= inner * inner) Blend(x, y, c);
        }
}

void Image::Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c) {
    const int minX = int(std::floor(std::min({x0, x1, x2})));
    const int maxX = int(std::ceil(std::max({x0, x1, x2})));
    const int minY = int(std::floor(std::min({y0, y1, y2})));
    const int maxY = int(std::ceil(std::max({y0, y1, y2})));
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // Twice the signed area; its sign tells the winding, and 0 means the points lie on one line
    // and nothing is drawn.
    const float area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float w0 = edge(x1, y1, x2, y2, px, py), w1 = edge(x2, y2, x0, y0, px, py),
                  w2 = edge(x0, y0, x1, y1, px, py);
            if (area < 0) w0 = -w0, w1 = -w1, w2 = -w2;
            // Centres exactly on an edge count as inside, so two triangles sharing that edge both
            // paint them, which shows with translucent colours.
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) Blend(x, y, c);
        }
}

void Image::Blit(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height_; ++y)
        for (int x = 0; x < src.width_; ++x) {
            const Rgba c = src.pixels_[size_t(y) * src.width_ + x];
            // Skipping clear pixels matters where the target is clear too, since Blend would copy
            // their colour there.
            if (c.a) Blend(dx + x, dy + y, c);
        }
}

Image Image::ScaledNearest(int factor) const {
    Image out(width_ * factor, height_ * factor);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) out.Set(x, y, Get(x / factor, y / factor));
    return out;
}

// Parts of the rectangle outside the picture repeat its edge pixels, because Get clamps.
Image Image::SubImage(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.Set(i, j, Get(x + i, y + j));
    return out;
}

namespace {

void PngWriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void PngFlush(png_structp) {}

struct PngSource {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

void PngReadFromVector(png_structp png, png_bytep data, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error does not return; it jumps to the setjmp in DecodePng, so the copy never reads past
    // the end of the bytes.
    if (src->pos + length > src->bytes->size()) png_error(png, "truncated");
    std::memcpy(data, src->bytes->data() + src->pos, length);
    src->pos += length;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    // setjmp returns non-zero when a later libpng call fails, so this branch cleans up after those
    // errors as well as after a missing info struct.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, PngWriteToVector, PngFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(image.Width()) * 4);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgba c = image.Get(x, y);
            row[size_t(x) * 4 + 0] = c.r;
            row[size_t(x) * 4 + 1] = c.g;
            row[size_t(x) * 4 + 2] = c.b;
            row[size_t(x) * 4 + 3] = c.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool DecodePng(const std::vector<uint8_t>& bytes, Image& out) {
    // The size test comes first because the signature check reads 8 bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    PngSource src{&bytes, 0};
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, PngReadFromVector);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Raising a libpng error here reuses the cleanup branch above.
    if (w == 0 || h == 0 || w > 8192 || h > 8192) png_error(png, "size");
    // Together these turn palette, grey, 16-bit and alpha-less input into 8-bit RGBA, which the
    // row buffer of 4 bytes per pixel depends on. They must be set before png_read_update_info
    // applies them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    std::vector<uint8_t> row(size_t(w) * 4);
    Image img{int(w), int(h)};
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (png_uint_32 x = 0; x < w; ++x)
            img.Set(int(x), int(y), Rgba{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    png_destroy_read_struct(&png, &info, nullptr);
    // The caller's picture is replaced only after all rows were read; on failure it stays as it
    // was.
    out = std::move(img);
    return true;
}

}  // namespace assetgen
