#pragma once
// The byte layout of the movie file: a RIFF "AVI " with an MJPEG video stream (0) and a 16-bit
// stereo PCM audio stream (1), chunks interleaved per frame in "movi" and an "idx1" index.
// Pure functions: everything comes in through the arguments, so tests call them directly.
//
// Sections: small encoders (ByteShort, samples) - audio chunking - video chunk - header - emit.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace capture {

// Bytes before the "movi" body: the fixed headers up to and including the "movi" list type.
inline constexpr uint32_t kAviHeaderBytes = 326;
// Index offsets count from the "movi" list type at this file offset.
inline constexpr uint32_t kMoviListTypeOffset = 322;
// The RIFF size field is 32 bits, so a file may be at most this long.
inline constexpr uint64_t kAviMaxFileBytes = 0xFFFFFFFFull + 8;

// Low 16 bits of `largo`, little-endian.
std::array<uint8_t, 2> ByteShort(int largo);

// One float sample (full scale +-1) as 16-bit PCM: x * 32767, clamped, rounded half to even.
int16_t ConvertSample(float x);
// Appends the block, 2 bytes per sample, little-endian, in the order given.
void ConvertAndWrite(std::span<const float> dataSource, std::vector<uint8_t>& byteSamples);

// b: bytes of PCM per audio chunk for S sample bytes over N frames; S / N raised to a multiple
// of 4 (0 when N is 0).
uint32_t AudioChunkSize(uint64_t sampleBytes, uint32_t frames);
// L(i): min(b, S - i*b), not below 0.
uint32_t AudioChunkLength(uint32_t chunk, uint32_t chunkSize, uint64_t sampleBytes);

// A complete video chunk: "00dc", J, the J bytes, and a 0 byte when J is odd.
std::vector<uint8_t> MakeVideoChunk(std::span<const uint8_t> jpeg);
// The same into `chunk`, reusing its memory (a recycled buffer costs no allocation).
void MakeVideoChunk(std::span<const uint8_t> jpeg, std::vector<uint8_t>& chunk);
inline uint32_t VideoChunkBytes(uint32_t jpegBytes) { return 8 + jpegBytes + (jpegBytes & 1u); }

// What the fixed header states about a movie.
struct AviHeaderFields {
    uint32_t width = 0;         // pixels
    uint32_t height = 0;        // pixels
    uint32_t audioRate = 0;     // Hz
    uint32_t frames = 0;        // N
    uint64_t sampleBytes = 0;   // S
    uint32_t audioChunk = 0;    // b
    uint32_t biggestFrame = 0;  // B, largest JPEG in bytes
    uint64_t moviBytes = 0;     // M, length of the "movi" body
    uint32_t microSecs = 33333;
    uint32_t videoRate = 30;    // frames per second
};
std::array<uint8_t, kAviHeaderBytes> MakeAviHeader(const AviHeaderFields& f);

// Everything a movie is made of, borrowed from the writer.
struct AviSource {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t audioRate = 0;
    uint32_t biggestFrame = 0;
    std::span<const std::vector<uint8_t>> videoChunks;  // per frame, as made by MakeVideoChunk
    // Frame i's chunk when videoChunks is empty (a movie streamed to disk is read back); the
    // span stays valid until the next call, and is empty when the chunk cannot be read.
    std::function<std::span<const uint8_t>(uint32_t frame)> readVideoChunk;
    std::span<const int32_t> sizes;                     // per frame, its JPEG length J(i)
    std::span<const uint8_t> samples;                   // all PCM bytes
    uint32_t microSecs = 33333;
    uint32_t videoRate = 30;
};

// Receives the file in order; false stops the emission (e.g. the disk is full).
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(std::span<const uint8_t> bytes) = 0;
};

// The largest number of leading frames whose file stays within maxFileBytes (all frames when it
// fits). Counts the whole sample buffer, so the answer is safe whatever the audio chunking.
uint32_t FramesThatFit(const AviSource& src, uint64_t maxFileBytes = kAviMaxFileBytes);

// Length of the file made of the first `frames` frames: 326 + M + 8 + 32N.
uint64_t AviFileBytes(const AviSource& src, uint32_t frames);

// What the header of the file made of the first `frames` frames states.
AviHeaderFields AviHeaderFieldsOf(const AviSource& src, uint32_t frames);
// The "idx1" chunk of that file: its header and two 16-byte entries per frame.
std::vector<uint8_t> MakeAviIndex(const AviSource& src, uint32_t frames);

struct AviEmitResult {
    bool ok = false;          // every byte reached the sink
    uint32_t frames = 0;      // frames in the file
    uint64_t bytes = 0;       // bytes handed to the sink
    std::string error;        // set when a chunk could not be read (a sink keeps its own errors)
};

// Writes the whole file for the first `frames` frames of `src` (header, body, index) to `sink`,
// without assembling it in memory: chunks go to the sink straight from their buffers.
AviEmitResult EmitAvi(const AviSource& src, uint32_t frames, ByteSink& sink);

// A sink that collects the file in memory.
class VectorSink : public ByteSink {
public:
    bool Write(std::span<const uint8_t> b) override {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return true;
    }
    std::vector<uint8_t> bytes;
};

}  // namespace capture
