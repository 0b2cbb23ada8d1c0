#pragma once
// The land file (.chn): width W (byte), height H (byte), then W * H * W brick codes, x slowest,
// then y, then z fastest. No magic, version or checksum.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zendra {

struct ChunkFileData {
    int width = 0;   // cells in x and in z
    int height = 0;  // cells in y
    std::vector<uint8_t> map;  // width * height * width codes in file order
};

struct ChunkFileResult {
    std::optional<ChunkFileData> data;
    std::string error;  // why `data` is empty, for the user's message line
};

// Parses a whole file. A dimension of 0 or fewer code bytes than the dimensions promise is an
// error; bytes after the codes are ignored, as the format has no length field to check them by.
ChunkFileResult ParseChunkFile(std::span<const uint8_t> bytes);

// The file bytes of a land; width and height must fit in a byte.
std::vector<uint8_t> SerializeChunkFile(int width, int height, std::span<const uint8_t> map);

}  // namespace zendra
