/*
 * Writes short H.264 movies into a temporary folder, decodes them again with FFmpeg and compares
 * frame count, size and colours with what went in. Other tests watch the folder itself: a movie
 * grows under a temporary name and takes its final name in Finish, so an abandoned or failed one
 * must leave earlier content alone and no remains. The last two call the colour converter
 * directly, without a movie, to check its numbers and that both pixel layouts give equal planes.
 */
#include "capture/Mp4Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace capture {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 64, kH = 48;

// A frame whose top half (as seen) is red and bottom half blue, in the given row order.
std::vector<uint8_t> TwoBands(int channels, bool bottomUp) {
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * channels, 0);
    for (int row = 0; row < kH; ++row) {
        // Memory row 0 of a bottom-up frame is the lowest row of the picture: it counts as row 47
        // from the top, which is not below 24, so it turns blue.
        const bool topHalf = (bottomUp ? kH - 1 - row : row) < kH / 2;
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(row) * kW + x) * channels];
            p[topHalf ? 0 : 2] = 220;
            if (channels == 4) p[3] = 255;
        }
    }
    return px;
}

struct Decoded {
    int frames = 0;
    int width = 0, height = 0;
    std::string codec;
    std::vector<uint8_t> firstRgb;  // top row first
};

// Counts the frames of a movie and converts the first one to RGB for colour checks. A file that
// cannot be opened gives the default result with zero frames, so the caller's expectations fail
// and not this helper.
Decoded Decode(const std::string& path) {
    Decoded d;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return d;
    avformat_find_stream_info(fmt, nullptr);
    const AVCodec* codec = nullptr;
    const int s = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* dec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(dec, fmt->streams[s]->codecpar);
    avcodec_open2(dec, codec, nullptr);
    d.codec = codec->name;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Run after every packet sent, since one packet may yield no frame or several.
    const auto take = [&] {
        while (avcodec_receive_frame(dec, frame) == 0) {
            if (d.frames++ == 0) {
                d.width = frame->width;
                d.height = frame->height;
                d.firstRgb.resize(static_cast<size_t>(frame->width) * frame->height * 3);
                SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                                 frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr,
                                                 nullptr, nullptr);
                uint8_t* out[1] = {d.firstRgb.data()};
                const int stride[1] = {frame->width * 3};
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, out, stride);
                sws_freeContext(sws);
            }
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == s) avcodec_send_packet(dec, pkt);
        av_packet_unref(pkt);
        take();
    }
    // A null packet tells the decoder that the stream has ended, so it hands out the frames it
    // still holds back; without it the count could fall short.
    avcodec_send_packet(dec, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    return d;
}

class Mp4WriterTest : public zendra::test::ZendraTest {
protected:
    std::string dir = zendra::test::MakeTempDir("mp4");
    // Folders are listed too, and in no defined order, so the tests compare either the count or a
    // list of a single name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(Mp4WriterTest, QualityMapsOntoCrfFromTwelveToFiftyOne) {
    struct Case { const char* name; int quality; int crf; };
    for (const Case& c : {Case{"best", 100, 12}, Case{"default", 90, 16}, Case{"worst", 1, 51},
                          Case{"below range", 0, 51}, Case{"above range", 250, 12}})
        EXPECT_EQ(Mp4Writer::CrfOfQuality(c.quality), c.crf) << c.name;
    // Neighbouring qualities may share a CRF, as 100 qualities map onto the 40 values from 12 to
    // 51, but a better quality must not get a higher CRF, which means stronger compression.
    for (int q = 2; q <= 100; ++q) EXPECT_LE(Mp4Writer::CrfOfQuality(q), Mp4Writer::CrfOfQuality(q - 1)) << q;
}

