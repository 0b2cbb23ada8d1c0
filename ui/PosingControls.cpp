#include "ui/PosingControls.h"

#include <string>

#include "ui/Panels.h"

#include "engine/Collider.h"

#include "animation/AnimsController.h"

#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"
#include "rig/HandleLook.h"
#include "rig/RotateInRange.h"

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIWidget.h"
#include "ui/ControlLayout.h"
#include "ui/JointsShowCtrlr.h"
#include "ui/TransformationModeBtn.h"
#include "ui/TwistController.h"

namespace zendra {

namespace {

// A control laid out from its row of the control table, on a tile of that colour.
engine::UIButton* Control(engine::GameObject* parent, const char* name, const engine::Vec4& colour) {
    auto* b = MakeControl<engine::UIButton>(name, parent);
    b->color = colour;
    b->pressedColor = colour + engine::Vec4(0.15f, 0.15f, 0.15f, 0.1f);
    return b;
}

// A thin violet bar on the handle layer (the editor's screen only), pickable by nothing: it swings
// about the bone's axis while it shows.
engine::GameObject* BuildTwistIndicator() {
    engine::GameObject* holder = engine::GameObject::Create("TwistIndicator");
    engine::GameObject* go = engine::GameObject::Create("Swing", holder);
    go->layer = engine::Physics::kHandleLayer;
    go->AddComponent<RotateInRange>();
    engine::GameObject* bar = engine::GameObject::Create("Look", go);
    bar->layer = engine::Physics::kHandleLayer;
    bar->transform().localScale = engine::Vec3(0.36f, 0.03f, 0.03f);
    bar->AddComponent<engine::MeshFilter>()->mesh = HandleLook::Cube();
    auto material = std::make_shared<engine::Material>();
    material->name = "TwistIndicator";
    material->shader = "unlit";
    material->color = engine::Vec4(0.75f, 0.45f, 1.0f, 1.0f);
    bar->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    go->SetActive(false);
    return go;
}

}  // namespace

PosingControls BuildPosingControls(engine::GameObject* uiRoot) {
    PosingControls out;
    // The markers lie under every other control.
    engine::GameObject* panel = engine::GameObject::Create("JointsDisplayPanel", uiRoot);
    panel->AddComponent<engine::UIWidget>()->fillParent = true;
    out.joints = panel->AddComponent<JointsShowCtrlr>();

    // Each control shows itself once it holds a bone or a handle; the group leaves with posing
    // (the player and the menu have no handles for them to drive).
    engine::GameObject* drivers = engine::GameObject::Create("PoseDrivers", uiRoot);
    drivers->AddComponent<engine::UIWidget>()->fillParent = true;

    // Right edge, left of the pose tools and their panel, clear of the camera buttons below.
    engine::UIButton* twist =
        Control(drivers, "TwistCtrlr", engine::Vec4(0.55f, 0.3f, 0.85f, 0.9f));
    auto* twister = twist->gameObject()->AddComponent<TwistController>();
    out.twist = twist->gameObject();
    twister->indicator = BuildTwistIndicator();

    engine::UIButton* pad =
        Control(drivers, "TrsBtnScript", engine::Vec4(0.9f, 0.45f, 0.1f, 0.85f));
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
    b->onClick = [] { JointsShowCtrlr::ShowSceneHelpers(); };
    return b->gameObject();
}

void ConnectPosingControls(AnimsController& character) {
    if (Panels::JointsDisplayPanel && !character.JointsDisplayPanel) {
        engine::GameObject* panel =
            engine::GameObject::Create(std::to_string(character.AnimCtrlrID), Panels::JointsDisplayPanel);
        panel->SetActive(false);
        character.JointsDisplayPanel = panel;
    }
    JointsShowCtrlr::AddJointMarkers(character);
    auto* pad = dynamic_cast<TransformationModeBtn*>(Panels::TrsBtnScript);
    if (pad && !character.personColliders.empty() && character.personColliders[0])
        pad->target = character.personColliders[0]->gameObject();
}

}  // namespace zendra
