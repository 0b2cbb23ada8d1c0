/*
 * Checks an encoder that carries pieces of its output over from one frame to the next: its bytes
 * must not depend on what it encoded before. Synthetic frames go through one long-lived encoder
 * and through a new one, and the decoded result must equal TurboJPEG's picture of the same pixels.
 * The remaining tests cover what the reuse rests on: dropping kept pieces when the settings
 * change, splitting a finished JPEG, and choosing a piece size in 16-pixel blocks.
 */
#include "capture/JpegEncoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdint>
#include <vector>

namespace capture {
namespace {

// A still background of gradients and noise with a few boxes that move a little each frame, as
// characters walking in front of a still scene.
std::vector<uint8_t> Frame(int w, int h, int channels, int t) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * channels);
    // The seed restarts in every call, so the background is the same for each t and frames differ
    // only where the boxes are; otherwise no piece could stay unchanged.
    uint32_t noise = 777;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                noise = noise * 1103515245u + 12345u;
                uint8_t v = x < w / 2 ? uint8_t(x * 3 + y * (c + 1)) : uint8_t(noise >> 24);
                if (c == 3) v = 255;
                p[(static_cast<size_t>(y) * w + x) * channels + c] = v;
            }
    for (int box = 0; box < 2; ++box) {
        // Box 0 moves right by 5 a frame and box 1 left by 3, wrapping at the sides; adding w
        // keeps the left operand of the modulo positive. With w = 128 and t = 3 they start at
        // columns 22 and 62.
        const int x0 = (7 + box * w / 2 + t * (box ? -3 : 5) + w) % w, y0 = (5 + box * 11 + t) % h;
        for (int y = y0; y < std::min(h, y0 + 9); ++y)
            for (int x = x0; x < std::min(w, x0 + 13); ++x)
                for (int c = 0; c < 3; ++c) p[(static_cast<size_t>(y) * w + x) * channels + c] = uint8_t(60 * c + t);
    }
    return p;
}

std::vector<uint8_t> Decode(std::span<const uint8_t> jpeg, int w, int h) {
    tjhandle d = tjInitDecompress();
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    const int rc = tjDecompress2(d, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(), w, 0, h,
                                 TJPF_RGB, TJFLAG_ACCURATEDCT);
    // The message is read before the handle it belongs to is destroyed.
    const std::string message = rc == 0 ? "" : tjGetErrorStr2(d);
    tjDestroy(d);
    EXPECT_EQ(rc, 0) << message;
    return rgb;
}

// What TurboJPEG makes of the same frame at the same quality, decoded: the pictures must match.
std::vector<uint8_t> TurboJpegPicture(const FrameView& f, int quality) {
    tjhandle e = tjInitCompress();
    // With a null buffer TurboJPEG allocates the output itself, so it must be released with
    // tjFree, and only after Decode has read it.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjCompress2(e, f.pixels, f.width, static_cast<int>(f.RowBytes()), f.height,
                          f.channels == 3 ? TJPF_RGB : TJPF_RGBX, &out, &size, TJSAMP_420, quality,
                          f.bottomUp ? TJFLAG_BOTTOMUP : 0),
              0);
    std::vector<uint8_t> picture = Decode({out, size}, f.width, f.height);
    tjFree(out);
    tjDestroy(e);
    return picture;
}

