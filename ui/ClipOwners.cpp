/*
 * Finds who already uses a clip name, by looking through the open scene's clips, the clips folder,
 * the samples and the other saved scenes. Nothing is cached: each search through the scenes reads
 * and parses their files again.
 */
#include "ui/ClipOwners.h"

#include "animation/Anims.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "engine/Files.h"
#include "engine/Resources.h"

namespace zendra {

std::string OtherSceneWithClip(const std::string& name) {
    for (const std::string& file : engine::Files::List(SM::ScenesPath)) {
        const bool legacy = file.ends_with(Constansts::SceneFileExtns01);
        if (!legacy && !file.ends_with(Constansts::SceneFileExtns02)) continue;
        // Cuts off the extension that matched, leaving the bare name to compare with the open
        // scene's.
        const std::string scene =
            file.substr(0, file.size() - (legacy ? Constansts::SceneFileExtns01 : Constansts::SceneFileExtns02).size());
        if (scene == SM::SceneName) continue;
        const auto bytes = engine::Files::ReadAll(SM::ScenesPath + Constansts::Slash + file);
        // A file that cannot be read or parsed counts as having no clips, and the search goes on.
        const SceneReadResult read = bytes ? ParseSceneFile(*bytes, legacy ? SceneFormat::sc1 : SceneFormat::sc2) : SceneReadResult{};
        if (!read.data) continue;
        for (const SceneCharRecord& c : read.data->characters)
            for (const SceneEntryRecord& e : c.queue)
                if (e.clipName == name) return scene;
    }
    return "";
}

// The first match names the owner, and the costly scene search comes last. A name without a clip
// file in either format returns "" before samples and scenes are looked at.
std::string ClipNameOwner(const std::string& name) {
    if (Anims::CheckIfAnimInMemory(name) >= 0) return "another clip of this scene";
    const std::string base = engine::Files::DataDir() + Constansts::Slash + Constansts::AnimsDir + Constansts::Slash + name;
    if (!engine::Files::Exists(base + Constansts::AnimFileExtns01) && !engine::Files::Exists(base + Constansts::AnimFileExtns02))
        return "";
    for (const std::string& ext : {Constansts::AnimFileExtns01, Constansts::AnimFileExtns02})
        for (const std::string& sample : engine::Resources::List("SampleClips", ext))
            if (sample == name) return "the sample clip " + name;
    if (const std::string scene = OtherSceneWithClip(name); !scene.empty()) return "scene " + scene;
    return "a clip file of that name";
}

}  // namespace zendra
