#pragma once
// The small shared records: a queue entry, a movement path, and the descriptions of props and
// character types read from the built-in description texts.

#include <cmath>
#include <cstdint>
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
    // |offset / step| rounded to the nearest whole step, low 8 bits kept; the sign is lost.
    // Rounded, not truncated: 0.8 reached as 1.0 - 0.1 - 0.1 is 7.9999995 steps, and stays 8.
    static uint8_t PackFloat(float offset, float step);
    // `value` put on the nearest multiple of `step` (> 0) when it is only float error away from
    // it: a stepped control keeps the exact steps the user sees, however many additions brought
    // it there, while a value set off the steps (an older file's) stays where it is.
    static float SnapToStep(float value, float step) {
        const float on = std::round(value / step) * step;
        return std::fabs(value - on) < step * 1e-3f ? on : value;
    }
    static float UnPackByte(uint8_t offset, float step) { return static_cast<float>(offset) * step; }
};

}  // namespace zendra
