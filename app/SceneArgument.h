#pragma once
// The editor's optional file argument, as a file manager passes it on a double click: a scene
// file inside some data folder's "Scenes". Scenes name their clips and lands, which live beside
// that folder, so the folder above "Scenes" is the data folder the editor must use.

#include <optional>
#include <string>

namespace zendra::app {

struct SceneArgument {
    std::string dataDir;    // the folder that holds Scenes/
    std::string sceneName;  // the file's name without .sc2 / .sc1
};

// `dataDir` is --data when given ("" = none): the file must then lie in its Scenes. Nothing, with
// `why` said, for a file that is missing, not a scene file, or elsewhere.
std::optional<SceneArgument> ResolveSceneArgument(const std::string& path, const std::string& dataDir,
                                                  std::string& why);

}  // namespace zendra::app
