/*
 * Encodes values into a growing byte vector and decodes them from a borrowed span, low byte first
 * whatever the host's byte order. On the writing side, wider types reduce to unsigned integers and
 * then to single bytes. On the reading side every method ends in Take, which alone checks bounds
 * and moves the position. A failure is sticky: once ok_ is false, each later read that goes
 * through Take fails too.
 */
#include "engine/BinaryIO.h"

#include <bit>
#include <cstring>

namespace engine {

void BinaryWriter::WriteInt16(int16_t v) { WriteUInt16(static_cast<uint16_t>(v)); }

// Low byte first: 0x1234 is stored as 34 12.
void BinaryWriter::WriteUInt16(uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void BinaryWriter::WriteInt32(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }

void BinaryWriter::WriteUInt32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// Copies the bit pattern rather than converting the value, so ReadFloat gets back the same bits.
void BinaryWriter::WriteFloat(float v) { WriteUInt32(std::bit_cast<uint32_t>(v)); }

// Seven bits per byte, lowest group first, with the high bit set while more follow. 300 becomes AC
// 02: the low seven bits 2C with 80 added, then 300 >> 7 = 2. Zero still writes one byte.
void BinaryWriter::Write7BitCount(uint32_t n) {
    while (n >= 0x80) {
        bytes.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(n));
}

void BinaryWriter::WriteString(const std::string& s) {
    Write7BitCount(static_cast<uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
}

void BinaryWriter::WriteChars(const char* fourcc) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(fourcc[i]));
}

// Points p at the next n bytes and steps past them, or marks the reader failed without moving.
// Comparing n with Remaining() avoids the sum pos_ + n, which could wrap for a huge n. The pointer
// aims into the borrowed span and lives no longer than that data.
bool BinaryReader::Take(size_t n, const uint8_t*& p) {
    if (!ok_ || n > Remaining()) {
        ok_ = false;
        return false;
    }
    p = data_.data() + pos_;
    pos_ += n;
    return true;
}

bool BinaryReader::ReadByte(uint8_t& v) {
    const uint8_t* p;
    if (!Take(1, p)) return false;
    v = *p;
    return true;
}

bool BinaryReader::ReadBool(bool& v) {
    uint8_t b;
    if (!ReadByte(b)) return false;
    v = b != 0;
    return true;
}

bool BinaryReader::ReadUInt16(uint16_t& v) {
    const uint8_t* p;
    if (!Take(2, p)) return false;
    v = static_cast<uint16_t>(p[0] | (p[1] << 8));
    return true;
}

bool BinaryReader::ReadInt16(int16_t& v) {
    uint16_t u;
    if (!ReadUInt16(u)) return false;
    v = static_cast<int16_t>(u);
    return true;
}

bool BinaryReader::ReadUInt32(uint32_t& v) {
    const uint8_t* p;
    if (!Take(4, p)) return false;
    // Each byte is widened to unsigned first; a plain uint8_t would promote to int, where a shift
    // by 24 can reach the sign bit.
    v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
        (static_cast<uint32_t>(p[3]) << 24);
    return true;
}

bool BinaryReader::ReadInt32(int32_t& v) {
    uint32_t u;
    if (!ReadUInt32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool BinaryReader::ReadFloat(float& v) {
    uint32_t u;
    if (!ReadUInt32(u)) return false;
    v = std::bit_cast<float>(u);
    return true;
}

bool BinaryReader::Read7BitCount(uint32_t& n) {
    uint32_t result = 0;
    // Shifts 0, 7, 14, 21 and 28 give at most five bytes, the most that Write7BitCount produces
    // for 32 bits.
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t b;
        if (!ReadByte(b)) return false;
        result |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            n = result;
            return true;
        }
    }
    ok_ = false;  // more than five groups: not a 32-bit count
    return false;
}

bool BinaryReader::ReadString(std::string& s, uint32_t maxBytes) {
    uint32_t n;
    if (!Read7BitCount(n)) return false;
    const uint8_t* p;
    if (n > maxBytes || !Take(n, p)) {
        // A count over maxBytes never reaches Take, so the failure has to be recorded here.
        ok_ = false;
        return false;
    }
    s.assign(reinterpret_cast<const char*>(p), n);
    return true;
}

bool BinaryReader::ReadBytes(std::span<uint8_t> out) {
    const uint8_t* p;
    if (!Take(out.size(), p)) return false;
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!out.empty()) std::memcpy(out.data(), p, out.size());
    return true;
}

bool BinaryReader::Skip(size_t n) {
    const uint8_t* p;
    return Take(n, p);
}

}  // namespace engine
