/*
 * Converts PNG and JPEG bytes to RGBA pixels and raw pixels back to files, using libpng's
 * simplified interface and TurboJPEG. Decode picks the decoder from the leading bytes, and each
 * decoder goes from header to size limits to pixel buffer, so a huge claimed size is refused
 * before memory is taken for it. Decoding failures carry a reason through Fail; the encoders
 * return an empty vector instead. No state is kept between calls.
 */
#include "engine/Image.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

namespace engine {

ImageFormat ImageCodec::Sniff(std::span<const uint8_t> b) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length is tested before the bytes are read, so empty or very short input ends as
    // Unknown.
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

namespace {
// Returns false so that a decoder can report and leave in one statement; a null `error` drops the
// text.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool DecodePng(std::span<const uint8_t> bytes, Image& out, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    // libpng checks this version field, and the rest of the struct must be zero before the first
    // call.
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        return Fail(error, std::string("damaged PNG: ") + img.message);
    // The product is taken in 64 bits and limits the area as well as the sides: 8192 x 2048 is
    // exactly the 16,777,216 pixels allowed, while 8192 x 8192 passes the side test and fails
    // here.
    if (img.width == 0 || img.height == 0 || img.width > ImageCodec::kMaxSide || img.height > ImageCodec::kMaxSide ||
        int64_t{img.width} * img.height > ImageCodec::kMaxPixels) {
        // Once the header is read, libpng holds memory until the read finishes, so leaving early
        // has to free it.
        png_image_free(&img);
        return Fail(error, "PNG size out of range");
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from it; libpng converts
    // other colour types to this one.
    img.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string why = std::string("damaged PNG: ") + img.message;
        png_image_free(&img);
        return Fail(error, why);
    }
    return true;
}

// The decompressor handle is released by hand, so each way out after its creation needs a
// tjDestroy.
bool DecodeJpeg(std::span<const uint8_t> bytes, Image& out, std::string* error) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return Fail(error, "JPEG decoder unavailable");
    int w = 0, h = 0, sub = 0, space = 0;
    bool ok = tjDecompressHeader3(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h, &sub, &space) == 0;
    if (!ok) {
        tjDestroy(tj);
        return Fail(error, "damaged JPEG header");
    }
    if (w <= 0 || h <= 0 || w > ImageCodec::kMaxSide || h > ImageCodec::kMaxSide ||
        int64_t{w} * h > ImageCodec::kMaxPixels) {
        tjDestroy(tj);
        return Fail(error, "JPEG size out of range");
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // A pitch of 0 means rows of w * 4 bytes without padding, as the buffer was sized.
    ok = tjDecompress2(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), out.rgba.data(), w, 0, h, TJPF_RGBA,
                       TJFLAG_ACCURATEDCT) == 0;
    // Warnings (a truncated tail) still give a usable picture; only errors fail.
    if (!ok && tjGetErrorCode(tj) == TJERR_FATAL) {
        // The error text belongs to the handle, so it is copied before the handle is destroyed.
        std::string why = std::string("damaged JPEG: ") + tjGetErrorStr2(tj);
        tjDestroy(tj);
        return Fail(error, why);
    }
    tjDestroy(tj);
    return true;
}
}  // namespace

std::optional<Image> ImageCodec::Decode(std::span<const uint8_t> bytes, std::string* error) {
    Image out;
    switch (Sniff(bytes)) {
        case ImageFormat::Png:
            if (DecodePng(bytes, out, error)) return out;
            return std::nullopt;
        case ImageFormat::Jpeg:
            if (DecodeJpeg(bytes, out, error)) return out;
            return std::nullopt;
        default:
            Fail(error, "not a PNG or JPEG image");
            return std::nullopt;
    }
}

std::vector<uint8_t> ImageCodec::EncodePng(const uint8_t* pixels, int width, int height, int channels, bool bottomUp) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A negative stride tells libpng that the rows are stored from the bottom up: 100 RGB pixels a
    // row give -300. `pixels` still points to the start of the buffer.
    png_int_32 stride = static_cast<png_int_32>(width * channels) * (bottomUp ? -1 : 1);
    // Compress once into room for the worst case; asking for the size first compresses twice.
    std::vector<uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(img));
    // Goes in as the room available and comes back as the bytes written, to which the vector is
    // then cut.
    png_alloc_size_t size = out.size();
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels, stride, nullptr)) return {};
    out.resize(size);
    return out;
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality,
                                            bool bottomUp) {
    tjhandle tj = tjInitCompress();
    if (!tj) return {};
    // Starting from null with size 0 makes TurboJPEG allocate the output itself, so it has to go
    // back through tjFree after the copy.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    int flags = bottomUp ? TJFLAG_BOTTOMUP : 0;
    int ok = tjCompress2(tj, pixels, width, 0, height, channels == 4 ? TJPF_RGBA : TJPF_RGB, &jpeg, &size, TJSAMP_420,
                         std::clamp(quality, 1, 100), flags);
    std::vector<uint8_t> out;
    if (ok == 0) out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

}  // namespace engine
