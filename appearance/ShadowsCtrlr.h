#pragma once
// A character's blob shadows: a patch under its centre of gravity and one under each foot, laid
// flat on the layer-12 surface below the character. A foot patch fades as its foot rises.

#include <cstdint>

#include "core/IShadowsCtrlr.h"
#include "engine/MathUtil.h"

namespace engine {
class Transform;
}

namespace zendra {

class ShadowsCtrlr : public IShadowsCtrlr {
public:
    engine::Transform* ShadowCentr = nullptr;  // the patches, set by the scene
    engine::Transform* ShadowL = nullptr;
    engine::Transform* ShadowR = nullptr;
    engine::Transform* COG = nullptr;          // the point the centre patch lies under
    engine::Transform* ShadowRPos = nullptr;   // the points the foot patches lie under
    engine::Transform* ShadowLPos = nullptr;
    float ShadowsY = 0.01f;     // world units above the hit surface
    float shadowCorrY = 3.0f;   // world height of the patches after the last update
    int32_t layerMask = 1;      // 4096 (layer 12) from creation on
    engine::Quat zeroQuaternion = engine::Identity();  // 270 degrees about x: flat on the ground

    // Where the patches go when there is no ground below.
    static constexpr float kHiddenY = -100.0f;

    void Awake() override;
    // The patches are placed once before the first frame, then by playback and pose edits.
    void Start() override { UpdatePos(); }
    void UpdatePos() override;

    // Alpha of a foot patch whose foot is `distance` world units away: 1 - 7 d^2, no lower than 0.
    static float FootAlpha(float distance);

private:
    void Fade(engine::Transform* patch, engine::Transform* foot);
};

}  // namespace zendra
