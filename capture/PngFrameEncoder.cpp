#include "capture/PngFrameEncoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

#include "capture/DeflateBlocks.h"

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

void PngFrameEncoder::Arena::Reserve(size_t n) {
    if (n <= capacity) return;
    const size_t grown = std::max(n, capacity * 2);
    std::unique_ptr<uint8_t[]> bigger(new uint8_t[grown]);
    if (size > 0) std::memcpy(bigger.get(), data.get(), size);
    data = std::move(bigger);
    capacity = grown;
}

PngFrameEncoder::PngFrameEncoder(int level)
    : compressor_(libdeflate_alloc_compressor(std::clamp(level, 1, 12))),
      decompressor_(libdeflate_alloc_decompressor()) {}

PngFrameEncoder::~PngFrameEncoder() {
    if (compressor_) libdeflate_free_compressor(compressor_);
    if (decompressor_) libdeflate_free_decompressor(decompressor_);
}

bool PngFrameEncoder::KeptBandIs(size_t b, const uint8_t* filtered, size_t n) {
    const Band& k = bands_[b];
    if (k.filtered != n || k.crc != libdeflate_crc32(0, filtered, n)) return false;
    // The checksum only says which bands differ; equal ones are compared byte for byte.
    check_.resize(n);
    size_t got = 0;
    return libdeflate_deflate_decompress(decompressor_, kept_.data.get() + k.offset, k.deflated, check_.data(), n,
                                         &got) == LIBDEFLATE_SUCCESS &&
           got == n && std::memcmp(check_.data(), filtered, n) == 0;
}

bool PngFrameEncoder::Encode(const FrameView& frame, int channels, std::vector<uint8_t>& out) {
    error_.clear();
    out.clear();
    reused_ = 0;
    if (!compressor_ || !decompressor_) {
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
    const size_t stride = rowBytes + 1;
    const size_t bandCount = (h + kBandRows - 1) / kBandRows;
    const bool sameShape = frame.width == width_ && frame.height == height_ && channels == channels_ &&
                           bands_.size() == bandCount;
    // One byte to spare: RGBA is packed to RGB four bytes at a time, the last one overwritten.
    band_.resize((kBandRows + 1) * stride + 1);
    next_.size = 0;
    nextBands_.resize(bandCount);
    uint32_t adler = 1;

    for (size_t b = 0; b < bandCount; ++b) {
        const size_t y0 = b * kBandRows, y1 = std::min(h, y0 + kBandRows);
        // Slot 0 holds the row above the band (its "Up" filter needs it), slots 1.. the band's
        // rows from the top, each packed into the file's layout behind its filter byte, then
        // filtered in place from the bottom up, so each row still sees the unfiltered row above.
        for (size_t y = y0 > 0 ? y0 - 1 : 0; y < y1; ++y) {
            const uint8_t* in = frame.pixels + (frame.bottomUp ? h - 1 - y : y) * w * inChannels;
            uint8_t* dst = band_.data() + (y + 1 - y0) * stride + 1;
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
        for (size_t slot = y1 - y0; slot >= 1; --slot) {
            uint8_t* row = band_.data() + slot * stride;
            if (y0 + slot - 1 == 0) {
                row[0] = 0;  // the top row: no filter
            } else {
                row[0] = kFilterUp;
                SubtractRow(row + 1, row + 1 - stride, rowBytes);
            }
        }
        const uint8_t* filtered = band_.data() + stride;
        const size_t n = (y1 - y0) * stride;
        adler = libdeflate_adler32(adler, filtered, n);

        Band& band = nextBands_[b];
        if (sameShape && KeptBandIs(b, filtered, n)) {
            band = bands_[b];
            next_.Reserve(next_.size + band.deflated);
            std::memcpy(next_.data.get() + next_.size, kept_.data.get() + band.offset, band.deflated);
            ++reused_;
        } else {
            const size_t bound = libdeflate_deflate_compress_bound(compressor_, n);
            next_.Reserve(next_.size + bound);
            band.deflated = libdeflate_deflate_compress(compressor_, filtered, n, next_.data.get() + next_.size, bound);
            DeflateEnd end;
            if (band.deflated == 0 ||
                !FindDeflateEnd({next_.data.get() + next_.size, band.deflated}, end)) {
                error_ = "PNG encoder: the picture did not compress";
                bands_.clear();
                return false;
            }
            band.lastHeaderBit = end.lastHeaderBit;
            band.endBit = end.endBit;
            band.filtered = n;
            band.crc = libdeflate_crc32(0, filtered, n);
        }
        band.offset = next_.size;
        next_.size += band.deflated;
    }
    std::swap(kept_, next_);
    std::swap(bands_, nextBands_);
    width_ = frame.width;
    height_ = frame.height;
    channels_ = channels;

    // The bands joined: each one's final flag cleared and an empty stored block after its last
    // block, which ends it on a byte boundary; then an empty final block and the checksum.
    size_t deflated = 2 + 2 + 4;
    for (const Band& band : bands_) deflated += (band.endBit + 7) / 8 + 5;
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
    uint8_t* z = out.data() + at + 8;
    size_t zn = 0;
    z[zn++] = 0x78;  // deflate with a 32 KiB window
    z[zn++] = 0x01;  // the fastest level; the pair is a multiple of 31
    for (const Band& band : bands_) {
        const size_t bytes = (band.endBit + 7) / 8;
        uint8_t* s = z + zn;
        std::memcpy(s, kept_.data.get() + band.offset, bytes);
        s[band.lastHeaderBit / 8] &= static_cast<uint8_t>(~(1u << (band.lastHeaderBit % 8)));
        const size_t used = band.endBit % 8;
        if (used) s[bytes - 1] &= static_cast<uint8_t>((1u << used) - 1);
        zn += bytes;
        // The stored block's three header bits go where the last block ended (zero bits); a
        // byte is added when fewer than three are left in the last byte.
        if (used == 0 || used > 5) z[zn++] = 0;
        z[zn++] = 0x00;
        z[zn++] = 0x00;
        z[zn++] = 0xFF;
        z[zn++] = 0xFF;
    }
    z[zn++] = 0x03;  // final flag, fixed codes, end of block
    z[zn++] = 0x00;
    for (int i = 3; i >= 0; --i) z[zn++] = static_cast<uint8_t>(adler >> (8 * i));
    out.resize(8 + 25 + 12 + zn + 12);
    SealChunk(out, at, "IDAT", zn);
    at += 12 + zn;
    SealChunk(out, at, "IEND", 0);
    return true;
}

}  // namespace capture
