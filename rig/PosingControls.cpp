/*
 * Creates the posing controls under a given UI root and hands back pointers to them.
 * BuildPosingControls makes the marker panel first and then the twist and pad buttons, which share
 * their setup through Control and differ in the component added afterwards. BuildJointsDisplBtn is
 * independent of it and returns its button's object.
 */
#include "rig/PosingControls.h"

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIWidget.h"
#include "rig/JointsShowCtrlr.h"
#include "rig/TransformationModeBtn.h"
#include "rig/TwistController.h"

namespace zendra {

namespace {

engine::UIButton* Control(engine::GameObject* parent, const char* name, engine::Vec2 offset, engine::Vec2 size,
                          const char* caption, const engine::Vec4& colour) {
    auto* b = engine::GameObject::Create(name, parent)->AddComponent<engine::UIButton>();
    b->anchor = engine::Anchor::Right;
    b->offset = offset;
    b->size = size;
    b->caption = caption;
    b->color = colour;
    // Pressing brightens the button: the twist button's blue goes from 0.85 to 1.0 and its alpha
    // from 0.9 to 1.0.
    b->pressedColor = colour + engine::Vec4(0.15f, 0.15f, 0.15f, 0.1f);
    return b;
}

}  // namespace

PosingControls BuildPosingControls(engine::GameObject* uiRoot) {
    PosingControls out;
    // The markers lie under every other control.
    engine::GameObject* panel = engine::GameObject::Create("JointsDisplayPanel", uiRoot);
    panel->AddComponent<engine::UIWidget>()->fillParent = true;
    out.joints = panel->AddComponent<JointsShowCtrlr>();

    // Right edge, clear of the joystick and the camera buttons below.
    engine::UIButton* twist =
        Control(uiRoot, "TwistCtrlr", {-50, 40}, {64, 64}, "twist", engine::Vec4(0.55f, 0.3f, 0.85f, 0.9f));
    twist->gameObject()->AddComponent<TwistController>();
    out.twist = twist->gameObject();

    // The offsets lie 110 apart vertically, more than either button's height (64 and 72), so the
    // two do not overlap. Keep that margin when resizing them.
    engine::UIButton* pad =
        Control(uiRoot, "TrsBtnScript", {-50, 150}, {72, 72}, "move", engine::Vec4(0.9f, 0.45f, 0.1f, 0.85f));
    pad->gameObject()->AddComponent<TransformationModeBtn>();
    out.pad = pad->gameObject();
    return out;
}

engine::GameObject* BuildJointsDisplBtn(engine::GameObject* uiRoot) {
    auto* b = engine::GameObject::Create("JointsDisplBtn", uiRoot)->AddComponent<engine::UIButton>();
    b->anchor = engine::Anchor::TopLeft;
    b->offset = {110, -110};
    b->size = {80, 56};
    b->caption = "joints";
    // The lambda captures nothing and calls a static method, so the button holds no pointer to the
    // marker panel.
    b->onClick = [] { JointsShowCtrlr::ShowSceneHelpers(); };
    return b->gameObject();
}

}  // namespace zendra
