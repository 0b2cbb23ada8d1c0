#pragma once
// The transformation pad: drives the last selected handle (an IK target or the body handle) from
// a distance, for fingers that would hide a small handle. The handle measures its own offset to
// the finger at press, so it moves by half of the finger's movement on the pad.

#include "ui/ITwistController.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class UIWidget;
}  // namespace engine

namespace zendra {

class IKSolverTwo;
class ITarget;

class TransformationModeBtn : public engine::Component, public ITransformationModeBtn {
public:
    IKSolverTwo* Solver = nullptr;                // not read
    engine::GameObject* target = nullptr;         // default handle: a new character's first collider
    engine::GameObject* ParentOfJoints = nullptr;  // not read
    engine::Vec3 wigetInitPos{0.0f};
    engine::Vec3 targInitPos{0.0f};               // not read
    engine::GameObject* initParent = nullptr;     // not read
    ITarget* targScript = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TargetSelected(engine::GameObject* targetParam);
    void OnPress(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;
    void DisableBtn() override;

    // The ITarget of an object's components, or nullptr.
    static ITarget* TargetOf(engine::GameObject* go);

private:
    engine::UIWidget* Widget() const;
    void ShowWidget(bool show);
    int token_ = 0;
    bool subscribed_ = false;
    bool driving_ = false;  // the pad's press reached the handle
};

}  // namespace zendra
