/*
 * Turns frames into JPEGs and, for a run of frames alike in layout and quality, recompresses only
 * the parts that changed. A picture whose width is a multiple of 16 is coded with restart markers,
 * which cut the scan into pieces that decode independently, so a piece's bytes can be moved
 * between files. Encode checks the frame and picks a path: EncodeWhole compresses everything and
 * records pixels and piece positions, EncodeChanged compares with that record and splices new
 * pieces among old ones. Both go through Compress, the one place that runs libjpeg, and
 * FindJpegPieces, which locates the pieces in its output. The record must always describe
 * current_, so a failure drops it and the next frame starts whole.
 */
#include "capture/JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace capture {

namespace {

constexpr int kBlock = 16;  // pixels of a 4:2:0 block (MCU) side

}  // namespace

// The libjpeg state kept between pictures, with the callbacks libjpeg calls. These are plain
// functions without a user pointer, so they find their object through client_data.
struct JpegEncoder::Libjpeg {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    jpeg_destination_mgr dest{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    // Where the running Compress writes; set before libjpeg can call any destination callback.
    Bytes* out = nullptr;
    bool created = false;

    // Valid only once client_data points at this struct, which the constructor sees to before any
    // libjpeg call can fail.
    static Libjpeg& Of(j_common_ptr c) { return *static_cast<Libjpeg*>(c->client_data); }
    // libjpeg's own handler ends the process; a failed frame must only fail.
    static void OnError(j_common_ptr c) {
        Libjpeg& self = Of(c);
        (*c->err->format_message)(c, self.message);
        std::longjmp(self.jump, 1);
    }
    // Warnings and trace messages are dropped; only error_exit stops a picture.
    static void OnMessage(j_common_ptr, int) {}
    static void InitDest(j_compress_ptr c) {
        Bytes& out = *Of(reinterpret_cast<j_common_ptr>(c)).out;
        out.size = 0;
        // The size is zeroed first so that growing copies no stale bytes. The buffer starts at 64
        // KiB or at what earlier pictures grew it to.
        out.Reserve(std::max<size_t>(out.capacity, size_t{1} << 16));
        c->dest->next_output_byte = out.data.get();
        c->dest->free_in_buffer = out.capacity;
    }
    // Called when the buffer is full. By libjpeg's contract the whole buffer counts as written,
    // whatever free_in_buffer says, so size becomes the capacity before Reserve copies it. A 64
    // KiB buffer becomes 128 KiB, with writing resumed at byte 65536.
    static boolean GrowDest(j_compress_ptr c) {
        Bytes& out = *Of(reinterpret_cast<j_common_ptr>(c)).out;
        const size_t used = out.capacity;
        out.size = used;
        out.Reserve(used * 2);
        c->dest->next_output_byte = out.data.get() + used;
        c->dest->free_in_buffer = out.capacity - used;
        return TRUE;
    }
    static void TermDest(j_compress_ptr c) {
        Bytes& out = *Of(reinterpret_cast<j_common_ptr>(c)).out;
        out.size = out.capacity - c->dest->free_in_buffer;
    }
};

// Only ever grows, and keeps just the first `size` bytes: size must be right before the call, and
// pointers into the old block are dead after it.
void JpegEncoder::Bytes::Reserve(size_t n) {
    if (n <= capacity) return;
    std::unique_ptr<uint8_t[]> bigger(new uint8_t[n]);
    if (size > 0) std::memcpy(bigger.get(), data.get(), size);
    data = std::move(bigger);
    capacity = n;
}

// Only wires up the handlers. jpeg_create_compress waits for Compress, because it can raise an
// error and OnError needs a jump target already set by setjmp.
JpegEncoder::JpegEncoder() : jpeg_(std::make_unique<Libjpeg>()) {
    Libjpeg& j = *jpeg_;
    j.cinfo.err = jpeg_std_error(&j.err);
    j.err.error_exit = &Libjpeg::OnError;
    j.err.emit_message = &Libjpeg::OnMessage;
    j.cinfo.client_data = &j;
    j.dest.init_destination = &Libjpeg::InitDest;
    j.dest.empty_output_buffer = &Libjpeg::GrowDest;
    j.dest.term_destination = &Libjpeg::TermDest;
}

JpegEncoder::~JpegEncoder() {
    if (jpeg_->created) jpeg_destroy_compress(&jpeg_->cinfo);
}

// Blocks in one restart interval, or 0 when the width is no multiple of 16. The result divides the
// blocks of a row, so no piece wraps onto the next row. 1920 pixels are 120 blocks and give 4;
// 1200 are 75 and give 3; 176 are 11, which nothing listed divides, and give 1.
int JpegEncoder::BlocksPerPiece(int width) {
    if (width <= 0 || width % kBlock != 0) return 0;
    const int blocks = width / kBlock;
    for (int d : {4, 3, 5, 2, 6, 8, 7}) {
        if (blocks % d == 0) return d;
    }
    return 1;
}

bool JpegEncoder::Compress(const uint8_t* const* rows, int width, int height, int channels, int quality,
                           unsigned restartBlocks, Bytes& out) {
    // Nothing with a destructor lives in this frame: libjpeg's errors come back through longjmp.
    Libjpeg& j = *jpeg_;
    jpeg_compress_struct& c = j.cinfo;
    j.out = &out;
    // Any libjpeg error below lands here. Aborting returns the compressor to idle, so the same
    // object serves the next picture.
    if (setjmp(j.jump)) {
        if (j.created) jpeg_abort_compress(&c);
        error_ = std::string("JPEG encoder: ") + j.message;
        return false;
    }
    if (!j.created) {
        jpeg_create_compress(&c);
        j.created = true;
        c.client_data = &j;
        // Set after creation, since jpeg_create_compress clears the struct, dest included.
        c.dest = &j.dest;
    }
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = channels;
    // For four channels the fourth byte is skipped, not encoded.
    c.in_color_space = channels == 4 ? JCS_EXT_RGBX : JCS_EXT_RGB;
    // Needs in_color_space already set, and resets the DCT method, Huffman option and restart
    // interval, so those must be assigned after it.
    jpeg_set_defaults(&c);  // YCbCr at 4:2:0, standard Huffman tables
    jpeg_set_quality(&c, quality, TRUE);
    // The fast integer DCT below quality 96, where its error is below the quantisation's (as
    // TurboJPEG chooses, so the movies decode to the pictures they always did).
    c.dct_method = quality >= 96 ? JDCT_ISLOW : JDCT_IFAST;
    c.optimize_coding = FALSE;  // per-picture tables would make a piece's bytes depend on the rest
    // Counted in blocks; 0 writes no restart markers.
    c.restart_interval = restartBlocks;
    // TRUE writes all tables into each output, so each one is a complete JPEG with its own header.
    jpeg_start_compress(&c, TRUE);
    auto* scanlines = const_cast<JSAMPROW*>(rows);  // libjpeg only reads the rows
    while (c.next_scanline < c.image_height)
        jpeg_write_scanlines(&c, scanlines + c.next_scanline, c.image_height - c.next_scanline);
    jpeg_finish_compress(&c);
    return true;
}

// An empty pieceLen_ is what tells Encode there is nothing to reuse.
void JpegEncoder::Forget() {
    pieceOff_.clear();
    pieceLen_.clear();
    layout_ = {};
}

// The returned span points into current_ and holds until the next call. It is empty on failure,
// with the reason in error_.
std::span<const uint8_t> JpegEncoder::Encode(const FrameView& frame, int quality) {
    error_.clear();
    reused_ = 0;
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 || (frame.channels != 3 && frame.channels != 4)) {
        error_ = "JPEG encoder: empty or unsupported image";
        return {};
    }
    if (frame.width > JPEG_MAX_DIMENSION || frame.height > JPEG_MAX_DIMENSION) {
        error_ = "JPEG encoder: image too large";
        return {};
    }
    // Clamped before the comparison with quality_, so 100 and 150 count as the same quality.
    quality = std::clamp(quality, 1, 100);
    const bool sameLayout = !pieceLen_.empty() && frame.width == layout_.width && frame.height == layout_.height &&
                            frame.channels == layout_.channels && frame.bottomUp == layout_.bottomUp &&
                            quality == quality_;
    bool ok;
    if (BlocksPerPiece(frame.width) == 0) {
        // Without whole blocks across, pieces can't be cut, so the record is dropped and the
        // picture coded in one run. A bottom-up frame is turned over by listing its row pointers
        // in reverse.
        Forget();
        rows_.resize(static_cast<size_t>(frame.height));
        for (int y = 0; y < frame.height; ++y)
            rows_[static_cast<size_t>(y)] =
                frame.pixels + static_cast<size_t>(frame.bottomUp ? frame.height - 1 - y : y) * frame.RowBytes();
        ok = Compress(rows_.data(), frame.width, frame.height, frame.channels, quality, 0, current_);
    } else {
        ok = sameLayout ? EncodeChanged(frame, quality) : EncodeWhole(frame, quality);
    }
    if (!ok) {
        Forget();
        return {};
    }
    return {current_.data.get(), current_.size};
}

