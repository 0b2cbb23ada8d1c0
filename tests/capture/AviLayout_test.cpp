/*
 * Checks the bytes of emitted AVI files and the arithmetic behind them. Most tests build a Movie,
 * which wraps payloads into video chunks, describes them in an AviSource and emits that into a
 * VectorSink; fields are then read back at fixed offsets or compared with a golden file. The
 * expected layout is 326 bytes up to the first chunk, a 00dc and a 01wb chunk per frame, then an
 * index with two entries per frame. Others call the sample conversion, audio chunking and size
 * limit functions directly.
 */
#include "capture/AviLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "AviTestSupport.h"

using namespace capture;
using avitest::TagAt;
using avitest::U16At;
using avitest::U32At;

namespace {

// A movie source over owned chunks made from payloads of the given lengths.
struct Movie {
    std::vector<std::vector<uint8_t>> chunks;
    // Payload lengths without chunk header or pad byte: a payload of 1001 bytes is 1001 here but
    // fills 8 + 1001 + 1 = 1010 bytes in its chunk.
    std::vector<int32_t> sizes;
    std::vector<uint8_t> samples;
    uint32_t width = 320, height = 240, audioRate = 44100;

    explicit Movie(std::vector<std::vector<uint8_t>> payloads, size_t sampleBytes = 0) {
        for (auto& p : payloads) {
            chunks.push_back(MakeVideoChunk(p));
            sizes.push_back(static_cast<int32_t>(p.size()));
        }
        samples.resize(sampleBytes);
        // The values count up and wrap after 255, so neighbouring sample bytes differ and a
        // shifted or repeated one shows.
        std::iota(samples.begin(), samples.end(), uint8_t{0});
    }
    static Movie OfLengths(std::vector<size_t> lengths, size_t sampleBytes = 0) {
        std::vector<std::vector<uint8_t>> payloads;
        for (size_t n : lengths) payloads.emplace_back(n, uint8_t{0xAB});
        return Movie(payloads, sampleBytes);
    }
    AviSource Source() const {
        AviSource s;
        s.width = width;
        s.height = height;
        s.audioRate = audioRate;
        s.videoChunks = chunks;
        s.sizes = sizes;
        s.samples = samples;
        // The largest unpadded payload; lengths 7, 1200, 33, 34 and 5 give 1200, which the header
        // fields are checked against.
        for (int32_t j : sizes) s.biggestFrame = std::max<uint32_t>(s.biggestFrame, j);
        return s;
    }
    std::vector<uint8_t> Emit() const {
        VectorSink sink;
        const AviSource src = Source();
        // EXPECT is used since ASSERT cannot return from a function with a result; after a failure
        // the caller gets the bytes written so far.
        EXPECT_TRUE(EmitAvi(src, static_cast<uint32_t>(sizes.size()), sink).ok);
        return sink.bytes;
    }
};

std::vector<uint8_t> Payload(uint8_t first, int n) {
    std::vector<uint8_t> p(n);
    std::iota(p.begin(), p.end(), first);
    return p;
}

// One 16-byte index record. The offset counts from the "movi" tag, not from the start of the file,
// so the first chunk has offset 4.
struct IndexEntry {
    std::string tag;
    uint32_t flags, offset, length;
};
// Index entry k (0-based) of a file with N frames.
IndexEntry EntryAt(const std::vector<uint8_t>& file, size_t k) {
    // The list length at 318 counts from the "movi" tag, so adding it to that tag's position lands
    // on the index. With payloads of 10 and 12 bytes it is 58: 322 + 58 = 380, and after the
    // 8-byte index header entry 0 starts at 388.
    const size_t start = kMoviListTypeOffset + U32At(file, 318);  // first byte after "movi" body
    const size_t at = start + 8 + 16 * k;
    return {TagAt(file, at), U32At(file, at + 4), U32At(file, at + 8), U32At(file, at + 12)};
}

}  // namespace

// Higher bits are dropped without an error: 65541 is 0x10005 and gives 05 00, and -1 gives FF FF.
TEST(AviLayout, ByteShortKeepsTheLow16BitsLittleEndian) {
    struct Case {
        const char* name;
        int largo;
        uint8_t lo, hi;
    } cases[] = {
        {"zero", 0, 0, 0},         {"720", 720, 0xD0, 0x02},        {"max", 65535, 0xFF, 0xFF},
        {"wraps", 65536 + 5, 5, 0}, {"negative", -1, 0xFF, 0xFF},
    };
    for (const auto& c : cases) {
        auto b = ByteShort(c.largo);
        EXPECT_EQ(b[0], c.lo) << c.name;
        EXPECT_EQ(b[1], c.hi) << c.name;
    }
}

