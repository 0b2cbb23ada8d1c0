#pragma once
// One of the three node handles of a path controller; releasing it writes the curve back.

#include "engine/Component.h"

namespace zendra {

class PathController;

class PathNode : public engine::Component {
public:
    PathController* PController = nullptr;
    void OnRelease(const engine::PointerEvent& e) override;
};

}  // namespace zendra
