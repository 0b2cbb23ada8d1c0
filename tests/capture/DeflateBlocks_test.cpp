#include "capture/DeflateBlocks.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>
#include <vector>

namespace capture {
namespace {

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in, int level) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    std::vector<uint8_t> out(libdeflate_deflate_compress_bound(c, in.size()));
    out.resize(libdeflate_deflate_compress(c, in.data(), in.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

TEST(DeflateBlocks, TheLastBlockEndsInTheStreamsLastByte) {
    struct Case {
        const char* name;
        size_t bytes;
        int kind;  // 0 flat, 1 noise (stored blocks), 2 runs and noise mixed
    };
    for (const Case& c : {Case{"empty", 0, 0}, Case{"one byte", 1, 1}, Case{"flat, one block", 5000, 0},
                          Case{"noise, stored blocks", 200000, 1}, Case{"mixed, many blocks", 400000, 2}}) {
        std::vector<uint8_t> in(c.bytes);
        uint32_t noise = 99;
        for (size_t i = 0; i < in.size(); ++i) {
            noise = noise * 1103515245u + 12345u;
            in[i] = c.kind == 0 ? uint8_t(i / 700) : c.kind == 1 || (i / 3000) % 3 == 0 ? uint8_t(noise >> 24) : uint8_t(i % 7);
        }
        for (int level : {1, 6, 12}) {
            SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(level));
            const std::vector<uint8_t> stream = Deflate(in, level);
            DeflateEnd end;
            ASSERT_TRUE(FindDeflateEnd(stream, end));
            EXPECT_EQ((end.endBit + 7) / 8, stream.size());
            EXPECT_LT(end.lastHeaderBit, end.endBit);
            EXPECT_EQ((stream[end.lastHeaderBit / 8] >> (end.lastHeaderBit % 8)) & 1, 1);  // the final flag
            // Cut short or with its final flag cleared, it is no whole stream.
            EXPECT_FALSE(FindDeflateEnd({stream.data(), stream.size() - 1}, end));
            std::vector<uint8_t> open = stream;
            open[end.lastHeaderBit / 8] &= uint8_t(~(1u << (end.lastHeaderBit % 8)));
            EXPECT_FALSE(FindDeflateEnd(open, end));
        }
    }
}

TEST(DeflateBlocks, GarbageIsRefusedOrWalkedWithinItsBytes) {
    uint32_t noise = 5;
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<uint8_t> junk(1 + trial % 300);
        for (uint8_t& b : junk) {
            noise = noise * 1103515245u + 12345u;
            b = uint8_t(noise >> 24);
        }
        DeflateEnd end;
        if (FindDeflateEnd(junk, end)) {
            EXPECT_LE(end.endBit, junk.size() * 8);
        }
    }
}

}  // namespace
}  // namespace capture