bool JpegEncoder::EncodeWhole(const FrameView& frame, int quality) {
    Forget();
    const int perPiece = BlocksPerPiece(frame.width);
    rows_.resize(static_cast<size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y)
        rows_[static_cast<size_t>(y)] =
            frame.pixels + static_cast<size_t>(frame.bottomUp ? frame.height - 1 - y : y) * frame.RowBytes();
    if (!Compress(rows_.data(), frame.width, frame.height, frame.channels, quality, static_cast<unsigned>(perPiece),
                  current_))
        return false;
    // What the scan must split into: at 1920 by 1080 with 4 blocks a piece, 30 across and 68 down
    // (the last row is cut short), so 2040.
    const size_t pieces = static_cast<size_t>(frame.width / (kBlock * perPiece)) *
                          static_cast<size_t>((frame.height + kBlock - 1) / kBlock);
    if (!FindJpegPieces({current_.data.get(), current_.size}, headerBytes_, pieceOff_, pieceLen_) ||
        pieceLen_.size() != pieces) {
        Forget();  // still a good JPEG, only not one to reuse pieces of
        return true;
    }
    // A copy, as later frames are compared with these pixels after the caller's may have changed;
    // for the same reason layout_ keeps no pointer.
    reference_.assign(frame.pixels, frame.pixels + frame.Bytes());
    layout_ = frame;
    layout_.pixels = nullptr;
    quality_ = quality;
    blocksPerPiece_ = perPiece;
    return true;
}

