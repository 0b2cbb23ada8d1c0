/*
 * Turns a recording's compressed frames and PCM samples into the bytes of an AVI file. The sample
 * buffer is cut into one audio chunk per frame, and the same chunk arithmetic feeds the header's
 * totals, the index offsets and the emitted body, so the three agree only when they get the same
 * source and frame count. Emission runs header, then video and audio chunk by turns, then index;
 * because the header comes first, each size must be known before a body byte is written. No state
 * is kept between calls, so the source must stay unchanged while a file is being emitted.
 */
#include "capture/AviLayout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace capture {

namespace {

// Little-endian writer over a fixed array; the header's offsets are checked by the tests.
template <size_t N>
class FixedWriter {
public:
    // Keeps a reference, so the array must outlive the writer. Writes are not bounds-checked; the
    // field sequence itself has to add up to N bytes.
    explicit FixedWriter(std::array<uint8_t, N>& out) : out_(out) {}
    void Tag(const char* fourcc) {
        std::memcpy(&out_[pos_], fourcc, 4);
        pos_ += 4;
    }
    // Takes 64 bits so callers can compute sums without overflow, but stores only the low 32.
    void U32(uint64_t v) {
        for (int i = 0; i < 4; ++i) out_[pos_++] = static_cast<uint8_t>(v >> (8 * i));
    }
    void U16(int v) {
        auto b = ByteShort(v);
        out_[pos_++] = b[0];
        out_[pos_++] = b[1];
    }
    void Zeros(size_t n) {
        std::fill_n(out_.begin() + static_cast<std::ptrdiff_t>(pos_), n, uint8_t{0});
        pos_ += n;
    }
    size_t Position() const { return pos_; }

private:
    std::array<uint8_t, N>& out_;
    size_t pos_ = 0;
};

void PutTag(uint8_t* p, const char* fourcc) { std::memcpy(p, fourcc, 4); }
void PutU32(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr uint32_t kFixedAudioRateBytes = 5880;  // the header's fixed audio allowance

}  // namespace

std::array<uint8_t, 2> ByteShort(int largo) {
    const auto u = static_cast<uint32_t>(largo);
    return {static_cast<uint8_t>(u & 0xFF), static_cast<uint8_t>((u >> 8) & 0xFF)};
}

int16_t ConvertSample(float x) {
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(x)) return 0;
    double v = static_cast<double>(x) * 32767.0;
    v = std::clamp(v, -32768.0, 32767.0);
    // Round half to even without depending on the FPU rounding mode.
    double lower = std::floor(v);
    double frac = v - lower;
    double r = lower;
    // At an exact half the even neighbour wins: 2.5 has lower 2 and stays 2, 3.5 has lower 3 and
    // becomes 4. It holds below zero too, where floor(-2.5) is -3, which is odd, so the result is
    // -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(lower, 2.0) != 0.0)) r = lower + 1.0;
    return static_cast<int16_t>(r);
}

void ConvertAndWrite(std::span<const float> dataSource, std::vector<uint8_t>& byteSamples) {
    // The block is converted whole first, then appended in one step.
    std::vector<uint8_t> block(dataSource.size() * 2);
    for (size_t i = 0; i < dataSource.size(); ++i) {
        const auto s = static_cast<uint16_t>(ConvertSample(dataSource[i]));
        block[2 * i] = static_cast<uint8_t>(s & 0xFF);
        block[2 * i + 1] = static_cast<uint8_t>(s >> 8);
    }
    byteSamples.insert(byteSamples.end(), block.begin(), block.end());
}

// With 14 bytes over 3 frames the division gives 4, but 3 * 4 = 12 loses 2 bytes, so b becomes 8
// and the chunks hold 8, 6 and 0. A multiple of 4 keeps each 16-bit stereo pair within one chunk.
uint32_t AudioChunkSize(uint64_t sampleBytes, uint32_t frames) {
    if (frames == 0) return 0;
    uint64_t b = sampleBytes / frames;
    // Raised also when the division leaves a remainder: N chunks of b bytes must hold every
    // sample, or the tail of the sound would be dropped while the header still counts it.
    if (b % 4 != 0 || b * frames < sampleBytes) b = b - b % 4 + 4;
    return static_cast<uint32_t>(b);
}

uint32_t AudioChunkLength(uint32_t chunk, uint32_t chunkSize, uint64_t sampleBytes) {
    const uint64_t start = static_cast<uint64_t>(chunk) * chunkSize;
    // Rounding b up can use up the samples before the last frame; without this test the unsigned
    // subtraction below would wrap to a huge length.
    if (start >= sampleBytes) return 0;
    return static_cast<uint32_t>(std::min<uint64_t>(chunkSize, sampleBytes - start));
}

std::vector<uint8_t> MakeVideoChunk(std::span<const uint8_t> jpeg) {
    std::vector<uint8_t> chunk;
    MakeVideoChunk(jpeg, chunk);
    return chunk;
}

