#pragma once
// Dragging a path node handle: a one-finger press starts it; the node follows the finger at half
// speed over the ground (or in the air without SnapToFloor); the PathNode beside it writes the
// curve back on release.

#include <cstdint>

#include "engine/Component.h"
#include "paths/FloorDrag.h"

namespace zendra {

class GrabPathNode : public engine::Component {
public:
    engine::Vec3 screenPoint{0.0f};
    engine::Vec3 offset{0.0f};
    engine::Vec3 topPos{0.0f};
    int32_t layerMask = 1;

    void Awake() override { layerMask = FloorDrag::kFloorMask; }
    void OnPress(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;

private:
    FloorDrag drag_;
};

}  // namespace zendra