// The scale is 32767, so 0.5 becomes 16383.5 and the tie goes to the even 16384. -1.0 gives
// -32767, while -1.5 is clamped to -32768.
TEST(AviLayout, SamplesConvertWithClampAndRoundHalfToEven) {
    struct Case {
        const char* name;
        float x;
        int16_t pcm;
    } cases[] = {
        {"above full scale", 1.5f, 32767}, {"below full scale", -1.5f, -32768}, {"minus one", -1.0f, -32767},
        {"half to even", 0.5f, 16384},     {"minus half", -0.5f, -16384},       {"zero", 0.0f, 0},
        {"nan is silence", NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertSample(c.x), c.pcm) << c.name;

    // The byte already in the vector must survive, as the conversion appends. -32767 is 0x8001,
    // stored as 01 80, and 16384 is 0x4000, stored as 00 40.
    std::vector<uint8_t> out{0x77};
    const float block[] = {-1.0f, 0.5f};
    ConvertAndWrite(block, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{0x77, 0x01, 0x80, 0x00, 0x40}));
}

// Multiples of four keep a stereo pair of 16-bit samples whole. 100 / 30 is 3.3 and becomes 4;
// 23520 / 4 is 5880 and needs no raising. With no frames the size is 0 instead of a division by
// zero.
TEST(AviLayout, AudioChunkingRaisesToMultipleOfFourAndEmptiesTheTail) {
    EXPECT_EQ(AudioChunkSize(0, 0), 0u);
    EXPECT_EQ(AudioChunkSize(100, 0), 0u);
    EXPECT_EQ(AudioChunkSize(100, 30), 4u);
    EXPECT_EQ(AudioChunkSize(23520, 4), 5880u);
    // 3428 x 84 would leave 48 bytes out: the chunks grow to hold all of them.
    EXPECT_EQ(AudioChunkSize(288000, 84), 3432u);
    // The last chunk takes what is left: 288000 - 284856 = 3144 bytes.
    EXPECT_EQ(AudioChunkLength(83, 3432, 288000), 288000u - 83u * 3432u);
    for (uint32_t i = 0; i < 30; ++i) EXPECT_EQ(AudioChunkLength(i, 4, 100), i < 25 ? 4u : 0u) << i;
    EXPECT_EQ(AudioChunkLength(2, 8, 20), 4u);  // the chunk that reaches the end is short
}

TEST(AviLayout, EmptyMovieMatchesGoldenFile) {
    Movie m({});
    m.width = 640;
    m.height = 480;
    m.audioRate = 48000;
    const auto file = m.Emit();
    // 326 bytes before the first chunk plus an index header of 8; the RIFF length leaves out its
    // own first 8 bytes, hence 326.
    EXPECT_EQ(file.size(), 334u);
    EXPECT_EQ(U32At(file, 4), 326u);
    EXPECT_EQ(file, avitest::ReadHexFixture(ZENDRA_TEST_FIXTURES "/avi/empty_movie.hex"));
}

TEST(AviLayout, TwoFramesMatchGoldenFile) {
    Movie m({Payload(0xA0, 10), Payload(0xB0, 12)});
    const auto file = m.Emit();
    // The chunks take 18 + 8 + 20 + 8 = 54 bytes and the index 8 + 4 * 16 = 72, so the file has
    // 326 + 54 + 72 = 452 bytes, less 8.
    EXPECT_EQ(U32At(file, 4), 444u);
    EXPECT_EQ(U32At(file, 318), 54u + 4u);
    EXPECT_EQ(file, avitest::ReadHexFixture(ZENDRA_TEST_FIXTURES "/avi/two_frames.hex"));
}

TEST(AviLayout, OddFrameGetsPadByteAndIndexStepsOverIt) {
    const auto file = Movie::OfLengths({1001, 1000}).Emit();
    // Chunk 0 at file offset 326: tag, 1001, data, one 0 byte.
    EXPECT_EQ(TagAt(file, 326), "00dc");
    EXPECT_EQ(U32At(file, 330), 1001u);
    EXPECT_EQ(file[334 + 1001], 0);
    EXPECT_EQ(TagAt(file, 334 + 1002), "01wb");

    const IndexEntry v0 = EntryAt(file, 0), a0 = EntryAt(file, 1), v1 = EntryAt(file, 2), a1 = EntryAt(file, 3);
    EXPECT_EQ(v0.tag, "00dc");
    EXPECT_EQ(v0.flags, 0x10u);
    EXPECT_EQ(v0.offset, 4u);
    EXPECT_EQ(v0.length, 1001u);
    EXPECT_EQ(a0.tag, "01wb");
    // The pad byte counts in the offset though not in the length field: 4 + 8 + 1001 + 1 = 1014.
    EXPECT_EQ(a0.offset, 1014u);
    EXPECT_EQ(a0.length, 0u);
    EXPECT_EQ(v1.offset, 1022u);
    EXPECT_EQ(a1.offset, 1022u + 8 + 1000);  // even length: no pad
    // Every index offset points at its chunk's tag.
    for (size_t k = 0; k < 4; ++k) {
        const IndexEntry e = EntryAt(file, k);
        EXPECT_EQ(TagAt(file, kMoviListTypeOffset + e.offset), e.tag) << k;
    }
}

