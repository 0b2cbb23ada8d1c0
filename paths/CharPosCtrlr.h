#pragma once
// A character's position handle (named "PosController_" + character index): where a queue entry
// that does not move on a path stands, and with its rotation handle which way it faces.

#include "core/ICharPosCtrlr.h"
#include "engine/MathUtil.h"
#include "paths/FloorDrag.h"

namespace zendra {

class CharRotCtrlr;

class CharPosCtrlr : public ICharPosCtrlr {
public:
    CharRotCtrlr* CharRotScript = nullptr;
    engine::Transform* Body = nullptr;
    engine::Vec3 screenPoint{0.0f};
    engine::Vec3 offset{0.0f};
    engine::Vec3 topPos{0.0f};
    int layerMask = 1;

    void Awake() override;
    void OnDestroy() override;

    // Dragging: over the ground at half the finger's speed; the release writes the new place.
    void OnPress(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;

    void ShowPaths(int intShow);
    void ShowControllers(bool show);
    // Handle released: write its place or its yaw into the path record and re-select the entry.
    void PositionChanged();
    void RotationChanged();

    int CharacterIndex() const;

private:
    int token_ = 0;
    bool subscribed_ = false;
    bool held_ = false;
    FloorDrag drag_;
};

}  // namespace zendra
