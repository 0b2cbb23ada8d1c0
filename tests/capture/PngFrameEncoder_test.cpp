/*
 * Encodes synthetic frames to PNG and decodes them with the engine's own codec, comparing pixel by
 * pixel, since PNG is lossless. One encoder also sees a series of slightly changing frames and
 * must return the same bytes as a new encoder for each, even though it reuses unchanged bands of
 * rows. A frame without pixels must be refused with an error.
 */
#include "capture/PngFrameEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Image.h"

namespace capture {
namespace {

// A picture with flat areas, gradients and noise, so every filter and match length is exercised.
std::vector<uint8_t> Picture(int w, int h, int channels) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * channels);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                noise = noise * 1103515245u + 12345u;
                // Three upright strips: one flat, one a gradient, one noise. The seed is fixed, so
                // equal sizes and channels give the same picture in every call.
                const uint8_t v = x < w / 3 ? uint8_t(40 * c) : x < 2 * w / 3 ? uint8_t(x + y * c) : uint8_t(noise >> 24);
                p[(static_cast<size_t>(y) * w + x) * channels + c] = v;
            }
    return p;
}

void ExpectDecodesTo(const std::vector<uint8_t>& png, const std::vector<uint8_t>& frame, int w, int h,
                     int inChannels, int outChannels, bool bottomUp) {
    // Byte 25 comes after the signature (8), chunk length and type (4 + 4), width and height (4 +
    // 4) and bit depth (1); 6 means RGBA and 2 RGB.
    EXPECT_EQ(png[25], outChannels == 4 ? 6 : 2);  // IHDR colour type
    std::string why;
    const auto image = engine::ImageCodec::Decode(png, &why);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(image) << why;
    ASSERT_EQ(image->width, w);
    ASSERT_EQ(image->height, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int memoryRow = bottomUp ? h - 1 - y : y;
            const uint8_t* in = &frame[(static_cast<size_t>(memoryRow) * w + x) * inChannels];
            const uint8_t* out = &image->rgba[(static_cast<size_t>(y) * w + x) * 4];
            // The decoded image has four channels either way. Source alpha is expected only if
            // both input and output carry it; in the other cases the pixel must be opaque.
            const uint8_t alpha = outChannels == 4 && inChannels == 4 ? in[3] : 255;
            ASSERT_TRUE(out[0] == in[0] && out[1] == in[1] && out[2] == in[2] && out[3] == alpha)
                << "pixel " << x << "," << y;
        }
}

TEST(PngFrameEncoder, DecodingGivesBackEveryByteOfTheFrame) {
    struct Case {
        const char* name;
        int inChannels, outChannels;
        bool bottomUp;
    };
    for (const Case& c : {Case{"rgba read-back to rgb", 4, 3, true}, Case{"rgba read-back kept rgba", 4, 4, true},
                          Case{"rgb rows from the top", 3, 3, false}, Case{"rgb given an opaque alpha", 3, 4, true}}) {
        SCOPED_TRACE(c.name);
        const int w = 37, h = 23;  // odd sides: no row lines up with anything
        const std::vector<uint8_t> frame = Picture(w, h, c.inChannels);
        PngFrameEncoder encoder(1);
        std::vector<uint8_t> png;
        ASSERT_TRUE(encoder.Encode(FrameView{frame.data(), w, h, c.inChannels, c.bottomUp}, c.outChannels, png))
            << encoder.Error();
        ExpectDecodesTo(png, frame, w, h, c.inChannels, c.outChannels, c.bottomUp);
    }
}

TEST(PngFrameEncoder, FramesAreTheBytesOfAFreshEncodeWhateverCameBefore) {
    // Three bands of rows (the last one short), a box moving over them and a frame repeated.
    const int w = 50, h = 2 * PngFrameEncoder::kBandRows + 5;
    for (const int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        PngFrameEncoder kept;
        int reused = 0;
        // The second 2 repeats its predecessor, and the final 0 returns to the first picture after
        // others came between.
        for (int t : {0, 1, 2, 2, 9, 0}) {
            SCOPED_TRACE(t);
            std::vector<uint8_t> frame = Picture(w, h, 4);
            // These are memory rows, so in this bottom-up view the box climbs the picture: t = 2
            // starts at row 6. Columns 5 to 11 lie in the flat strip, whose red is 0, so the box
            // does change pixels.
            for (int y = 3 * t; y < std::min(h, 3 * t + 4); ++y)
                for (int x = 5; x < 12; ++x) frame[(static_cast<size_t>(y) * w + x) * 4] = uint8_t(200 + t);
            const FrameView view{frame.data(), w, h, 4, true};
            std::vector<uint8_t> png, fresh;
            ASSERT_TRUE(kept.Encode(view, channels, png)) << kept.Error();
            reused += kept.ReusedBands();
            PngFrameEncoder other;
            ASSERT_TRUE(other.Encode(view, channels, fresh));
            EXPECT_EQ(png, fresh);
            ExpectDecodesTo(png, frame, w, h, 4, channels, true);
        }
        EXPECT_EQ(kept.Bands(), 3);
        EXPECT_GE(reused, 6);  // the repeated frame's three, and the untouched bands of the others
    }
}

TEST(PngFrameEncoder, AnEmptyFrameIsRefused) {
    PngFrameEncoder encoder;
    // The three old bytes show that a refusal empties the output and does not leave earlier data
    // in it.
    std::vector<uint8_t> png{1, 2, 3};
    EXPECT_FALSE(encoder.Encode(FrameView{nullptr, 4, 4, 4, true}, 3, png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(encoder.Error().empty());
}

}  // namespace
}  // namespace capture
