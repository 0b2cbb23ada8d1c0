/*
 * Assembles a binary glTF file in memory from two growing parts: the JSON tree in doc and the raw
 * bytes in bin_. Each typed Add method appends its bytes through AddView, describes them with an
 * accessor or image entry, and returns that entry's index for the caller to refer to. Finish then
 * joins both parts into one container. Indices stay valid because entries are only appended.
 */
#include "capture/GlbWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zendra::capture {

namespace {

// Component type codes defined by glTF, equal to the OpenGL enums.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first on any host, since the container is little-endian.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

GlbWriter::GlbWriter() {
    doc["asset"] = {{"version", "2.0"}, {"generator", "Zendra"}};
}

int GlbWriter::Append(const char* key, nlohmann::json item) {
    nlohmann::json& list = doc[key];
    // The first use of a key yields a null value, which becomes an array here; the first index
    // returned is therefore 0.
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back(std::move(item));
    return static_cast<int>(list.size()) - 1;
}

int GlbWriter::AddView(const void* data, size_t bytes, Target target) {
    while (bin_.size() % 4 != 0) bin_.push_back(0);
    // Taken after the padding, so each view starts on a multiple of 4, as float and 32-bit data
    // require. After a 13-byte image the next view begins at 16, while the image's byteLength
    // stays 13.
    const size_t offset = bin_.size();
    const auto* p = static_cast<const uint8_t*>(data);
    bin_.insert(bin_.end(), p, p + bytes);
    nlohmann::json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}};
    // The codes mark vertex and index buffers. Target::None writes no target, which suits data
    // that isn't bound as either, such as matrices and images.
    if (target == Target::Vertices) view["target"] = 34962;
    if (target == Target::Indices) view["target"] = 34963;
    return Append("bufferViews", std::move(view));
}

int GlbWriter::AddAccessor(int view, int componentType, size_t count, const char* type) {
    return Append("accessors", {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
}

int GlbWriter::AddVec2(std::span<const engine::Vec2> values) {
    // The bytes are copied as they lie in memory and no stride is written, so the element type
    // must be tightly packed floats.
    int view = AddView(values.data(), values.size_bytes(), Target::Vertices);
    return AddAccessor(view, kFloat, values.size(), "VEC2");
}

int GlbWriter::AddVec3(std::span<const engine::Vec3> values, bool bounds, Target target) {
    int view = AddView(values.data(), values.size_bytes(), target);
    int a = AddAccessor(view, kFloat, values.size(), "VEC3");
    // glTF requires min and max for vertex positions. An empty span is skipped, as it would
    // otherwise store the inverted starting limits.
    if (bounds && !values.empty()) {
        engine::Vec3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
        for (const engine::Vec3& v : values) {
            mn = glm::min(mn, v);
            mx = glm::max(mx, v);
        }
        doc["accessors"][static_cast<size_t>(a)]["min"] = {mn.x, mn.y, mn.z};
        doc["accessors"][static_cast<size_t>(a)]["max"] = {mx.x, mx.y, mx.z};
    }
    return a;
}

int GlbWriter::AddVec4(std::span<const engine::Vec4> values, Target target) {
    int view = AddView(values.data(), values.size_bytes(), target);
    return AddAccessor(view, kFloat, values.size(), "VEC4");
}

int GlbWriter::AddJoints(std::span<const uint16_t> fourPerVertex) {
    int view = AddView(fourPerVertex.data(), fourPerVertex.size_bytes(), Target::Vertices);
    // The count is in vertices, not numbers: 12 joint values make 3 elements. The length should be
    // a multiple of 4.
    return AddAccessor(view, kUnsignedShort, fourPerVertex.size() / 4, "VEC4");
}

int GlbWriter::AddIndices(std::span<const uint32_t> indices) {
    int view = AddView(indices.data(), indices.size_bytes(), Target::Indices);
    return AddAccessor(view, kUnsignedInt, indices.size(), "SCALAR");
}

int GlbWriter::AddScalars(std::span<const float> values, bool bounds) {
    int view = AddView(values.data(), values.size_bytes(), Target::None);
    int a = AddAccessor(view, kFloat, values.size(), "SCALAR");
    // glTF requires these bounds on animation key times; they are written as one-element arrays
    // even for a scalar.
    if (bounds && !values.empty()) {
        auto [mn, mx] = std::minmax_element(values.begin(), values.end());
        doc["accessors"][static_cast<size_t>(a)]["min"] = {*mn};
        doc["accessors"][static_cast<size_t>(a)]["max"] = {*mx};
    }
    return a;
}

int GlbWriter::AddMat4(std::span<const engine::Mat4> values) {
    int view = AddView(values.data(), values.size_bytes(), Target::None);
    return AddAccessor(view, kFloat, values.size(), "MAT4");
}

int GlbWriter::AddImagePng(std::span<const uint8_t> png) {
    // The PNG bytes are embedded as given, without being decoded or checked.
    int view = AddView(png.data(), png.size(), Target::None);
    return Append("images", {{"bufferView", view}, {"mimeType", "image/png"}});
}

std::vector<uint8_t> GlbWriter::Finish() {
    while (bin_.size() % 4 != 0) bin_.push_back(0);
    // The buffer entry goes into a copy, so doc stays unchanged and more data can be added before
    // another Finish.
    nlohmann::json d = doc;
    if (!bin_.empty()) d["buffers"] = nlohmann::json::array({{{"byteLength", bin_.size()}}});
    // The text is padded with spaces because they are valid JSON whitespace, whereas the binary
    // part is padded with zeros.
    std::string json = d.dump();
    while (json.size() % 4 != 0) json.push_back(' ');

    std::vector<uint8_t> out;
    // A 12-byte file header plus 8 bytes per chunk header: 200 bytes of JSON and 64 of data give
    // 12 + 8 + 200 + 8 + 64 = 292. Both sizes must already include their padding.
    const size_t total = 12 + 8 + json.size() + (bin_.empty() ? 0 : 8 + bin_.size());
    out.reserve(total);
    PutU32(out, 0x46546C67u);  // "glTF"
    PutU32(out, 2);
    PutU32(out, static_cast<uint32_t>(total));
    PutU32(out, static_cast<uint32_t>(json.size()));
    PutU32(out, 0x4E4F534Au);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    // With no binary data, both the chunk and the buffer entry are left out, leaving a JSON-only
    // file.
    if (!bin_.empty()) {
        PutU32(out, static_cast<uint32_t>(bin_.size()));
        PutU32(out, 0x004E4942u);  // "BIN\0"
        out.insert(out.end(), bin_.begin(), bin_.end());
    }
    return out;
}

}  // namespace zendra::capture
