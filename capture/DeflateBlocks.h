#pragma once
// Where the last block of a raw deflate stream lies, so streams compressed on their own can be
// joined into one: the last block's final flag cleared and an empty stored block after it bring
// the next stream to a byte boundary. Pure: bytes in, bit offsets out.

#include <cstddef>
#include <cstdint>
#include <span>

namespace capture {

struct DeflateEnd {
    size_t lastHeaderBit = 0;  // bit offset of the last block's first header bit (its final flag)
    size_t endBit = 0;         // bit offset just past the last block (its end-of-block code)
};

// Walks every block of `stream` (bits counted from bit 0 of byte 0, least significant first) up
// to the one marked final. False when the bytes are not a whole, valid deflate stream.
bool FindDeflateEnd(std::span<const uint8_t> stream, DeflateEnd& end);

}  // namespace capture