TEST_F(Mp4WriterTest, FramesOfEitherLayoutDecodeUprightWithTheirCount) {
    struct Case { const char* name; int channels; bool bottomUp; };
    for (const Case& c : {Case{"rgba read-back", 4, true}, Case{"rgb top-down", 3, false}}) {
        const std::string path = dir + "/" + c.name + ".mp4";
        const auto px = TwoBands(c.channels, c.bottomUp);
        Mp4Writer w;
        ASSERT_TRUE(w.Open(path, kW, kH, 90)) << w.Error();
        for (int i = 0; i < 12; ++i) ASSERT_TRUE(w.AddFrame(FrameView{px.data(), kW, kH, c.channels, c.bottomUp}));
        ASSERT_TRUE(w.Finish()) << w.Error();
        EXPECT_EQ(w.Frames(), 12);

        const Decoded d = Decode(path);
        EXPECT_EQ(d.codec, "h264") << c.name;
        EXPECT_EQ(d.frames, 12) << c.name;
        ASSERT_EQ(d.width, kW) << c.name;
        ASSERT_EQ(d.height, kH) << c.name;
        // Samples column 32 in rows 4 and 43, well away from the colour edge at row 24, where
        // subsampled chroma can blend red and blue. The upper index is (4 * 64 + 32) * 3 = 864.
        const uint8_t* top = &d.firstRgb[(static_cast<size_t>(4) * kW + kW / 2) * 3];
        const uint8_t* bottom = &d.firstRgb[(static_cast<size_t>(kH - 5) * kW + kW / 2) * 3];
        // The bands were painted with 220 and 0; the wide limits leave room for lossy coding and
        // the conversion to YUV and back.
        EXPECT_GT(top[0], 180) << c.name;
        EXPECT_LT(top[2], 60) << c.name;
        EXPECT_GT(bottom[2], 180) << c.name;
        EXPECT_LT(bottom[0], 60) << c.name;
    }
    EXPECT_EQ(Files().size(), 2u);  // no temporary file left beside the movies
}

TEST_F(Mp4WriterTest, AFrameOfAnotherSizeIsFittedNotOverrun) {
    const std::string path = dir + "/fit.mp4";
    // This is 768 bytes, while an RGB frame of the movie's size has 64 * 48 * 3 = 9216, so reading
    // it at that size would run far past the end.
    std::vector<uint8_t> small(16 * 16 * 3, 200);
    Mp4Writer w;
    ASSERT_TRUE(w.Open(path, kW, kH, 50));
    EXPECT_TRUE(w.AddFrame(FrameView{small.data(), 16, 16, 3, true}));
    EXPECT_TRUE(w.AddFrame(FrameView{nullptr, kW, kH, 4, true}));  // no pixels: black
    ASSERT_TRUE(w.Finish()) << w.Error();
    EXPECT_EQ(Decode(path).frames, 2);
}

TEST_F(Mp4WriterTest, AnAbandonedMovieLeavesTheEarlierFileAndNoTemporary) {
    const std::string path = dir + "/movie.mp4";
    { std::ofstream(path) << "earlier"; }
    const auto px = TwoBands(4, true);
    {
        // The inner scope destroys the writer without a Finish, so its destructor has to remove
        // the unfinished file.
        Mp4Writer w;
        ASSERT_TRUE(w.Open(path, kW, kH, 90));
        ASSERT_TRUE(w.AddFrame(FrameView{px.data(), kW, kH, 4, true}));
        EXPECT_EQ(Files().size(), 2u);  // the movie grows under another name
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"movie.mp4"});
    EXPECT_EQ(fs::file_size(path), 7u);
}

