#pragma once
// A glTF 2.0 binary (.glb) being built: the JSON document and the one binary buffer that every
// accessor and image reads from. Each Add* appends its bytes (4-byte aligned, as accessors need)
// and returns the index of what it made. Finish() lays out the GLB container: the 12-byte header,
// the JSON chunk padded with spaces, the BIN chunk padded with zeros.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/MathUtil.h"

namespace zendra::capture {

class GlbWriter {
public:
    enum class Target { None, Vertices, Indices };

    nlohmann::json doc;  // the document; "buffers" is written by Finish

    GlbWriter();

    int AddView(const void* data, size_t bytes, Target target);
    // Accessors over tightly packed arrays; `bounds` adds min and max (POSITION and animation
    // inputs need them).
    int AddVec2(std::span<const engine::Vec2> values);
    int AddVec3(std::span<const engine::Vec3> values, bool bounds, Target target = Target::Vertices);
    int AddVec4(std::span<const engine::Vec4> values, Target target = Target::Vertices);
    int AddJoints(std::span<const uint16_t> fourPerVertex);
    int AddIndices(std::span<const uint32_t> indices);
    int AddScalars(std::span<const float> values, bool bounds);
    int AddMat4(std::span<const engine::Mat4> values);
    int AddImagePng(std::span<const uint8_t> png);

    // Appends `item` to the top-level array `key` and returns its index.
    int Append(const char* key, nlohmann::json item);

    std::vector<uint8_t> Finish();

private:
    int AddAccessor(int view, int componentType, size_t count, const char* type);
    std::vector<uint8_t> bin_;
};

}  // namespace zendra::capture