TEST(AviLayout, FileLengthFollowsFrameSizes) {
    const std::vector<size_t> lengths{7, 1200, 33, 34, 5};
    const auto file = Movie::OfLengths(lengths).Emit();
    // Each frame adds two 16-byte index entries here and two 8-byte chunk headers in the loop. The
    // five lengths sum to 1279 with 3 pad bytes, so the file has 1856 bytes.
    size_t expected = 326 + 8 + 32 * lengths.size();
    for (size_t j : lengths) expected += 16 + j + (j & 1);
    EXPECT_EQ(file.size(), expected);
    EXPECT_EQ(U32At(file, 4), file.size() - 8);
    EXPECT_EQ(U32At(file, 48), lengths.size());
    EXPECT_EQ(U32At(file, 36), 1200u * 30 + 5880);
    EXPECT_EQ(U32At(file, 144), 1200u);
}

TEST(AviLayout, HundredSampleBytesOverThirtyFrames) {
    const Movie m = Movie::OfLengths(std::vector<size_t>(30, 6), 100);
    const auto file = m.Emit();
    EXPECT_EQ(U32At(file, 264), 25u);  // 100 / 4 sample frames
    EXPECT_EQ(U32At(file, 268), 4u);
    // Offsets start at 4, just past the "movi" tag. Frame 0 then has its video at 4 and its audio
    // at 18, and frame 1 starts at 30.
    uint32_t expectedOffset = 4;
    size_t sampleAt = 0;
    for (size_t i = 0; i < 30; ++i) {
        const IndexEntry v = EntryAt(file, 2 * i), a = EntryAt(file, 2 * i + 1);
        EXPECT_EQ(v.offset, expectedOffset) << i;
        expectedOffset += 8 + 6;
        EXPECT_EQ(a.offset, expectedOffset) << i;
        EXPECT_EQ(a.length, i < 25 ? 4u : 0u) << i;
        EXPECT_EQ(U32At(file, kMoviListTypeOffset + a.offset + 4), a.length) << i;
        // The counter runs on across frames, so the samples must appear in order with no gap or
        // repeat; the last five audio chunks are empty.
        for (uint32_t k = 0; k < a.length; ++k)
            EXPECT_EQ(file[kMoviListTypeOffset + a.offset + 8 + k], m.samples[sampleAt++]) << i;
        expectedOffset += 8 + a.length;
    }
    EXPECT_EQ(sampleAt, 100u);
}

TEST(AviLayout, FullAudioChunksWhenSamplesDivideEvenly) {
    const auto file = Movie::OfLengths({10, 10, 10, 10}, 23520).Emit();
    EXPECT_EQ(U32At(file, 268), 5880u);
    EXPECT_EQ(U32At(file, 264), 5880u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(EntryAt(file, 2 * i + 1).length, 5880u) << i;
    EXPECT_EQ(file.size(), 326 + 4 * (18 + 8 + 5880) + 8 + 32 * 4u);
}

TEST(AviLayout, RectangleFieldsHoldLow16BitsOfFrameSize) {
    Movie m({});
    // 66816 does not fit into 16 bits, so the rectangle keeps 1280 while the two 32-bit width
    // fields hold the full value.
    m.width = 65536 + 1280;
    m.height = 720;
    const auto file = m.Emit();
    EXPECT_EQ(U16At(file, 160), 1280);
    EXPECT_EQ(U16At(file, 162), 720);
    EXPECT_EQ(U32At(file, 64), 65536u + 1280);
    EXPECT_EQ(U32At(file, 176), 65536u + 1280);
}

TEST(AviLayout, FramesBeyondTheSizeLimitAreLeftOut) {
    const Movie m = Movie::OfLengths({100, 100, 100}, 40);
    const AviSource src = m.Source();
    EXPECT_EQ(FramesThatFit(src), 3u);
    // Each frame costs 108 + 8 + 32 = 148 bytes; the base is 334 plus the 40 sample bytes.
    EXPECT_EQ(FramesThatFit(src, 374 + 2 * 148), 2u);
    // One byte short of room for two frames drops a whole frame.
    EXPECT_EQ(FramesThatFit(src, 374 + 2 * 148 - 1), 1u);
    EXPECT_EQ(FramesThatFit(src, 100), 0u);
    // The 40 sample bytes are spread over the frames kept: two frames carry 20 each, where three
    // would use chunks of 16.
    EXPECT_EQ(AviFileBytes(src, 2), 326 + 2 * (108 + 8 + 20) + 8 + 64u);

    VectorSink sink;
    const AviEmitResult r = EmitAvi(src, 2, sink);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.bytes, sink.bytes.size());
    EXPECT_EQ(sink.bytes.size(), AviFileBytes(src, 2));
    EXPECT_EQ(U32At(sink.bytes, 48), 2u);
}

TEST(AviLayout, SinkFailureStopsTheEmission) {
    struct FailAfter : ByteSink {
        int writesLeft;
        explicit FailAfter(int n) : writesLeft(n) {}
        // The first two writes succeed, and from the third on each one fails.
        bool Write(std::span<const uint8_t>) override { return writesLeft-- > 0; }
    } sink(2);
    const Movie m = Movie::OfLengths({10, 10});
    const AviEmitResult r = EmitAvi(m.Source(), 2, sink);
    EXPECT_FALSE(r.ok);
    // No frames are reported after a failure, even though some writes went through.
    EXPECT_EQ(r.frames, 0u);
}
