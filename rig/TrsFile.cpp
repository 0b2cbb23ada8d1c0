/*
 * Converts between arrays of local offsets and the flat float records of a rig setup. The two
 * readers work independently on the same bytes, the feet reader starting behind the bone block,
 * and the writer emits bones before feet to match.
 */
#include "rig/TrsFile.h"

#include <cmath>

#include "engine/BinaryIO.h"

namespace zendra {
namespace {

// v is assigned only when all three floats were read and are finite, so a failure leaves it as it
// was.
bool ReadVec(engine::BinaryReader& r, engine::Vec3& v) {
    float x = 0, y = 0, z = 0;
    if (!r.ReadFloat(x) || !r.ReadFloat(y) || !r.ReadFloat(z)) return false;
    // A non-finite offset would poison every world placement below the bone.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    v = engine::Vec3(x, y, z);
    return true;
}

}  // namespace

std::optional<TrsBones> ReadTrsBones(std::span<const uint8_t> bytes) {
    if (bytes.size() < kTrsBonesBytes) return std::nullopt;
    engine::BinaryReader r(bytes);
    TrsBones bones{};
    for (auto& b : bones)
        if (!ReadVec(r, b)) return std::nullopt;
    return bones;
}

std::optional<TrsFeet> ReadTrsFeet(std::span<const uint8_t> bytes) {
    if (bytes.size() < kTrsFileBytes) return std::nullopt;
    // The size check above guarantees that the 228 skipped bytes exist.
    engine::BinaryReader r(bytes.subspan(kTrsBonesBytes));
    TrsFeet feet{};
    for (auto& f : feet)
        if (!ReadVec(r, f)) return std::nullopt;
    return feet;
}

std::vector<uint8_t> WriteTrsBytes(const TrsBones& bones, const TrsFeet& feet) {
    engine::BinaryWriter w;
    w.bytes.reserve(kTrsFileBytes);
    auto put = [&w](const engine::Vec3& v) {
        w.WriteFloat(v.x);
        w.WriteFloat(v.y);
        w.WriteFloat(v.z);
    };
    for (const auto& b : bones) put(b);
    for (const auto& f : feet) put(f);
    // The buffer is a member of a local, so without std::move the return would copy it.
    return std::move(w.bytes);
}

}  // namespace zendra
