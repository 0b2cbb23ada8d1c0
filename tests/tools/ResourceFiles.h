/*
 * Loads generated resources into memory for the tests and splits description texts into lines and
 * words. ReadBytes is the base of the other file readers. The PNG and GLB readers return an empty
 * optional for content they reject, so a caller tests the result before using it. A loaded Glb
 * keeps its own copy of the binary chunk, from which Accessor decodes numbers on request.
 */
#pragma once
// Readers for the generated resources, for the tests: whole files, PNG pixels, GLB JSON and
// accessors. Small and strict: any inconsistency fails the read.

#include <png.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace restest {

inline std::string ResourcesDir() {
    return ZENDRA_TEST_RESOURCES;
}

// A file that can't be opened gives an empty vector, just like an empty file. ReadText passes that
// on as an empty string, while the PNG and GLB readers refuse it.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::string ReadText(const std::filesystem::path& p) {
    const auto b = ReadBytes(p);
    return std::string(b.begin(), b.end());
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    // Four bytes a pixel: in a picture 64 wide, pixel (2, 1) starts at byte (64 + 2) * 4 = 264.
    // Both coordinates must lie inside the picture.
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

inline std::optional<Picture> ReadPng(const std::filesystem::path& p) {
    const auto bytes = ReadBytes(p);
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return std::nullopt;
    // Set between the two read calls: libpng converts the file's own format to this one, and
    // PNG_IMAGE_SIZE below is computed from it.
    img.format = PNG_FORMAT_RGBA;
    Picture pic;
    pic.width = int(img.width);
    pic.height = int(img.height);
    pic.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pic.rgba.data(), 0, nullptr)) return std::nullopt;
    return pic;
}

struct Glb {
    nlohmann::json json;
    std::vector<uint8_t> bin;

    // Float or ubyte accessor as doubles, `components` per element.
    std::vector<double> Accessor(int index) const {
        const auto& a = json["accessors"][size_t(index)];
        const auto& v = json["bufferViews"][a["bufferView"].get<size_t>()];
        // Both offsets are optional in glTF and count as 0 when absent. No stride is read, so the
        // elements must be tightly packed.
        const size_t offset = v.value("byteOffset", size_t(0)) + a.value("byteOffset", size_t(0));
        const std::string type = a["type"];
        const size_t comps = type == "SCALAR" ? 1
                             : type == "VEC2" ? 2
                             : type == "VEC3" ? 3
                             : type == "VEC4" ? 4
                                              : 16;
        const size_t count = a["count"].get<size_t>() * comps;
        const int ct = a["componentType"];
        std::vector<double> out;
        for (size_t i = 0; i < count; ++i) {
            // Floats, bytes and 16-bit integers are decoded, with memcpy because the offset need
            // not suit the type's alignment. Another component type adds nothing, which leaves the
            // result empty.
            if (ct == 5126) {
                float f;
                std::memcpy(&f, &bin[offset + i * 4], 4);
                out.push_back(f);
            } else if (ct == 5121) {
                out.push_back(bin[offset + i]);
            } else if (ct == 5123) {
                uint16_t s;
                std::memcpy(&s, &bin[offset + i * 2], 2);
                out.push_back(s);
            }
        }
        return out;
    }
};

inline std::optional<Glb> ReadGlb(const std::filesystem::path& p) {
    const auto b = ReadBytes(p);
    auto u32 = [&b](size_t at) {
        uint32_t v;
        std::memcpy(&v, &b[at], 4);
        return v;
    };
    // The size test comes first because u32 reads without a bounds check; 20 bytes hold the file
    // header and the first chunk's header. The stored total must equal the file size, so a
    // truncated file is refused.
    if (b.size() < 20 || u32(0) != 0x46546C67 || u32(4) != 2 || u32(8) != b.size()) return std::nullopt;
    const uint32_t jsonLen = u32(12);
    // The extra 8 bytes are the second chunk's header, which is read next. Widening the length to
    // size_t keeps a huge value from wrapping past this test.
    if (u32(16) != 0x4E4F534A || 20 + size_t(jsonLen) + 8 > b.size()) return std::nullopt;
    Glb g;
    // With exceptions switched off, bad JSON comes back as a discarded value and is refused on the
    // next line.
    g.json = nlohmann::json::parse(b.begin() + 20, b.begin() + 20 + jsonLen, nullptr, false);
    if (g.json.is_discarded()) return std::nullopt;
    const size_t binAt = 20 + jsonLen;
    const uint32_t binLen = u32(binAt);
    if (u32(binAt + 4) != 0x004E4942 || binAt + 8 + binLen > b.size()) return std::nullopt;
    g.bin.assign(b.begin() + long(binAt + 8), b.begin() + long(binAt + 8 + binLen));
    return g;
}

// Lines as the app reads description texts: LF, CR LF or CR end a line; "//" lines dropped.
inline std::vector<std::string> KeptLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (line.rfind("//", 0) != 0) lines.push_back(line);
            line.clear();
        } else {
            line.push_back(text[i]);
        }
    }
    // A last line without an ending is kept, but an ending at the very end adds no empty line:
    // "a\nb" and "a\nb\n" both give two lines. Empty lines in between are kept.
    if (!line.empty() && line.rfind("//", 0) != 0) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> Split(const std::string& s, char sep) {
    // Starting with one empty part means that an empty input gives one part, and two separators in
    // a row give an empty part between them.
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

}  // namespace restest
