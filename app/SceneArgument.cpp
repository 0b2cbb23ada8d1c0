/*
 * Splits a scene file's path into its data folder and scene name, refusing with a reason at the
 * first test that fails.
 */
#include "app/SceneArgument.h"

#include <filesystem>

#include "core/Constansts.h"
#include "engine/Files.h"

namespace zendra::app {

std::optional<SceneArgument> ResolveSceneArgument(const std::string& path, const std::string& dataDir,
                                                  std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Links and ".." are resolved first, so the folder tests below see where the file really lies.
    // Errors go to `ec` instead of being thrown.
    const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const std::string ext = file.extension().string();
    if (ext != Constansts::SceneFileExtns02 && ext != ".sc1") {
        why = path + " is not a scene file (.sc2 or .sc1)";
        return std::nullopt;
    }
    if (!fs::is_regular_file(file, ec)) {
        why = "the scene file " + path + " does not exist";
        return std::nullopt;
    }
    SceneArgument out;
    out.sceneName = file.stem().string();
    const fs::path folder = file.parent_path();
    if (folder.filename() != Constansts::ScenesDir || !engine::Files::IsPlainName(out.sceneName)) {
        why = path + " is not in a data folder's " + Constansts::ScenesDir + " folder";
        return std::nullopt;
    }
    out.dataDir = folder.parent_path().string();
    // Both sides are in canonical form, so a relative --data still matches the same folder.
    if (!dataDir.empty() && fs::weakly_canonical(fs::absolute(dataDir, ec), ec) != folder.parent_path()) {
        why = path + " is not in the data folder " + dataDir;
        return std::nullopt;
    }
    return out;
}

}  // namespace zendra::app
