#pragma once
// Scene files as pure functions: bytes to SceneData and back. The reader checks every count and
// length against the bytes present and returns a value or an error, never a half-read scene.
//
// .sc2: version byte, reserved byte, then the body; .sc1: the body of an .sc2 version 0 without
// the left-hand prop byte of each character. The writer always writes .sc2 version 4.
//
// The movie camera follows the characters as an optional block that older readers never reach:
//   "ZCAM", block version (byte, 1), key count (uint16, at most kMaxCameraKeys), then per key:
//   frame (uint32), position (3 floats), target (3 floats), roll (float, degrees), field of view
//   (float, degrees), ease (byte, an EaseKind), Bézier handles (4 floats), cut (bool),
//   follow (byte: 0 none, else character index + 1).
// A damaged block costs only the camera: the scene is read without keys and cameraError says why.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/SceneData.h"

namespace zendra {

struct SceneReadResult {
    std::optional<SceneData> data;
    std::string error;           // what is wrong with the bytes; empty when data is set
    int droppedCharacters = 0;   // records read past MaxCharsCount
    int droppedEntries = 0;      // queue entries read past MaxAnimsInList, all characters
    int clampedCounts = 0;       // cycles outside 1-7 and in-betweens outside 1-25, brought inside
    std::string cameraError;     // why the camera block was left out; empty when it was sound or absent
};


SceneReadResult ParseSceneFile(std::span<const uint8_t> bytes, SceneFormat format);

// Version 4, whatever version `scene` was read with.
std::vector<uint8_t> WriteSceneFile(const SceneData& scene);

// Makes a character's path fit its queue so that playback never reads outside the lists: a queue
// with m entries on path needs 1 + 2m nodes and one turn per entry. Missing nodes are put at
// `standPos` (world space), missing turns are 0. Returns whether anything was added.
bool RepairScenePath(SceneCharRecord& character, const engine::Vec3& standPos);

}  // namespace zendra
