#pragma once
// What playback and the path bookkeeping ask of a character's path (the three node handles and
// the markers along the curve). The path itself is in paths/.

#include <array>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
}

namespace zendra {

class IPathController : public engine::Component {
public:
    bool IsActive = false;  // the character's current entry moves on a path

    // Puts the three nodes at these world positions.
    virtual void SetNodesPos(const std::array<engine::Vec3, 3>& nodesPoses) = 0;
    // Places obj at B(0) for point < 2, else at B((point - 1) / wholeResolution), facing
    // B(point / wholeResolution) with world up; a zero-length view keeps its facing.
    virtual void MoveObjOnSpline(float wholeResolution, engine::GameObject* obj, int point) const = 0;
};

}  // namespace zendra