// `jpeg` must not point into `chunk`, whose contents are replaced before the JPEG bytes are
// copied.
void MakeVideoChunk(std::span<const uint8_t> jpeg, std::vector<uint8_t>& chunk) {
    const auto j = static_cast<uint32_t>(jpeg.size());
    // Appended rather than sized and overwritten: a fresh buffer is then written once, not twice.
    std::array<uint8_t, 8> head{};
    PutTag(head.data(), "00dc");
    PutU32(head.data() + 4, j);
    chunk.reserve(VideoChunkBytes(j));
    chunk.assign(head.begin(), head.end());
    chunk.insert(chunk.end(), jpeg.begin(), jpeg.end());
    // RIFF chunks start at even offsets. The pad byte is not counted in the stored length j: a
    // 5-byte JPEG gives a 14-byte chunk whose size field says 5.
    if (j & 1u) chunk.push_back(0);
}

std::array<uint8_t, kAviHeaderBytes> MakeAviHeader(const AviHeaderFields& f) {
    std::array<uint8_t, kAviHeaderBytes> h{};
    FixedWriter w(h);
    const uint64_t n = f.frames;
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the file length 326 + M + 8 + 32N, less
    // 8.
    w.U32(f.moviBytes + 32 * n + kAviHeaderBytes);
    w.Tag("AVI ");
    w.Tag("LIST");
    // List sizes count from the list type on: 4 for "hdrl", 64 for "avih", 124 for the video list
    // and 102 for the audio list. Adding a field below means changing this, the enclosing sizes
    // and kAviHeaderBytes.
    w.U32(294);
    w.Tag("hdrl");

    w.Tag("avih");
    w.U32(56);
    w.U32(f.microSecs);
    w.U32(static_cast<uint64_t>(f.biggestFrame) * f.videoRate + kFixedAudioRateBytes);
    w.U32(0);
    w.U32(0x110);  // has index, interleaved
    w.U32(n);
    w.U32(0);
    w.U32(2);
    w.U32(static_cast<uint64_t>(f.biggestFrame) + kFixedAudioRateBytes);
    w.U32(f.width);
    w.U32(f.height);
    w.Zeros(16);

    w.Tag("LIST");
    // 4 for "strl", 8 + 56 for "strh" and 8 + 40 for "strf".
    w.U32(116);
    w.Tag("strl");
    w.Tag("strh");
    w.U32(56);
    w.Tag("vids");
    w.Tag("MJPG");
    w.U32(0);
    w.U16(0);
    w.U16(0);
    w.U32(0);
    w.U32(1000);
    // The frame rate is this value divided by the 1000 before it, so 30 is stored as 30000 / 1000.
    w.U32(static_cast<uint64_t>(f.videoRate) * 1000);
    w.U32(0);
    w.U32(n);
    w.U32(f.biggestFrame);
    w.U32(0);
    w.U32(0);
    w.U16(0);
    w.U16(0);
    w.U16(static_cast<int>(f.width));
    w.U16(static_cast<int>(f.height));
    w.Tag("strf");
    w.U32(40);
    w.U32(40);
    w.U32(f.width);
    w.U32(f.height);
    w.U16(1);
    w.U16(24);
    w.Tag("MJPG");
    w.Zeros(20);

    w.Tag("LIST");
    // 4 for "strl", 8 + 56 for "strh" and 8 + 18 for "strf".
    w.U32(94);
    w.Tag("strl");
    w.Tag("strh");
    w.U32(56);
    w.Tag("auds");
    w.Zeros(4);
    w.U32(0);
    w.U16(0);
    w.U16(0);
    w.U32(0);
    w.U32(1);
    w.U32(f.audioRate);
    w.U32(0);
    // Stream length in stereo sample pairs of 4 bytes, matching the sample size of 4 given below.
    w.U32(f.sampleBytes / 4);
    w.U32(f.audioChunk);
    w.U32(0xFFFFFFFFu);
    w.U32(4);
    w.Zeros(8);
    w.Tag("strf");
    w.U32(18);
    w.U16(1);  // PCM
    w.U16(2);
    w.U32(f.audioRate);
    w.U32(static_cast<uint64_t>(f.audioRate) * 4);
    w.U16(4);
    w.U16(16);
    w.U16(0);

    w.Tag("LIST");
    w.U32(f.moviBytes + 4);
    w.Tag("movi");
    assert(w.Position() == kAviHeaderBytes && "MakeAviHeader: header length");
    return h;
}

namespace {

uint64_t VideoBytes(const AviSource& src, uint32_t frames) {
    uint64_t total = 0;
    for (uint32_t i = 0; i < frames; ++i) total += VideoChunkBytes(static_cast<uint32_t>(src.sizes[i]));
    return total;
}

// M for the first `frames` frames.
uint64_t MoviBytes(const AviSource& src, uint32_t frames) {
    const uint32_t b = AudioChunkSize(src.samples.size(), frames);
    uint64_t total = VideoBytes(src, frames);
    // A frame whose audio has run out still costs the 8 header bytes, since its empty chunk is
    // written too.
    for (uint32_t i = 0; i < frames; ++i) total += 8 + AudioChunkLength(i, b, src.samples.size());
    return total;
}

}  // namespace

