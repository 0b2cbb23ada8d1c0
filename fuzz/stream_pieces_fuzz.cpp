// The stream walkers the movie encoders join their pieces with: any bytes are walked within their
// length or refused, and where libdeflate inflates a stream the walk ends where it does (libdeflate
// lets through a few codes that are no deflate, such as lengths 286 and 287, which the walk refuses).

#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "capture/DeflateBlocks.h"
#include "capture/JpegEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    capture::DeflateEnd end;
    const bool walked = capture::FindDeflateEnd(bytes, end);
    if (walked && (end.endBit > size * 8 || end.lastHeaderBit >= end.endBit)) __builtin_trap();
    static libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    static std::vector<uint8_t> out(1 << 20);
    size_t in = 0, got = 0;
    if (libdeflate_deflate_decompress_ex(inflater, data, size, out.data(), out.size(), &in, &got) ==
            LIBDEFLATE_SUCCESS &&
        walked && (end.endBit + 7) / 8 != in)
        __builtin_trap();

    size_t header = 0;
    std::vector<uint32_t> offsets, lengths;
    if (capture::FindJpegPieces(bytes, header, offsets, lengths)) {
        if (header > size || offsets.size() != lengths.size()) __builtin_trap();
        for (size_t i = 0; i < offsets.size(); ++i)
            if (offsets[i] < header || size_t{offsets[i]} + lengths[i] > size) __builtin_trap();
    }
    return 0;
}