TEST(JpegEncoder, FramesAreTheBytesOfAWholeEncodeWhateverCameBefore) {
    struct Case {
        const char* name;
        int width, height, channels;
        bool bottomUp;
        bool pieces;  // whether unchanged pieces can be kept
    };
    for (const Case& c : {Case{"rgba read-back, block rows whole", 128, 48, 4, true, true},
                          Case{"rgb from the top, last block row 8 high", 96, 40, 3, false, true},
                          Case{"rgba, last block row 5 high", 80, 37, 4, true, true},
                          Case{"short of one block row", 64, 9, 3, true, true},
                          Case{"width no multiple of 16", 100, 30, 4, true, false}}) {
        SCOPED_TRACE(c.name);
        JpegEncoder kept;  // sees every frame in turn
        int reused = 0;
        for (int t = 0; t < 6; ++t) {
            SCOPED_TRACE(t);
            // The times run 0, 1, 2, 3, 2, 2: the fifth frame returns to an earlier picture and
            // the sixth repeats the one before it exactly.
            const std::vector<uint8_t> pixels = Frame(c.width, c.height, c.channels, t < 4 ? t : 2);
            const FrameView f{pixels.data(), c.width, c.height, c.channels, c.bottomUp};
            const auto got = kept.Encode(f, 90);
            ASSERT_FALSE(got.empty()) << kept.Error();
            const std::vector<uint8_t> bytes(got.begin(), got.end());
            reused += kept.ReusedPieces();
            JpegEncoder fresh;
            const auto whole = fresh.Encode(f, 90);
            ASSERT_EQ(bytes, std::vector<uint8_t>(whole.begin(), whole.end()));
            EXPECT_EQ(Decode(bytes, c.width, c.height), TurboJpegPicture(f, 90));
        }
        if (c.pieces) {
            EXPECT_GT(kept.Pieces(), 0);
            EXPECT_GT(reused, 0);
        } else {
            EXPECT_EQ(kept.Pieces(), 0);
        }
    }
}

// The pixel buffer stays the same while each further call changes one setting: quality, then row
// order, then height. Pieces made under the old setting no longer fit.
TEST(JpegEncoder, AnotherQualityOrLayoutStartsAfresh) {
    const int w = 64, h = 32;
    const std::vector<uint8_t> rgb = Frame(w, h, 3, 0);
    JpegEncoder kept, fresh;
    const auto same = [&](const FrameView& f, int q) {
        const auto a = kept.Encode(f, q);
        const std::vector<uint8_t> bytes(a.begin(), a.end());
        const auto b = fresh.Encode(f, q);
        return bytes == std::vector<uint8_t>(b.begin(), b.end());
    };
    EXPECT_TRUE(same({rgb.data(), w, h, 3, true}, 90));
    EXPECT_TRUE(same({rgb.data(), w, h, 3, true}, 50));
    EXPECT_TRUE(same({rgb.data(), w, h, 3, false}, 50));  // the same bytes read upside down
    EXPECT_TRUE(same({rgb.data(), w, h / 2, 3, false}, 50));
    EXPECT_EQ(kept.ReusedPieces(), 0);
}

TEST(JpegEncoder, PiecesAreFoundOnlyInAWellFormedScan) {
    const int w = 64, h = 16;
    const std::vector<uint8_t> rgb = Frame(w, h, 3, 0);
    JpegEncoder encoder;
    const auto jpeg = encoder.Encode({rgb.data(), w, h, 3, false}, 90);
    std::vector<uint8_t> bytes(jpeg.begin(), jpeg.end());
    size_t header = 0;
    std::vector<uint32_t> off, len;
    ASSERT_TRUE(FindJpegPieces(bytes, header, off, len));
    EXPECT_EQ(len.size(), 1u);  // one piece of four blocks
    // The list is built once, from the header size of the successful call, so later calls that
    // write to header do not move the cuts. They range from empty input to one byte short of the
    // whole file.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{3}, header - 1, header, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(FindJpegPieces({bytes.data(), cut}, header, off, len));
    }
    // Bytes 0 and 1 are the start-of-image marker, so byte 2 has to be the 0xFF that opens the
    // next marker.
    bytes[2] = 0x12;  // no marker where one must be
    EXPECT_FALSE(FindJpegPieces(bytes, header, off, len));
}

TEST(JpegEncoder, BlocksPerPieceDivideTheRow) {
    // These rows hold 1, 3, 5, 80, 120, 85 and 97 blocks; 97 is prime, so a piece there can be
    // only one block or the whole row.
    for (int width : {16, 48, 80, 1280, 1920, 1366 - 6, 16 * 97}) {
        SCOPED_TRACE(width);
        const int n = JpegEncoder::BlocksPerPiece(width);
        ASSERT_GT(n, 0);
        EXPECT_EQ((width / 16) % n, 0);
    }
    EXPECT_EQ(JpegEncoder::BlocksPerPiece(1280), 4);
    EXPECT_EQ(JpegEncoder::BlocksPerPiece(1366), 0);
}

}  // namespace
}  // namespace capture
