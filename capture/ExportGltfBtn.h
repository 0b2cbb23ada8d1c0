#pragma once
// The export button: writes the open scene as a glTF binary named after the scene
// ("Scene_03.glb") in ZendraShots below the shared storage folder, as `zendra export` does, and
// says on the message line where it went or why it could not.

#include <string>

#include "engine/Component.h"

namespace zendra {

class ExportGltfBtn : public engine::Component {
public:
    std::string lastPath;  // the file of the last export that succeeded

    // True when the file was written.
    bool Tap();
    void OnClick(const engine::PointerEvent&) override { Tap(); }

    // ZendraShots/<scene>.glb below the storage folder.
    static std::string DefaultPath();
};

}  // namespace zendra
