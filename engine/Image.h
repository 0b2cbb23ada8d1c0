#pragma once
// PNG and JPEG decoding and encoding. Decoders check the header's size against limits before
// allocating and fail with a reason instead of crashing on damaged input.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

enum class ImageFormat { Unknown, Png, Jpeg };

class ImageCodec {
public:
    static constexpr int kMaxSide = 8192;
    // A few header bytes can claim any size, so the picture is also capped in pixels: 64 MB of
    // RGBA, enough for a 16-megapixel photo, before the decoder's own buffers.
    static constexpr int64_t kMaxPixels = 4096 * 4096;

    static ImageFormat Sniff(std::span<const uint8_t> bytes);
    // PNG or JPEG by content; `error` says why when it fails.
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // `pixels`: rows from the top unless bottomUp; channels 3 (RGB) or 4 (RGBA).
    static std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels,
                                          bool bottomUp = false);
    // quality 1 to 100; an alpha channel is dropped.
    static std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality,
                                           bool bottomUp = false);
};

}  // namespace engine
