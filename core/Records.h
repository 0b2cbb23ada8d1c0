#pragma once
// The small shared records: a queue entry, a movement path, and the descriptions of props and
// character types read from the built-in description texts.

#include <string>
#include <vector>

#include "core/Constansts.h"
#include "core/Enums.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
}

namespace zendra {

// One entry of a character's animation queue.
struct AnimStruct {
    int AnimId = 0;                                     // index into Anims::AnimsList
    int InbetwCount = Constansts::DefaultEnbetwCount;  // 1 to 25
    int CyclesCount = 1;                               // 1 to 7
    bool OnPath = false;
    int PathID = 0;
};

// One character's movement path: world-space nodes and one heading (degrees about y) per entry.
struct AnimsPath {
    std::vector<engine::Vec3> PathNodePoses;
    std::vector<float> RotsY;
    void ClearPath() {
        PathNodePoses.clear();
        RotsY.clear();
    }
};

struct MeshesStruct {
    std::vector<engine::GameObject*> GeoGOs;  // the seven pieces, in SkinnedGeoNames order
    int TextureFileIndex = 0;
    bool UserTexture = false;
};

struct PropInfoStruct {
    std::string PropMeshResource = Constansts::none;
    std::vector<std::string> MtlsResources;
    MapType TypeOfMap = MapType::none;
};

struct CharacterInfoStruct {
    std::string TrsResourceName;
    std::vector<std::string> MeshesResources;
    std::vector<std::string> MtlResources;
    std::vector<int> BodyMtlsOrder;
    std::vector<int> ArmsMtlsOrder;
    MapType TypeOfMap = MapType::none;
};

struct MyUtils {
    // |offset / step| truncated toward zero, low 8 bits kept; the sign is lost.
    static uint8_t PackFloat(float offset, float step);
    static float UnPackByte(uint8_t offset, float step) { return static_cast<float>(offset) * step; }
};

}  // namespace zendra
