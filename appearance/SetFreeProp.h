#pragma once
// The scene's free-standing prop: its root (SM.FreeProp) holds the chosen object as its first
// child and the drag handle (`Mover`) beside it. GrabFreeProp on the handle drags the whole prop
// over the ground; it always settles on the surface below.

#include <cstdint>

#include "core/ISetFreeProp.h"
#include "engine/Component.h"
#include "paths/FloorDrag.h"

namespace engine {
class GameObject;
}

namespace zendra {

class SetFreeProp : public engine::Component, public ISetFreeProp {
public:
    engine::GameObject* Mover = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void HideOnPlay() override;
    void ShowAfterPlay() override;
};

class GrabFreeProp : public engine::Component {
public:
    engine::Transform* Body = nullptr;  // the free prop's root: the handle's parent
    engine::Vec3 screenPoint{0.0f};
    engine::Vec3 offset{0.0f};
    engine::Vec3 topPos{0.0f};
    int32_t layerMask = 1;

    void Awake() override;
    void OnPress(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;

private:
    FloorDrag drag_;
};

// The free prop of the editor scene ("FreeProp"), hidden until an object is chosen.
engine::GameObject* BuildFreeProp();

}  // namespace zendra
