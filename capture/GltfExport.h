#pragma once
// The open scene as one glTF 2.0 binary: the land with its block atlas, every character as a
// skinned mesh on its 19-bone skeleton with its skins, props, hat and blend-shape weights, the
// free prop, and one animation named after the scene holding every character's whole queue as
// the movie plays it (paths mode: smooth, through the queue, on the paths), one sample per movie
// frame at 30 frames per second. A scene with camera keys adds its movie camera: one perspective
// camera on a node that moves in that animation; its yfov is the first frame's, and a changing
// field of view is keyed through KHR_animation_pointer. Our left-handed space becomes glTF's right-handed one by mirroring z.

#include <string>
#include <vector>

#include "engine/MathUtil.h"

namespace zendra::capture {

// A position and a rotation of ours in glTF's space (z mirrored).
inline engine::Vec3 GltfPosition(const engine::Vec3& v) { return {v.x, v.y, -v.z}; }
inline engine::Quat GltfRotation(const engine::Quat& q) { return engine::Quat(q.w, -q.x, -q.y, q.z); }

struct GltfExportResult {
    std::vector<uint8_t> bytes;  // the .glb
    int characters = 0;
    int frames = 0;  // samples per channel: the movie's frame count
};

constexpr float kGltfFramesPerSecond = 30.0f;

GltfExportResult BuildSceneGltf();

// Builds the scene's glTF and writes it whole to `path`; false with `error` when it could not.
bool ExportSceneGltf(const std::string& path, GltfExportResult& result, std::string& error);

}  // namespace zendra::capture
