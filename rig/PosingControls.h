#pragma once
// The posing controls of the editor's screen: the twist control ("TwistCtrlr", SM.TwistCtrlr),
// the transformation pad ("TrsBtnScript", SM.TrsBtnScript) and the joint markers' panel with its
// JointsShowCtrlr (SM.JointsDisplayPanel). Built before the characters, whose registration puts
// their marker panels into it.

namespace engine {
class GameObject;
}

namespace zendra {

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

}  // namespace zendra
