#pragma once
// The open scene as one glTF 2.0 binary: the land with its block atlas, every character as a
// skinned mesh on its 19-bone skeleton with its skins, props, hat and blend-shape weights, the
// free prop, and one animation per character holding its whole queue as the movie plays it
// (paths mode: smooth, through the queue, on the paths), one sample per movie frame at 30 frames
// per second. Our left-handed space becomes glTF's right-handed one by mirroring z.

#include <string>
#include <vector>

namespace zendra::capture {

struct GltfExportResult {
    std::vector<uint8_t> bytes;  // the .glb
    int characters = 0;
    int frames = 0;  // samples per animation: the movie's frame count
};

constexpr float kGltfFramesPerSecond = 30.0f;

GltfExportResult BuildSceneGltf();

// Builds the scene's glTF and writes it whole to `path`; false with `error` when it could not.
bool ExportSceneGltf(const std::string& path, GltfExportResult& result, std::string& error);

}  // namespace zendra::capture
