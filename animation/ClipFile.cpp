/*
 * Turns .a03 and .a01 bytes into frames of bone rotations and spine positions, and frames back
 * into .a03 bytes. Both parsers reset the output, read version and count, then share ReadFrames,
 * which appends to the two lists in step. Their return value only says whether the two header
 * bytes were there, so callers must look at version, truncated and overLimit to learn what was
 * really read. Writing goes the opposite way through StoredEulerFromRotation.
 */
#include "animation/ClipFile.h"

#include <algorithm>

#include "engine/BinaryIO.h"

namespace zendra {

namespace {

// Angles just outside 0 to 360 are left to a small tolerance, so rounding noise around zero does
// not jump a full turn: -0.001 stays -0.001, while -90 becomes 270 and 359.999 becomes about
// -0.001.
constexpr float kLowLimit = -0.005729578f;
constexpr float kHighLimit = 359.99426f;

float PositiveAngle(float a) {
    if (a < kLowLimit) return a + 360.0f;
    if (a > kHighLimit) return a - 360.0f;
    return a;
}

// Reads into a temporary so that v keeps its old value when the data ends partway through the
// triple.
bool ReadVec3(engine::BinaryReader& r, engine::Vec3& v) {
    engine::Vec3 t;
    if (!r.ReadFloat(t.x) || !r.ReadFloat(t.y) || !r.ReadFloat(t.z)) return false;
    v = t;
    return true;
}

// Frames of `storedBones` bones each; bones past that come from `fill`.
void ReadFrames(engine::BinaryReader& r, int count, int storedBones, const BoneRots& fill, ClipFrames& out) {
    int wanted = std::min(count, Constansts::MaxFrames);
    out.overLimit = count > Constansts::MaxFrames;
    out.rots.reserve(static_cast<size_t>(wanted));
    out.positions.reserve(static_cast<size_t>(wanted));
    for (int f = 0; f < wanted; ++f) {
        // Starting from fill gives bones past storedBones their value; with all bones stored,
        // every fill entry is overwritten.
        BoneRots frame = fill;
        for (int k = 0; k < storedBones; ++k) {
            engine::Vec3 e;
            if (!ReadVec3(r, e)) {
                out.truncated = true;
                return;
            }
            frame[static_cast<size_t>(k)] = RotationFromStoredEuler(e);
        }
        engine::Vec3 p;
        if (!ReadVec3(r, p)) {
            out.truncated = true;
            return;
        }
        // Both lists grow only once rotations and position have been read, so they keep equal
        // lengths and a partial frame is dropped.
        out.rots.push_back(frame);
        out.positions.push_back(p);
    }
}

}  // namespace

engine::Quat RotationFromStoredEuler(const engine::Vec3& degrees) { return engine::QuatFromEuler(degrees); }

engine::Vec3 StoredEulerFromRotation(const engine::Quat& q) {
    engine::Vec3 e = engine::EulerFromQuat(q);
    return {PositiveAngle(e.x), PositiveAngle(e.y), PositiveAngle(e.z)};
}

bool ParseA03(std::span<const uint8_t> bytes, ClipFrames& out) {
    out = ClipFrames{};
    engine::BinaryReader r(bytes);
    uint8_t count = 0;
    if (!r.ReadByte(out.version) || !r.ReadByte(count)) return false;
    out.announcedCount = count;
    // A nonzero version still returns true, with no frames.
    if (out.version != 0 || count == 0) return true;
    BoneRots unused;
    unused.fill(engine::Identity());
    ReadFrames(r, count, Constansts::BonesCount, unused, out);
    return true;
}

bool ParseA01(std::span<const uint8_t> bytes, const BoneRots& fill, ClipFrames& out) {
    out = ClipFrames{};
    engine::BinaryReader r(bytes);
    uint8_t count = 0;
    if (!r.ReadByte(out.version) || !r.ReadByte(count)) return false;
    out.announcedCount = count;
    // Three floats, three bytes and four floats that no reader uses.
    if (!r.Skip(ClipFileLayout::A01Header - ClipFileLayout::A03Header)) {
        // A short header counts as truncation only if frames were due.
        out.truncated = out.version == 0 && count > 0;
        return true;
    }
    if (out.version != 0 || count == 0) return true;
    ReadFrames(r, count, Constansts::LegacyBonesCount, fill, out);
    return true;
}

std::vector<uint8_t> WriteA03(std::span<const BoneRots> rots, std::span<const engine::Vec3> positions) {
    // Surplus entries of the longer list are dropped.
    size_t n = std::min(rots.size(), positions.size());
    engine::BinaryWriter w;
    w.bytes.reserve(ClipFileLayout::A03Header + ClipFileLayout::A03Frame * n);
    w.WriteByte(Constansts::FilesVersion);
    w.WriteByte(static_cast<uint8_t>(n & 0xFF));
    for (size_t f = 0; f < n; ++f) {
        for (const engine::Quat& q : rots[f]) {
            engine::Vec3 e = StoredEulerFromRotation(q);
            w.WriteFloat(e.x);
            w.WriteFloat(e.y);
            w.WriteFloat(e.z);
        }
        w.WriteFloat(positions[f].x);
        w.WriteFloat(positions[f].y);
        w.WriteFloat(positions[f].z);
    }
    // bytes is a member of w, not a local itself, so without the move it would be copied.
    return std::move(w.bytes);
}

}  // namespace zendra
