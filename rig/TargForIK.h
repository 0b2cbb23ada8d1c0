#pragma once
// An IK target handle: pressed, it hangs under `ParentOfJoints` (outside its chain) and gives the
// character's solver its chain; dragged, it follows the finger at half speed in the screen-parallel
// plane and the solver bends the chain after it; released, it snaps back onto the chain's end
// point. The drag is bracketed, from its first move, by TransformationStarted / TransformationEnded,
// which take the undo snapshot and store the key frame; a tap only selects.

#include <vector>

#include "engine/Component.h"
#include "rig/DragPlane.h"
#include "rig/ITarget.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zendra {

class IKSolverTwo;

class TargForIK : public engine::Component, public ITarget {
public:
    static constexpr float kHandOverSeconds = 0.01f;  // press to twist-control hand-over

    IKSolverTwo* Solver = nullptr;
    engine::Transform* ParentOfJoints = nullptr;
    std::vector<engine::Transform*> jointsOfIt;  // root first, end point last
    int CharInd = 0;
    engine::Vec3 screenPoint{0.0f};
    engine::Vec3 offset{0.0f};
    engine::Transform* initParent = nullptr;

    void Start() override;

    void Press(const engine::Vec2& finger) override;
    void Drag(const engine::Vec2& finger) override;
    void Release() override;

    void OnPress(const engine::PointerEvent& e) override { Press(e.position); }
    void OnDrag(const engine::PointerEvent& e) override { Drag(e.position); }
    void OnRelease(const engine::PointerEvent&) override { Release(); }

private:
    DragPlane plane_;
};

}  // namespace zendra
