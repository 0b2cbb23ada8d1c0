#pragma once
// Rig setup files (.trs) and the built-in rig setup resources: a headerless run of records of
// three little-endian float32 (x, y, z), each a local position relative to the parent bone, in
// world units. Records 0-18 are bones 0-18; records 19 and 20 are the two foot IK points below
// the shins. A written file is 252 bytes; readers use records 0-18 only.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Constansts.h"
#include "engine/MathUtil.h"

namespace zendra {

inline constexpr size_t kTrsRecordBytes = 12;
inline constexpr size_t kTrsBonesBytes = kTrsRecordBytes * Constansts::BonesCount;  // 228
inline constexpr size_t kTrsFileBytes = kTrsBonesBytes + 2 * kTrsRecordBytes;       // 252

using TrsBones = std::array<engine::Vec3, Constansts::BonesCount>;
using TrsFeet = std::array<engine::Vec3, 2>;  // foot_r_ik, foot_l_ik

// Paths below the character object of the objects of records 19 and 20.
inline const std::array<std::string, 2> kFootIkPaths = {
    "floor_Bone/spine_Bone/hips_Bone/thigh_Bone_R/shin_Bone_R/foot_r_ik",
    "floor_Bone/spine_Bone/hips_Bone/thigh_Bone_L/shin_Bone_L/foot_l_ik",
};

// Local positions of bones 0-18; nothing when fewer than 228 bytes are present or a value is not
// finite. Bytes after the bone records are ignored.
std::optional<TrsBones> ReadTrsBones(std::span<const uint8_t> bytes);
// The two foot records, present only in a complete 252-byte (or longer) setup.
std::optional<TrsFeet> ReadTrsFeet(std::span<const uint8_t> bytes);
// The 252-byte setup.
std::vector<uint8_t> WriteTrsBytes(const TrsBones& bones, const TrsFeet& feet);

}  // namespace zendra