// Expects the layout and quality of the record. Leaves current_, the piece tables and reference_
// untouched until all compression has succeeded, then updates them together.
bool JpegEncoder::EncodeChanged(const FrameView& frame, int quality) {
    const int width = frame.width;
    const int height = frame.height;
    const size_t rowBytes = frame.RowBytes();
    // Bytes of one pixel row of a piece: 16 * 4 * 3 = 192 for four blocks of RGB.
    const size_t pieceBytes = static_cast<size_t>(kBlock * blocksPerPiece_ * frame.channels);
    const int cols = width / (kBlock * blocksPerPiece_);
    const int fullRows = height / kBlock;
    const int tailRows = height % kBlock;  // the last block row, cut short
    const size_t pieces = pieceLen_.size();
    // Offset of picture row y, counted from the top, in both the frame and reference_, which share
    // one memory order.
    auto row = [&](int y) { return static_cast<size_t>(frame.bottomUp ? height - 1 - y : y) * rowBytes; };

    // Which pieces differ from the reference: a whole row compared first, as most rows are equal.
    pieceChanged_.assign(pieces, 0);
    size_t changed = 0;
    for (int y = 0; y < height; ++y) {
        const size_t at = row(y);
        if (std::memcmp(frame.pixels + at, reference_.data() + at, rowBytes) == 0) continue;
        uint8_t* flags = pieceChanged_.data() + static_cast<size_t>(y / kBlock) * static_cast<size_t>(cols);
        for (int c = 0; c < cols; ++c) {
            const size_t off = at + static_cast<size_t>(c) * pieceBytes;
            // A piece already flagged is skipped, so `changed` counts it once. With four channels
            // a difference in the fourth byte alone also flags it.
            if (!flags[c] && std::memcmp(frame.pixels + off, reference_.data() + off, pieceBytes) != 0) {
                flags[c] = 1;
                ++changed;
            }
        }
    }
    // The short last row is compressed whole when any of it changed: it cannot join the others.
    uint8_t* tailFlags = pieceChanged_.data() + static_cast<size_t>(fullRows) * static_cast<size_t>(cols);
    // tailRows is tested first because without a short row tailFlags points at the end of the
    // vector.
    const bool tailChanged = tailRows > 0 && std::find(tailFlags, tailFlags + cols, 1) != tailFlags + cols;
    if (tailChanged) {
        changed += static_cast<size_t>(std::count(tailFlags, tailFlags + cols, 0));
        std::fill(tailFlags, tailFlags + cols, 1);
    }
    reused_ = static_cast<int>(pieces - changed);
    // current_ already holds this picture.
    if (changed == 0) return true;
    // From three quarters changed, the whole frame is compressed: of 2040 pieces, 1530 or more.
    if (changed * 4 >= pieces * 3) {
        reused_ = 0;
        return EncodeWhole(frame, quality);
    }

    // The changed pieces of the full rows, one above the other, as a picture one piece wide.
    const size_t fullPieces = static_cast<size_t>(fullRows) * static_cast<size_t>(cols);
    rows_.clear();
    for (size_t i = 0; i < fullPieces; ++i) {
        if (!pieceChanged_[i]) continue;
        const int y0 = static_cast<int>(i / static_cast<size_t>(cols)) * kBlock;
        const size_t x = static_cast<size_t>(i % static_cast<size_t>(cols)) * pieceBytes;
        for (int y = y0; y < y0 + kBlock; ++y) rows_.push_back(frame.pixels + row(y) + x);
    }
    const size_t fullChanged = rows_.size() / kBlock;
    if (fullChanged > 0) {
        // With the picture one piece wide and the same restart interval, each block row is one
        // restart run, so run k is the k-th changed piece.
        if (!Compress(rows_.data(), kBlock * blocksPerPiece_, static_cast<int>(rows_.size()), frame.channels,
                      quality, static_cast<unsigned>(blocksPerPiece_), changed_))
            return false;
        size_t header = 0;
        if (!FindJpegPieces({changed_.data.get(), changed_.size}, header, changedOff_, changedLen_) ||
            changedLen_.size() != fullChanged) {
            error_ = "JPEG encoder: unexpected restart layout";
            return false;
        }
    }
    if (tailChanged) {
        rows_.clear();
        for (int y = fullRows * kBlock; y < height; ++y) rows_.push_back(frame.pixels + row(y));
        // Compressed at full width as a picture of its own, so libjpeg pads the missing rows below
        // it just as it does at the bottom of the frame.
        if (!Compress(rows_.data(), width, tailRows, frame.channels, quality,
                      static_cast<unsigned>(blocksPerPiece_), tail_))
            return false;
        size_t header = 0;
        if (!FindJpegPieces({tail_.data.get(), tail_.size}, header, tailOff_, tailLen_) ||
            tailLen_.size() != static_cast<size_t>(cols)) {
            error_ = "JPEG encoder: unexpected restart layout";
            return false;
        }
    }

    // The frame: last time's header, then every piece from where it is now, each but the last
    // followed by its restart marker (numbered 0 to 7 in turn).
    auto source = [&](size_t i, size_t& fromChanged, size_t& fromTail) -> std::span<const uint8_t> {
        if (!pieceChanged_[i]) return {current_.data.get() + pieceOff_[i], pieceLen_[i]};
        if (i < fullPieces) {
            const size_t k = fromChanged++;
            return {changed_.data.get() + changedOff_[k], changedLen_[k]};
        }
        const size_t k = fromTail++;
        return {tail_.data.get() + tailOff_[k], tailLen_[k]};
    };
    // Two bytes per piece: a restart marker after each but the last, and the end marker after
    // that.
    size_t total = headerBytes_ + 2 * pieces;
    {
        size_t a = 0, b = 0;
        for (size_t i = 0; i < pieces; ++i) total += source(i, a, b).size();
    }
    next_.size = 0;
    next_.Reserve(total);
    uint8_t* out = next_.data.get();
    // Still right for the new frame, as size, quality, tables and restart interval are unchanged.
    std::memcpy(out, current_.data.get(), headerBytes_);
    size_t at = headerBytes_;
    size_t a = 0, b = 0;
    for (size_t i = 0; i < pieces; ++i) {
        const auto piece = source(i, a, b);
        std::memcpy(out + at, piece.data(), piece.size());
        // Overwritten only after source has read the old offset of piece i, which refers to
        // current_; the new one refers to next_ and fits once the two are swapped.
        pieceOff_[i] = static_cast<uint32_t>(at);
        pieceLen_[i] = static_cast<uint32_t>(piece.size());
        at += piece.size();
        out[at++] = 0xFF;
        // Numbered by place in the frame, not in the strip it came from: piece 9 is followed by
        // 0xD1. 0xD9 ends the image.
        out[at++] = i + 1 < pieces ? static_cast<uint8_t>(0xD0 + (i & 7)) : 0xD9;
    }
    next_.size = at;
    std::swap(current_, next_);

    // Brings the reference up to the frame just encoded; unflagged pieces are already equal.
    for (size_t i = 0; i < pieces; ++i) {
        if (!pieceChanged_[i]) continue;
        const int y0 = static_cast<int>(i / static_cast<size_t>(cols)) * kBlock;
        const size_t x = static_cast<size_t>(i % static_cast<size_t>(cols)) * pieceBytes;
        for (int y = y0; y < std::min(height, y0 + kBlock); ++y)
            std::memcpy(reference_.data() + row(y) + x, frame.pixels + row(y) + x, pieceBytes);
    }
    return true;
}

