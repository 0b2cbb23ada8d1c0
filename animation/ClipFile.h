#pragma once
// The two clip file layouts as pure functions: bytes in, frames out (and back). Nothing here
// touches the library, the scene or the disk, so readers can be fuzzed and tested on raw bytes.
//
//   .a03: version byte, frame count byte, then per frame 19 bones x (x, y, z Euler degrees) and
//         the spine position (x, y, z): 240 bytes a frame. Version 0 ends there. Version 1, written
//         only for a clip whose keys carry timing other than the defaults, goes on with one timing
//         record per frame: ease kind (byte), duration (float), Bézier x1, y1, x2, y2 (floats).
//   .a01: version byte, frame count byte, 31 bytes of ignored header, then per frame 14 bones and
//         the spine position: 180 bytes a frame.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "animation/Easing.h"
#include "core/Constansts.h"
#include "engine/MathUtil.h"

namespace zendra {

// Local rotations of bones 0 to 18, in bone-number order.
using BoneRots = std::array<engine::Quat, Constansts::BonesCount>;

struct ClipFileLayout {
    static constexpr size_t A03Header = 2;
    static constexpr size_t A03Frame = 240;
    static constexpr size_t A01Header = 33;
    static constexpr size_t A01Frame = 180;
    static constexpr size_t A03Timing = 21;
    static constexpr uint8_t TimedVersion = 1;  // the newest version this reader knows
};

struct ClipFrames {
    uint8_t version = 0;
    int announcedCount = 0;  // the count byte as stored
    std::vector<BoneRots> rots;
    std::vector<engine::Vec3> positions;  // local position of bone 0, one per frame
    // One per frame in a version 1 file, empty otherwise (every key then has the defaults).
    std::vector<KeyTiming> timings;
    // The file ended before the frames its count announced; `rots` holds the complete ones.
    bool truncated = false;
    // The count announced more than MaxFrames; only the first MaxFrames were kept.
    bool overLimit = false;
    // A version newer than this reader knows: nothing was read.
    bool newerVersion = false;
};

// Reads an .a03 image of version 0 or 1. Missing bytes never fail the call: the complete frames
// are kept and `truncated` says so (a version 1 file that lost its timing keeps defaults). A timing
// value out of its range is brought into it. Only a file without its two header bytes gives nothing.
bool ParseA03(std::span<const uint8_t> bytes, ClipFrames& out);
// Reads an .a01 image; bones 14 to 18, which the format lacks, are taken from `fill`.
bool ParseA01(std::span<const uint8_t> bytes, const BoneRots& fill, ClipFrames& out);

// Stored Euler triple (degrees) -> rotation, by the scene's Ry * Rx * Rz convention.
engine::Quat RotationFromStoredEuler(const engine::Vec3& degrees);
// Rotation -> Euler degrees as written to files: x in [-90, 90] before each angle is brought
// into the positive range (below -0.005729578 gains 360, above 359.99426 loses 360, once).
engine::Vec3 StoredEulerFromRotation(const engine::Quat& q);

// The .a03 image of the given frames (the count byte is the frame count modulo 256): version 0,
// byte for byte as before timing existed, unless a key of `timings` (one per frame; missing ones
// are defaults) differs from the defaults, then version 1.
std::vector<uint8_t> WriteA03(std::span<const BoneRots> rots, std::span<const engine::Vec3> positions,
                              std::span<const KeyTiming> timings = {});

}  // namespace zendra
