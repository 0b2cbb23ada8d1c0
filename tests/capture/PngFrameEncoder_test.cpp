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
                const uint8_t v = x < w / 3 ? uint8_t(40 * c) : x < 2 * w / 3 ? uint8_t(x + y * c) : uint8_t(noise >> 24);
                p[(static_cast<size_t>(y) * w + x) * channels + c] = v;
            }
    return p;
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
        EXPECT_EQ(png[25], c.outChannels == 4 ? 6 : 2);  // IHDR colour type
        std::string why;
        const auto image = engine::ImageCodec::Decode(png, &why);
        ASSERT_TRUE(image) << why;
        ASSERT_EQ(image->width, w);
        ASSERT_EQ(image->height, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int memoryRow = c.bottomUp ? h - 1 - y : y;
                const uint8_t* in = &frame[(static_cast<size_t>(memoryRow) * w + x) * c.inChannels];
                const uint8_t* out = &image->rgba[(static_cast<size_t>(y) * w + x) * 4];
                const uint8_t alpha = c.outChannels == 4 && c.inChannels == 4 ? in[3] : 255;
                ASSERT_TRUE(out[0] == in[0] && out[1] == in[1] && out[2] == in[2] && out[3] == alpha)
                    << "pixel " << x << "," << y;
            }
    }
}

TEST(PngFrameEncoder, AnEmptyFrameIsRefused) {
    PngFrameEncoder encoder;
    std::vector<uint8_t> png{1, 2, 3};
    EXPECT_FALSE(encoder.Encode(FrameView{nullptr, 4, 4, 4, true}, 3, png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(encoder.Error().empty());
}

}  // namespace
}  // namespace capture
