#include "capture/PngFrameEncoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

namespace capture {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// "Up": each byte less the one above it. The frames are flat-shaded areas and smooth gradients, so
// most of a row repeats the row above and deflates to long runs; it costs one subtraction a byte.
constexpr uint8_t kFilterUp = 2;

// row[i] -= above[i], sixteen bytes at a time; the rows do not overlap.
void SubtractRow(uint8_t* row, const uint8_t* above, size_t n) {
    typedef uint8_t Bytes16 __attribute__((vector_size(16)));
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 a, b;
        std::memcpy(&a, row + i, 16);
        std::memcpy(&b, above + i, 16);
        a -= b;
        std::memcpy(row + i, &a, 16);
    }
    for (; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] - above[i]);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v >> 24);
    out[at + 1] = static_cast<uint8_t>(v >> 16);
    out[at + 2] = static_cast<uint8_t>(v >> 8);
    out[at + 3] = static_cast<uint8_t>(v);
}

// Writes a chunk whose `length` data bytes already lie at `at` + 8; fills in length, type, CRC.
void SealChunk(std::vector<uint8_t>& out, size_t at, const char* type, size_t length) {
    Put32(out, at, static_cast<uint32_t>(length));
    std::memcpy(out.data() + at + 4, type, 4);
    Put32(out, at + 8 + length, libdeflate_crc32(0, out.data() + at + 4, length + 4));
}

}  // namespace

PngFrameEncoder::PngFrameEncoder(int level) : compressor_(libdeflate_alloc_compressor(std::clamp(level, 1, 12))) {}

PngFrameEncoder::~PngFrameEncoder() {
    if (compressor_) libdeflate_free_compressor(compressor_);
}

bool PngFrameEncoder::Encode(const FrameView& frame, int channels, std::vector<uint8_t>& out) {
    error_.clear();
    out.clear();
    if (!compressor_) {
        error_ = "PNG encoder: out of memory";
        return false;
    }
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 || (frame.channels != 3 && frame.channels != 4) ||
        (channels != 3 && channels != 4)) {
        error_ = "PNG encoder: empty or unsupported image";
        return false;
    }
    const size_t w = static_cast<size_t>(frame.width), h = static_cast<size_t>(frame.height);
    const size_t outChannels = static_cast<size_t>(channels), inChannels = static_cast<size_t>(frame.channels);
    const size_t rowBytes = w * outChannels;
    const size_t imageBytes = (rowBytes + 1) * h;
    // One byte to spare: RGBA is packed to RGB four bytes at a time, the last one overwritten.
    filtered_.resize(imageBytes + 1);

    // Rows from the top, packed into the file's layout behind their filter bytes, then filtered
    // in place from the bottom up, so each row still sees the unfiltered row above it.
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* in = frame.pixels + (frame.bottomUp ? h - 1 - y : y) * w * inChannels;
        uint8_t* dst = filtered_.data() + y * (rowBytes + 1) + 1;
        if (inChannels == outChannels) {
            std::memcpy(dst, in, rowBytes);
        } else if (inChannels == 4) {
            // The byte past a row's end is the next row's filter byte, written after this.
            for (size_t x = 0; x < w; ++x, dst += 3, in += 4) std::memcpy(dst, in, 4);
        } else {
            for (size_t x = 0; x < w; ++x, dst += 4, in += 3) {
                std::memcpy(dst, in, 3);
                dst[3] = 255;
            }
        }
    }
    for (size_t y = h; y-- > 1;) {
        uint8_t* row = filtered_.data() + y * (rowBytes + 1);
        row[0] = kFilterUp;
        SubtractRow(row + 1, row - rowBytes, rowBytes);  // the pixels of the row above end at row[0]
    }
    filtered_[0] = 0;  // the top row: no filter

    const size_t bound = libdeflate_zlib_compress_bound(compressor_, imageBytes);
    if (deflatedBytes_ < bound) {
        // Uninitialised: only the pages the compressed picture reaches are ever backed by memory.
        deflated_.reset(new uint8_t[bound]);
        deflatedBytes_ = bound;
    }
    const size_t deflated = libdeflate_zlib_compress(compressor_, filtered_.data(), imageBytes, deflated_.get(), bound);
    if (deflated == 0) {
        error_ = "PNG encoder: the picture did not compress";
        return false;
    }
    out.resize(8 + 25 + 12 + deflated + 12);
    std::memcpy(out.data(), kSignature, 8);
    size_t at = 8;
    Put32(out, at + 8, static_cast<uint32_t>(w));
    Put32(out, at + 12, static_cast<uint32_t>(h));
    out[at + 16] = 8;                               // bits per channel
    out[at + 17] = outChannels == 4 ? 6 : 2;        // truecolour with alpha, truecolour
    out[at + 18] = out[at + 19] = out[at + 20] = 0;  // deflate, adaptive filters, no interlace
    SealChunk(out, at, "IHDR", 13);
    at += 25;
    std::memcpy(out.data() + at + 8, deflated_.get(), deflated);
    SealChunk(out, at, "IDAT", deflated);
    at += 12 + deflated;
    SealChunk(out, at, "IEND", 0);
    return true;
}

}  // namespace capture
