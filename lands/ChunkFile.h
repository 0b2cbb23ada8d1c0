#pragma once
// The land file (.chn): width W (byte), height H (byte), then W * H * W brick codes, x slowest,
// then y, then z fastest. No magic, version or checksum.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zendra {

// The largest side a land file may have. The format allows 255, but the mesh grows with the
// cells (up to six faces each): a 255 x 255 x 255 file would mesh to gigabytes, while 64 a side
// stays near 100 MB at worst. Lands the system makes are 20 x 8 x 20.
inline constexpr int kMaxChunkSide = 64;

struct ChunkFileData {
    int width = 0;   // cells in x and in z
    int height = 0;  // cells in y
    std::vector<uint8_t> map;  // width * height * width codes in file order
};

struct ChunkFileResult {
    std::optional<ChunkFileData> data;
    std::string error;  // why `data` is empty, for the user's message line
};

// Parses a whole file. A dimension of 0 or above kMaxChunkSide, or fewer code bytes than the
// dimensions promise, is an error; bytes after the codes are ignored, as the format has no length field to check them by.
ChunkFileResult ParseChunkFile(std::span<const uint8_t> bytes);

// The file bytes of a land; width and height must fit in a byte.
std::vector<uint8_t> SerializeChunkFile(int width, int height, std::span<const uint8_t> map);

}  // namespace zendra