// Splits a one-scan JPEG into the header, up to and including the scan header, and the coded runs
// between markers. Offsets count from the file's start and lengths leave the markers out. Without
// restart markers the result is one piece. On false the outputs may be partly filled.
bool FindJpegPieces(std::span<const uint8_t> jpeg, size_t& headerBytes, std::vector<uint32_t>& offsets,
                    std::vector<uint32_t>& lengths) {
    offsets.clear();
    lengths.clear();
    const uint8_t* b = jpeg.data();
    const size_t n = jpeg.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t p = 2;
    for (;;) {
        if (p + 4 > n || b[p] != 0xFF) return false;
        const uint8_t marker = b[p + 1];
        const size_t length = static_cast<size_t>(b[p + 2]) << 8 | b[p + 3];
        if (length < 2 || p + 2 + length > n) return false;
        // The length counts its own two bytes but not the marker's: a stored 16 moves on by 18.
        p += 2 + length;
        if (marker == 0xDA) break;
    }
    headerBytes = p;
    size_t start = p;
    for (;;) {
        const auto* ff = static_cast<const uint8_t*>(std::memchr(b + p, 0xFF, n - p));
        if (!ff || ff + 1 >= b + n) return false;
        const size_t at = static_cast<size_t>(ff - b);
        const uint8_t next = b[at + 1];
        if (next == 0x00) {  // a stuffed 0xFF data byte
            p = at + 2;
            continue;
        }
        const bool restart = next >= 0xD0 && next <= 0xD7;
        // Anything else inside the scan, such as a further segment, is refused.
        if (!restart && next != 0xD9) return false;
        offsets.push_back(static_cast<uint32_t>(start));
        lengths.push_back(static_cast<uint32_t>(at - start));
        if (!restart) return true;
        // The next run begins after the two marker bytes: with a run from 600 and a marker at 650,
        // the piece is 50 long and the next starts at 652.
        start = p = at + 2;
    }
}

}  // namespace capture
