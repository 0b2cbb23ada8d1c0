#pragma once
// The headless editor scene, built once per fuzzing process on a private data folder, and the
// way an input becomes files in it: two length bytes, that many bytes of scene file, then the rest
// as the file of the scene's first clip (or of its land, for the land target).

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "animation/Anims.h"
#include "animation/TimelineClass.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "assembly/SceneSetup.h"
#include "capture/CaptureSceneSetup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace fuzz {

inline void BuildSceneOnce() {
    static const bool built = [] {
        engine::Log::SetQuiet(true);
        char dir[] = "/tmp/zendra-fuzz-XXXXXX";
        if (!::mkdtemp(dir)) std::abort();
        zendra::ResetAllState();
        engine::Files::SetDataDir(std::string(dir) + "/data");
        engine::Files::SetStorageDir(std::string(dir) + "/storage");
        engine::Resources::SetRoot(ZENDRA_FUZZ_RESOURCES);
        zendra::BuildEditorScene();
        // The recording's objects, as the editor adds them: the frame-count target asks them.
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        zendra::BuildCaptureObjects(camera);
        engine::World::Frame(0.02f);  // the first scene is made
        return true;
    }();
    (void)built;
}

struct FuzzFiles {
    std::span<const uint8_t> scene;
    std::span<const uint8_t> rest;
};

inline FuzzFiles Split(const uint8_t* data, size_t size) {
    if (size < 2) return {};
    const size_t n = std::min<size_t>(size - 2, data[0] | (static_cast<size_t>(data[1]) << 8));
    return {{data + 2, n}, {data + 2 + n, size - 2 - n}};
}

// Writes the scene as "Fuzzed" and opens it as the scenes browser does; false when it does not parse.
// freshClips: the library forgets its clips first, so the scene's clips are read from their files.
inline bool OpenScene(std::span<const uint8_t> scene, bool freshClips = false) {
    const std::string dir = engine::Files::DataDir() + "/Scenes";
    engine::Files::CreateDirectory(dir);
    if (!engine::Files::WriteAll(dir + "/Fuzzed.sc2", scene)) std::abort();
    if (zendra::SM::CharactersCount() > 0) zendra::SM::ClearScene();
    if (freshClips) zendra::Anims::AnimsList.clear();
    zendra::SM::SceneName = "Fuzzed";
    zendra::SM::ReadSceneFile("Fuzzed");
    return zendra::SM::ValidCharsCount > 0;
}

}  // namespace fuzz
