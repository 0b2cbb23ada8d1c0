#pragma once
// The twist control: an on-screen slider beside the UI widget on its object. Dragging it up or
// down turns the picked bone about its own vertical axis by `BoneRotSpeed` degrees per UI point;
// the key frame is stored after every step. Hidden (widget off) until a bone is picked.

#include "ui/ITwistController.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class UIWidget;
}  // namespace engine

namespace zendra {

class TwistController : public engine::Component, public ITwistController {
public:
    float BoneRotSpeed = 1.0f;  // degrees per UI point of vertical drag
    engine::GameObject* boneToRotate = nullptr;
    engine::Vec3 wigetInitPos{0.0f};  // the widget's offset before the first frame (x, y; z unused)
    engine::Vec3 targInitPos{0.0f};   // not read
    // The swinging bar that shows over a bone for a moment when it is picked ("this one turns"):
    // a child of a holder that follows the picked bone.
    engine::GameObject* indicator = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PickBone(engine::GameObject* sender);
    void OnPress(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;
    // The widget's drag, in UI points (y up).
    void DragBy(const engine::Vec2& delta);
    void RotateObj(float deltaRotation);
    void DisableBtn() override;
    void LateUpdate() override;
    // The bone shown as held: the picked bone while this control shows and the bone's handle can
    // be pressed (not in playback, not in another mode); else none.
    engine::GameObject* HeldBone() const;

private:
    engine::UIWidget* Widget() const;
    void ShowWidget(bool show);
    void PlaceIndicator();
    void ShowHeld(engine::GameObject* bone, bool held);
    engine::GameObject* shownHeld_ = nullptr;  // the bone drawn as held now
    int token_ = 0;
    bool subscribed_ = false;
};

}  // namespace zendra
