#pragma once
// JPEG compression of movie frames: 4:2:0, the standard Huffman tables, quality 1 to 100 on
// libjpeg's scale (the fast integer DCT below 96, the accurate one from 96). One encoder per
// thread: an instance is not shared, but any number of instances may run side by side.
//
// Frames of a movie are mostly the picture before them (a still background behind moving
// characters), so the encoder remembers the last frame it compressed. The picture is cut into
// pieces of a few 16x16 blocks along each block row, each piece closed by a restart marker, so a
// piece's bytes depend on its own pixels only; a piece whose pixels equal last time's keeps last
// time's bytes, and only the changed pieces are compressed (handed to libjpeg as a narrow picture
// of their rows, where they are, without a copy). The bytes are those of compressing the whole
// frame at once, whatever frames came before.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "capture/FrameImage.h"

namespace capture {

class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // Compresses `frame` (RGB or RGBA, either row order; the JPEG is upright) at `quality`
    // (1 to 100, clamped). The result stays valid until the next call. Empty on failure, with
    // the reason in Error().
    std::span<const uint8_t> Encode(const FrameView& frame, int quality);
    const std::string& Error() const { return error_; }

    // Pieces taken over from the frame before in the last Encode, and all of them (0 when the
    // frame's width is no multiple of 16: such frames are compressed whole, without restarts).
    int ReusedPieces() const { return reused_; }
    int Pieces() const { return static_cast<int>(pieceLen_.size()); }

    // Blocks (16x16) per piece for a frame `width` pixels wide: a divisor of the blocks per row
    // near four (a restart costs a few bytes; smaller pieces are reused more often); 0 when the
    // width is no multiple of 16.
    static int BlocksPerPiece(int width);

    struct Bytes {  // a growable byte buffer left uninitialised, so only the pages written are backed
        std::unique_ptr<uint8_t[]> data;
        size_t size = 0;
        size_t capacity = 0;
        void Reserve(size_t n);
    };

private:
    struct Libjpeg;
    // Compresses rows (top first) of `width` pixels into `out`; false with error_ set.
    bool Compress(const uint8_t* const* rows, int width, int height, int channels, int quality,
                  unsigned restartBlocks, Bytes& out);
    // Compresses the whole frame and takes every piece from it.
    bool EncodeWhole(const FrameView& frame, int quality);
    // Compresses the changed pieces and puts the frame together from them and last time's.
    bool EncodeChanged(const FrameView& frame, int quality);
    void Forget();

    std::unique_ptr<Libjpeg> jpeg_;
    std::vector<const uint8_t*> rows_;  // scanline pointers handed to libjpeg
    // The last frame: its layout, its pixels (the frame's own layout and row order), its JPEG and
    // where each piece's entropy-coded bytes lie in it.
    FrameView layout_{};
    int quality_ = 0;
    int blocksPerPiece_ = 0;
    std::vector<uint8_t> reference_;
    Bytes current_;
    Bytes next_;     // the frame being put together
    Bytes changed_;  // the changed pieces of the full block rows, as a JPEG of their own
    Bytes tail_;     // the short last block row, as a JPEG of its own
    std::vector<uint32_t> changedOff_, changedLen_, tailOff_, tailLen_;
    size_t headerBytes_ = 0;  // of current_: markers up to the start of the entropy-coded data
    std::vector<uint32_t> pieceOff_;
    std::vector<uint32_t> pieceLen_;
    std::vector<uint8_t> pieceChanged_;
    int reused_ = 0;
    std::string error_;
};

// Where the entropy-coded pieces of a baseline JPEG with restart markers lie: the offset of the
// first byte after the start-of-scan header, then each piece's offset and length (restart markers
// excluded); false when the bytes are not such a JPEG. Pure, for the encoder and its tests.
bool FindJpegPieces(std::span<const uint8_t> jpeg, size_t& headerBytes, std::vector<uint32_t>& offsets,
                    std::vector<uint32_t>& lengths);

}  // namespace capture
