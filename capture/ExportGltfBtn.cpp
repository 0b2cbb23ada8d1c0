/*
 * Exports the open scene on a tap: the output folder is made if needed, the file is written, and
 * success or failure is shown as a message.
 */
#include "capture/ExportGltfBtn.h"

#include "capture/GltfExport.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"

namespace zendra {

std::string ExportGltfBtn::DefaultPath() {
    return SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir + Constansts::Slash + SM::SceneName + ".glb";
}

bool ExportGltfBtn::Tap() {
    const std::string dir = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir;
    // Only the last folder is requested here, and a failure ends the tap before any export work.
    if (!engine::Files::IsDirectory(dir) && !engine::Files::CreateDirectory(dir)) {
        DebugDisplay::DisplayError("glTF not saved: cannot create the folder " + dir);
        return false;
    }
    const std::string path = DefaultPath();
    capture::GltfExportResult result;
    std::string error;
    if (!capture::ExportSceneGltf(path, result, error)) {
        DebugDisplay::DisplayError("glTF not saved: " + error);
        return false;
    }
    // Set only after a successful export, so a failed tap keeps the earlier path.
    lastPath = path;
    DebugDisplay::DisplayText("glTF saved to " + path);
    return true;
}

}  // namespace zendra
