// PNG and JPEG decoding: any bytes decode to a picture whose pixel array matches its size, or
// fail with a reason; the pixel-prop opacity map reads it without leaving its rows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Image.h"
#include "engine/Texture.h"
#include "lands/MapCtrlr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto img = engine::ImageCodec::Decode(std::span<const uint8_t>(data, size), &error);
    if (!img) return 0;
    if (img->width <= 0 || img->height <= 0 ||
        img->rgba.size() != static_cast<size_t>(img->width) * static_cast<size_t>(img->height) * 4)
        __builtin_trap();
    if (img->width <= 256 && img->height <= 256) {
        engine::Texture t(img->width, img->height);
        t.mutablePixels() = img->rgba;
        const zendra::ByteMap2D m = zendra::MapCtrlr::DoByteMapFromTexture(t);
        if (m.n != img->width) __builtin_trap();
    }
    return 0;
}
