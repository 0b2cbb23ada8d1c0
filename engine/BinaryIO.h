#pragma once
// Little-endian binary encoding shared by the clip, scene, land and rig setup files:
// byte = u8, bool = one byte (non-zero reads true), float = IEEE-754 32-bit, int = i32,
// string = UTF-8 bytes after a 7-bit variable-length byte count (low group first).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class BinaryWriter {
public:
    void WriteByte(uint8_t v) { bytes.push_back(v); }
    void WriteBool(bool v) { bytes.push_back(v ? 1 : 0); }
    void WriteInt16(int16_t v);
    void WriteUInt16(uint16_t v);
    void WriteInt32(int32_t v);
    void WriteUInt32(uint32_t v);
    void WriteFloat(float v);
    void Write7BitCount(uint32_t n);
    void WriteString(const std::string& s);
    void WriteBytes(std::span<const uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    void WriteChars(const char* fourcc);  // exactly four ASCII characters, no count

    std::vector<uint8_t> bytes;
};

// Reads from a borrowed byte span. Every read checks the bytes left; a short read returns false,
// leaves the value untouched and marks the reader failed, so a reader can test `Ok()` once at the end.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> data) : data_(data) {}

    bool ReadByte(uint8_t& v);
    bool ReadBool(bool& v);
    bool ReadInt16(int16_t& v);
    bool ReadUInt16(uint16_t& v);
    bool ReadInt32(int32_t& v);
    bool ReadUInt32(uint32_t& v);
    bool ReadFloat(float& v);
    bool Read7BitCount(uint32_t& n);
    // Strings longer than maxBytes or running past the end fail.
    bool ReadString(std::string& s, uint32_t maxBytes = 1u << 16);
    bool ReadBytes(std::span<uint8_t> out);
    bool Skip(size_t n);

    bool Ok() const { return ok_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    bool Take(size_t n, const uint8_t*& p);
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace engine
