#pragma once
// The rotation handle under a character's position handle. Its dragging belongs to the posing
// tools; what the path code needs is the link to its position handle and its resting place.

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace zendra {

class CharPosCtrlr;

class CharRotCtrlr : public engine::Component {
public:
    CharPosCtrlr* CharPosScript = nullptr;
    engine::Transform* Body = nullptr;
    engine::Vec3 localPos{0.0f};  // local position under the position handle, taken at creation

    void Awake() override;
};

}  // namespace zendra
