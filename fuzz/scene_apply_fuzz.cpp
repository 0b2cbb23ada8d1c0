// A parsed scene applied to the editor: the rebuild, a few fixed steps of playback, the movie camera
// it brought sampled on the characters as they stand, and the meshing of its land (the input's
// tail is the land file the scene names) never crash, hang or read outside the lists, whatever the
// counts, names and paths in the file.

#include <cstddef>
#include <cstdint>

#include "FuzzEditorScene.h"
#include "animation/SceneCamera.h"
#include "lands/Chunk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BuildSceneOnce();
    const fuzz::FuzzFiles in = fuzz::Split(data, size);
    const zendra::SceneReadResult parsed = zendra::ParseSceneFile(in.scene, zendra::SceneFormat::sc2);
    if (!parsed.data) return 0;
    const std::string& land = parsed.data->landName;
    const std::string chunks = engine::Files::DataDir() + "/Chunks";
    engine::Files::CreateDirectory(chunks);
    if (engine::Files::IsPlainName(land)) engine::Files::WriteAll(chunks + "/" + land + ".chn", in.rest);
    fuzz::OpenScene(in.scene);

    zendra::TimelineClass::Play = true;
    for (int i = 0; i < 12; ++i) engine::World::Frame(0.02f);
    zendra::TimelineClass::Play = false;
    engine::World::Frame(0.02f);
    for (double frame : {0.0, 1.0, 29.5, 1e7}) {
        const std::optional<zendra::CameraPose> pose = zendra::SceneCamera::Sample(frame);
        if (pose && !(pose->fieldOfView >= zendra::CameraPose::kMinFieldOfView &&
                      pose->fieldOfView <= zendra::CameraPose::kMaxFieldOfView))
            __builtin_trap();
    }
    if (zendra::Chunk* chunk = zendra::Chunk::LandChunk()) chunk->CreateVisualMesh();
    if (land.size() < 200 && engine::Files::IsPlainName(land)) engine::Files::Delete(chunks + "/" + land + ".chn");
    return 0;
}
