#pragma once
// The posing controls of the editor's screen: the twist control ("TwistCtrlr", Panels.TwistCtrlr),
// the transformation pad ("TrsBtnScript", Panels.TrsBtnScript) and the joint markers' panel with
// its JointsShowCtrlr (Panels.JointsDisplayPanel). Built before the characters: each character
// made is connected to them (ConnectPosingControls).

namespace engine {
class GameObject;
}

namespace zendra {

class AnimsController;
class JointsShowCtrlr;

struct PosingControls {
    engine::GameObject* twist = nullptr;
    engine::GameObject* pad = nullptr;
    JointsShowCtrlr* joints = nullptr;
};

PosingControls BuildPosingControls(engine::GameObject* uiRoot);

// The joints-display button ("JointsDisplBtn") that flashes the markers. Made separately: a
// button panel that brings its own calls JointsShowCtrlr::ShowSceneHelpers instead.
engine::GameObject* BuildJointsDisplBtn(engine::GameObject* uiRoot);

// A new character's marker panel and markers, and the pad's default handle (its first collider).
void ConnectPosingControls(AnimsController& character);

}  // namespace zendra
