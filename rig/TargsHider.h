#pragma once
// A character's pose handles in four groups (head, right-hand prop, left-hand prop, body): which
// groups show after a handle is selected, and hiding them all during playback and screenshots.
// And the switch of the character's pressable colliders with the editing mode.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace zendra {

class TargsHider : public engine::Component {
public:
    std::vector<engine::GameObject*> HeadTargs;
    std::vector<engine::GameObject*> handPropTargs;
    std::vector<engine::GameObject*> lHandPropTargs;
    std::vector<engine::GameObject*> BodyTargs;
    engine::GameObject* MirrorSign = nullptr;
    engine::GameObject* lastSelectedGO = nullptr;  // the last handle whose selection set the groups
    // Whether the character holds a prop in that hand (its prop type is non-zero).
    bool holdsRightProp = false;
    bool holdsLeftProp = false;

    // Shows the groups that suit the selected handle, by its object name.
    void TargetSelected(engine::GameObject* selectedTarg);
    void HideOnPlay();
    void ShowAfterPlay();
    void ShowMirrorSign(bool show);
    // Only the active character shows its sign: a character made active by adding one or opening
    // a scene passes through no selection, which is where the others' signs hide.
    void LateUpdate() override;

private:
    static void Show(const std::vector<engine::GameObject*>& group, bool show);
};

class CollidersSwithcher : public engine::Component {
public:
    std::vector<std::vector<engine::Collider*>> CollidersList;
    engine::Collider* CenterCollider = nullptr;  // the collider of the character's number label

    void TogglePersonColliders(bool activate);
    void TogglePersonColliders(bool activate, bool activateCenter);
};

}  // namespace zendra