TEST_F(Mp4WriterTest, RefusalsSayWhyAndWriteNothing) {
    struct Case { const char* name; std::string path; int w, h; };
    // An odd width does not fit 4:2:0 chroma, which halves both sides. 8 by 8 is even, so that
    // case tests the lower size limit alone, and the third shows that Open does not create
    // folders.
    for (const Case& c : {Case{"odd width", dir + "/a.mp4", 65, 48}, Case{"too small", dir + "/b.mp4", 8, 8},
                          Case{"missing folder", dir + "/no/such/c.mp4", kW, kH}}) {
        Mp4Writer w;
        EXPECT_FALSE(w.Open(c.path, c.w, c.h, 90)) << c.name;
        EXPECT_FALSE(w.Error().empty()) << c.name;
        EXPECT_FALSE(w.AddFrame(FrameView{})) << c.name;
        EXPECT_FALSE(w.Finish()) << c.name;
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(Mp4WriterTest, AFailedRenameKeepsWhatHoldsTheName) {
    const std::string path = dir + "/taken.mp4";
    // A folder with content at the target name makes the final rename fail, while Open and
    // AddFrame still succeed because they work under another name.
    fs::create_directories(path + "/inside");
    const auto px = TwoBands(3, false);
    Mp4Writer w;
    ASSERT_TRUE(w.Open(path, kW, kH, 90));
    ASSERT_TRUE(w.AddFrame(FrameView{px.data(), kW, kH, 3, false}));
    EXPECT_FALSE(w.Finish());
    EXPECT_NE(w.Error().find("rename"), std::string::npos) << w.Error();
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    // The writer still exists at this point, so the failing Finish must have removed the temporary
    // file itself, not the destructor.
    EXPECT_EQ(Files(), std::vector<std::string>{"taken.mp4"});
}

TEST_F(Mp4WriterTest, ColoursConvertToStudioRangeBt601) {
    // What players show of an untagged yuv420p movie: a wrong matrix or range shifts every colour.
    struct Case { const char* name; uint8_t r, g, b; int y, u, v; };
    // Eight pixels give 8 luma bytes, then 2 U bytes from index 8 and 2 V bytes from index 10,
    // which are the offsets read below.
    const int w = 4, h = 2;
    for (const Case& c : {Case{"black", 0, 0, 0, 16, 128, 128}, Case{"white", 255, 255, 255, 235, 128, 128},
                          Case{"red", 255, 0, 0, 81, 90, 240}, Case{"green", 0, 255, 0, 145, 54, 34},
                          Case{"blue", 0, 0, 255, 41, 240, 110}}) {
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, 255});
        YuvConverter converter(w, h);
        std::vector<uint8_t> yuv;
        converter.Convert(FrameView{px.data(), w, h, 4, true}, yuv);
        ASSERT_EQ(yuv.size(), YuvConverter::Bytes(w, h));
        EXPECT_NEAR(yuv[0], c.y, 1) << c.name;
        EXPECT_NEAR(yuv[w * h], c.u, 1) << c.name;
        EXPECT_NEAR(yuv[w * h + w * h / 4], c.v, 1) << c.name;
    }
}

TEST_F(Mp4WriterTest, ConversionIsTheSameForEitherLayoutAndAveragesEachBlock) {
    // 46 pixels across: the wide path for RGBA and the pixel-by-pixel one for its last columns.
    const int w = 46, h = 6;
    std::vector<uint8_t> rgbaBottomUp(static_cast<size_t>(w) * h * 4), rgbTopDown(static_cast<size_t>(w) * h * 3);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                seed = seed * 1103515245u + 12345u;
                const auto value = static_cast<uint8_t>(seed >> 24);
                // Picture row y goes to memory row h - 1 - y here but to row y in the RGB buffer,
                // so both describe one picture. Alpha is noise as well, which would show if it
                // leaked into the result.
                rgbaBottomUp[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + ch] = value;
                if (ch < 3) rgbTopDown[(static_cast<size_t>(y) * w + x) * 3 + ch] = value;
            }
    // The top-left block: two red pixels and two black ones, a dark red.
    for (int i : {0, 1}) {
        uint8_t* top = &rgbTopDown[static_cast<size_t>(i) * 3];
        uint8_t* below = &rgbTopDown[(static_cast<size_t>(w) + i) * 3];
        const uint8_t red[3] = {255, 0, 0}, black[3] = {0, 0, 0};
        std::copy(red, red + 3, top);
        std::copy(black, black + 3, below);
        std::copy(red, red + 3, &rgbaBottomUp[(static_cast<size_t>(h - 1) * w + i) * 4]);
        std::copy(black, black + 3, &rgbaBottomUp[(static_cast<size_t>(h - 2) * w + i) * 4]);
    }
    YuvConverter converter(w, h);
    std::vector<uint8_t> fromRgba, fromRgb;
    converter.Convert(FrameView{rgbaBottomUp.data(), w, h, 4, true}, fromRgba);
    converter.Convert(FrameView{rgbTopDown.data(), w, h, 3, false}, fromRgb);
    EXPECT_EQ(fromRgba, fromRgb);
    // The mean of the block, (127.5, 0, 0), has U 109 and V 184; luma is per pixel.
    EXPECT_NEAR(fromRgb[w * h], 109, 1);
    // The U plane takes 23 * 3 = 69 bytes after 276 luma bytes, so V starts at index 345.
    EXPECT_NEAR(fromRgb[w * h + w * h / 4], 184, 1);
    EXPECT_NEAR(fromRgb[0], 81, 1);
    // Index w is the pixel just below the first one. Averaged luma would give about 49 in both
    // places instead of 81 and 16.
    EXPECT_NEAR(fromRgb[w], 16, 1);
}

}  // namespace
}  // namespace capture
