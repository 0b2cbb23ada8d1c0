/*
 * Converts clip files between bytes and per-frame bone rotations and root positions. Each parser
 * reads its own header and then hands the same reader to ReadFrames, which keeps complete frames
 * and reports a short file through flags in the result. A version 1 .a03 goes on to one timing
 * record per kept frame, so the reader has to stand exactly behind the last announced frame by
 * then. WriteA03 goes the other way and picks the version from the timings it is given.
 */
#include "animation/ClipFile.h"

#include <algorithm>
#include <cmath>

#include "engine/BinaryIO.h"

namespace zendra {

namespace {

constexpr float kLowLimit = -0.005729578f;
constexpr float kHighLimit = 359.99426f;

// One turn at most is added or taken, so the input has to lie within a turn of the range. -90
// becomes 270, while -0.001 stays as it is and does not jump to almost 360.
float PositiveAngle(float a) {
    if (a < kLowLimit) return a + 360.0f;
    if (a > kHighLimit) return a - 360.0f;
    return a;
}

bool ReadVec3(engine::BinaryReader& r, engine::Vec3& v) {
    engine::Vec3 t;
    if (!r.ReadFloat(t.x) || !r.ReadFloat(t.y) || !r.ReadFloat(t.z)) return false;
    // Assigned only after all three reads succeed, so a failed read leaves the caller's vector
    // unchanged.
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
        // Both lists grow only once the whole frame is read. A file that ends inside a frame loses
        // that frame, and the two lists keep equal lengths.
        out.rots.push_back(frame);
        out.positions.push_back(p);
    }
}

KeyTiming ReadTiming(engine::BinaryReader& r, bool& ok) {
    KeyTiming t;
    uint8_t kind = 0;
    float d = 1.0f;
    std::array<float, 4> h{};
    // The whole record is read before any value is judged, so a value replaced below does not
    // shift the records after it.
    ok = r.ReadByte(kind) && r.ReadFloat(d) && r.ReadFloat(h[0]) && r.ReadFloat(h[1]) && r.ReadFloat(h[2]) &&
         r.ReadFloat(h[3]);
    if (!ok) return t;
    // A byte of 34 or more names no kind and falls back to Linear before the cast.
    t.ease = IsEaseKind(kind) ? static_cast<EaseKind>(kind) : EaseKind::Linear;
    t.duration = ClampDuration(d);
    for (size_t i = 0; i < h.size(); ++i) {
        // x handles stay in [0, 1] (CSS's rule, which keeps the curve a function of time); y free
        // but finite.
        float v = std::isfinite(h[i]) ? h[i] : t.bezier[i];
        // Even indexes are x1 and x2, odd ones y1 and y2. An x of 1.5 becomes 1, a y of 1.5 stays,
        // and a y of 7 becomes 5. A handle that is not finite takes the default of the same index.
        t.bezier[i] = i % 2 == 0 ? std::clamp(v, 0.0f, 1.0f) : std::clamp(v, -4.0f, 5.0f);
    }
    return t;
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
    // Success with no frames: callers have to look at newerVersion, as the return value only tells
    // that the header was there.
    if (out.version > ClipFileLayout::TimedVersion) {
        out.newerVersion = true;
        return true;
    }
    if (count == 0) return true;
    // An .a03 frame stores all 19 bones, so this fill is overwritten in each frame that is kept.
    BoneRots unused;
    unused.fill(engine::Identity());
    ReadFrames(r, count, Constansts::BonesCount, unused, out);
    if (out.version == 0 || out.truncated) return true;
    // The timing table follows all announced frames, also those past MaxFrames.
    if (out.overLimit && !r.Skip(ClipFileLayout::A03Frame * static_cast<size_t>(count - Constansts::MaxFrames))) {
        out.truncated = true;
        return true;
    }
    // Collected apart from the result, so a table that ends early leaves out.timings empty and not
    // shorter than out.rots.
    std::vector<KeyTiming> timings;
    timings.reserve(out.rots.size());
    for (size_t f = 0; f < out.rots.size(); ++f) {
        bool ok = false;
        KeyTiming t = ReadTiming(r, ok);
        if (!ok) {
            out.truncated = true;
            return true;
        }
        timings.push_back(t);
    }
    out.timings = std::move(timings);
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
        // A cut header counts as truncation only if version 0 frames were announced; otherwise
        // none would have been read.
        out.truncated = out.version == 0 && count > 0;
        return true;
    }
    if (out.version != 0 || count == 0) return true;
    ReadFrames(r, count, Constansts::LegacyBonesCount, fill, out);
    return true;
}

std::vector<uint8_t> WriteA03(std::span<const BoneRots> rots, std::span<const engine::Vec3> positions,
                              std::span<const KeyTiming> timings) {
    size_t n = std::min(rots.size(), positions.size());
    // Only timings of frames that get written count. IsDefault ignores the handles, so a linear
    // key of duration 1 with changed handles does not call for version 1.
    bool timed = std::any_of(timings.begin(), timings.begin() + static_cast<std::ptrdiff_t>(std::min(n, timings.size())),
                             [](const KeyTiming& t) { return !t.IsDefault(); });
    engine::BinaryWriter w;
    w.bytes.reserve(ClipFileLayout::A03Header + (ClipFileLayout::A03Frame + ClipFileLayout::A03Timing) * n);
    w.WriteByte(timed ? ClipFileLayout::TimedVersion : Constansts::FilesVersion);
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
    if (timed) {
        const KeyTiming defaults;
        for (size_t f = 0; f < n; ++f) {
            // A timing list shorter than the frames is filled up with defaults, since the parser
            // expects one record per frame.
            const KeyTiming& t = f < timings.size() ? timings[f] : defaults;
            w.WriteByte(static_cast<uint8_t>(t.ease));
            w.WriteFloat(t.duration);
            for (float h : t.bezier) w.WriteFloat(h);
        }
    }
    // A member of a local is not moved implicitly on return; without std::move the whole image
    // would be copied.
    return std::move(w.bytes);
}

}  // namespace zendra
