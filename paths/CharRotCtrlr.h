#pragma once
// The rotation handle under a character's position handle: dragged around it (one finger, at its
// own height), it turns the position handle to face it; released, it goes back to its place under
// the position handle and the new yaw is written into the current entry.

#include "engine/Component.h"
#include "paths/FloorDrag.h"

namespace zendra {

class CharPosCtrlr;

class CharRotCtrlr : public engine::Component {
public:
    CharPosCtrlr* CharPosScript = nullptr;
    engine::Transform* Body = nullptr;
    engine::Vec3 screenPoint{0.0f};
    engine::Vec3 offset{0.0f};
    engine::Vec3 topPos{0.0f};
    engine::Vec3 localPos{0.0f};  // local position under the position handle, taken at creation

    void Awake() override;
    void OnPress(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;

private:
    FloorDrag drag_;
    bool held_ = false;
};

}  // namespace zendra
