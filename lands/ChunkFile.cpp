/*
 * Converts between the bytes of a land file and a size plus brick map, working purely in memory.
 * Parsing checks the header, then the limits, then the length, and the first failure returns with
 * only the error text set.
 */
#include "lands/ChunkFile.h"

#include <cassert>

namespace zendra {

ChunkFileResult ParseChunkFile(std::span<const uint8_t> bytes) {
    ChunkFileResult r;
    if (bytes.size() < 2) {
        r.error = "is too short (" + std::to_string(bytes.size()) + " bytes)";
        return r;
    }
    const int w = bytes[0];
    const int h = bytes[1];
    if (w == 0 || h == 0) {
        r.error = "has an empty size (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return r;
    }
    if (w > kMaxChunkSide || h > kMaxChunkSide) {
        r.error = "is too big (" + std::to_string(w) + " x " + std::to_string(h) + " x " + std::to_string(w) +
                  "; a land is at most " + std::to_string(kMaxChunkSide) + " a side)";
        return r;
    }
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(w);
    // The subtraction cannot wrap, since fewer than 2 bytes already returned above. A 20 x 8 x 20
    // land has 3200 cells, so 3202 bytes pass and 3201 are cut short.
    if (bytes.size() - 2 < cells) {
        r.error = "is cut short: " + std::to_string(w) + " x " + std::to_string(h) + " x " + std::to_string(w) +
                  " needs " + std::to_string(cells + 2) + " bytes, it has " + std::to_string(bytes.size());
        return r;
    }
    ChunkFileData d;
    d.width = w;
    d.height = h;
    d.map.assign(bytes.begin() + 2, bytes.begin() + 2 + static_cast<ptrdiff_t>(cells));
    r.data = std::move(d);
    return r;
}

std::vector<uint8_t> SerializeChunkFile(int width, int height, std::span<const uint8_t> map) {
    // Callers must guarantee the size: with asserts compiled out, the casts below keep only the
    // low eight bits, so a width of 256 would be written as 0.
    assert(width > 0 && width <= 255 && height > 0 && height <= 255 && "SerializeChunkFile: size out of a byte");
    assert(map.size() == static_cast<size_t>(width) * height * width && "SerializeChunkFile: map size");
    std::vector<uint8_t> out;
    out.reserve(map.size() + 2);
    out.push_back(static_cast<uint8_t>(width));
    out.push_back(static_cast<uint8_t>(height));
    out.insert(out.end(), map.begin(), map.end());
    return out;
}

}  // namespace zendra