uint64_t AviFileBytes(const AviSource& src, uint32_t frames) {
    return kAviHeaderBytes + MoviBytes(src, frames) + 8 + 32ull * frames;
}

uint32_t FramesThatFit(const AviSource& src, uint64_t maxFileBytes) {
    // Upper bound of the file for n frames: every chunk header, all video, all samples.
    uint64_t bound = kAviHeaderBytes + 8 + src.samples.size();
    const auto n = static_cast<uint32_t>(src.sizes.size());
    for (uint32_t i = 0; i < n; ++i) {
        // video chunk, audio chunk header, two index entries
        bound += VideoChunkBytes(static_cast<uint32_t>(src.sizes[i])) + 8 + 32;
        // Frame i is the first that does not fit, so exactly i frames precede it; 0 means not even
        // one fits.
        if (bound > maxFileBytes) return i;
    }
    return n;
}

AviHeaderFields AviHeaderFieldsOf(const AviSource& src, uint32_t frames) {
    AviHeaderFields f;
    f.width = src.width;
    f.height = src.height;
    f.audioRate = src.audioRate;
    f.frames = frames;
    f.sampleBytes = src.samples.size();
    f.audioChunk = AudioChunkSize(src.samples.size(), frames);
    f.biggestFrame = src.biggestFrame;
    f.moviBytes = MoviBytes(src, frames);
    f.microSecs = src.microSecs;
    f.videoRate = src.videoRate;
    return f;
}

std::vector<uint8_t> MakeAviIndex(const AviSource& src, uint32_t frames) {
    assert(frames <= src.sizes.size() && "MakeAviIndex: frame count");
    const uint64_t s = src.samples.size();
    const uint32_t b = AudioChunkSize(s, frames);
    std::vector<uint8_t> index(8 + 32ull * frames);
    PutTag(index.data(), "idx1");
    PutU32(index.data() + 4, 32ull * frames);
    // The first chunk directly follows the 4-byte "movi" type. With a 5-byte JPEG and 8 audio
    // bytes, the video entry says 4, the audio entry 4 + 14 = 18, and the next frame starts at 18
    // + 16 = 34.
    uint64_t offset = 4;  // from the "movi" list type
    for (uint32_t i = 0; i < frames; ++i) {
        const auto j = static_cast<uint32_t>(src.sizes[i]);
        const uint32_t l = AudioChunkLength(i, b, s);
        uint8_t* e = index.data() + 8 + 32ull * i;
        PutTag(e, "00dc");
        PutU32(e + 4, 0x10);
        PutU32(e + 8, offset);
        PutU32(e + 12, j);
        offset += VideoChunkBytes(j);
        PutTag(e + 16, "01wb");
        PutU32(e + 20, 0x10);
        PutU32(e + 24, offset);
        PutU32(e + 28, l);
        offset += 8 + l;
    }
    return index;
}

AviEmitResult EmitAvi(const AviSource& src, uint32_t frames, ByteSink& sink) {
    // With neither chunks nor a reader the source counts as in memory, so a movie of zero frames
    // still emits its header and an empty index.
    const bool inMemory = !src.videoChunks.empty() || !src.readVideoChunk;
    assert((!inMemory || frames <= src.videoChunks.size()) && frames <= src.sizes.size() && "EmitAvi: frame count");
    AviEmitResult result;
    const uint64_t s = src.samples.size();
    const uint32_t b = AudioChunkSize(s, frames);

    // Counts only what the sink accepted. After a refusal the result goes back with ok false and
    // no error text, and the sink may already hold part of the file.
    auto put = [&](std::span<const uint8_t> bytes) {
        if (!sink.Write(bytes)) return false;
        result.bytes += bytes.size();
        return true;
    };

    if (!put(MakeAviHeader(AviHeaderFieldsOf(src, frames)))) return result;
    for (uint32_t i = 0; i < frames; ++i) {
        const auto j = static_cast<uint32_t>(src.sizes[i]);
        const std::span<const uint8_t> chunk =
            inMemory ? std::span<const uint8_t>(src.videoChunks[i]) : src.readVideoChunk(i);
        // Even an empty JPEG makes an 8-byte chunk, so the empty span of a failed read cannot
        // match. Writing a chunk of another length would shift all later offsets away from the
        // index.
        if (chunk.size() != VideoChunkBytes(j)) {
            assert(!inMemory && "EmitAvi: video chunk does not match its size");
            result.error = "frame " + std::to_string(i) + " of the recording could not be read back";
            return result;
        }
        const uint32_t l = AudioChunkLength(i, b, s);
        std::array<uint8_t, 8> audioHead{};
        PutTag(audioHead.data(), "01wb");
        PutU32(audioHead.data() + 4, l);
        if (!put(chunk) || !put(audioHead)) return result;
        // The l > 0 test also guards subspan: with 14 bytes in chunks of 8, frame 2 would start at
        // 16, past the end of the samples.
        if (l > 0 && !put(src.samples.subspan(static_cast<size_t>(i) * b, l))) return result;
    }
    if (!put(MakeAviIndex(src, frames))) return result;
    result.ok = true;
    result.frames = frames;
    return result;
}

}  // namespace capture
