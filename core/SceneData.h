#pragma once
// A scene file as data: everything a scene stores except the clips' key frames and the land's
// bricks. Values are kept as the file holds them (packed bytes stay packed), so a record read
// and written again gives the same bytes; the Unpacked* helpers give what the reader applies.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CameraKey.h"
#include "core/Constansts.h"
#include "core/Records.h"
#include "engine/MathUtil.h"

namespace zendra {

enum class SceneFormat { sc2, sc1 };

struct SceneEntryRecord {
    std::string clipName;
    uint8_t cycles = 1;
    uint8_t inbetweens = Constansts::DefaultEnbetwCount;
    bool onPath = false;
    uint8_t pathId = 0;  // stored only when onPath
};

struct SceneCharRecord {
    uint8_t persType = Constansts::DefaultPersType;
    uint8_t skinIndex = 0;  // low 8 bits of the skin number
    bool userSkin = false;  // skinIndex counts in the user's own skins
    uint8_t limbShape = 5;  // packed with LimbsShapeStep (version >= 4)
    uint8_t rightProp = 0;
    uint8_t leftProp = 0;         // absent from .sc1
    uint8_t rightPropScale = 10;  // packed with PropScaleStep (version >= 3)
    uint8_t leftPropScale = 10;
    uint8_t rightPropOffset = 0;  // magnitude packed with V_offsetStep (version >= 2)
    uint8_t leftPropOffset = 0;
    uint8_t hat = 0;          // version >= 1, like the two below
    float hatScale = 1.0f;    // uniform local scale
    float hatHeight = 0.0f;   // local y
    std::vector<SceneEntryRecord> queue;     // at most MaxAnimsInList; later entries are dropped on read
    std::vector<engine::Vec3> pathNodes;     // world space
    std::vector<float> pathTurns;            // degrees about y, one per entry

    float UnpackedLimbShape() const { return MyUtils::UnPackByte(limbShape, Constansts::LimbsShapeStep); }
    float UnpackedRightPropScale() const { return MyUtils::UnPackByte(rightPropScale, Constansts::PropScaleStep); }
    float UnpackedLeftPropScale() const { return MyUtils::UnPackByte(leftPropScale, Constansts::PropScaleStep); }
    // The stored magnitude always comes back as a downward offset.
    float UnpackedRightPropOffset() const { return -MyUtils::UnPackByte(rightPropOffset, Constansts::V_offsetStep); }
    float UnpackedLeftPropOffset() const { return -MyUtils::UnPackByte(leftPropOffset, Constansts::V_offsetStep); }
    int OnPathCount() const;
};

struct SceneData {
    SceneFormat format = SceneFormat::sc2;
    uint8_t version = 4;  // 0 for .sc1, which has no version byte
    std::string landName;
    uint8_t freePropObject = 0;           // index in the objects catalogue, 0 = none
    engine::Vec3 freePropPosition{0.0f};  // world space
    float freePropTurn = 0.0f;            // world Euler y, degrees
    std::vector<SceneCharRecord> characters;  // at most MaxCharsCount; later ones are dropped on read
    // The movie camera's keys by increasing frame, no two at one frame. A scene without keys is
    // stored without a camera block, so its file is what it was before cameras existed.
    std::vector<CameraKey> cameraKeys;

    // Which optional fields the file carries (version 4 and above has them all).
    bool HasHat() const { return version >= 1; }
    bool HasPropOffsets() const { return version >= 2; }
    bool HasPropScales() const { return version >= 3; }
    bool HasLimbShape() const { return version >= 4; }
    bool HasLeftProp() const { return format == SceneFormat::sc2; }
};

// The one-object JSON of `zendra inspect` for a scene: fields the file's version lacks are left out,
// packed values are shown unpacked as the reader applies them. `easeName` names a camera key's
// ease byte (the byte itself is shown without it); a follow is the character's 1-based number.
std::string SceneDataToJson(const SceneData& scene, const std::function<std::string(uint8_t)>& easeName = {});

}  // namespace zendra
