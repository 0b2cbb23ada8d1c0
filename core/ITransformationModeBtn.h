#pragma once
// What the scene manager and the characters' controllers ask of the transformation pad
// (registered as SM.TrsBtnScript), which drives the selected handle from a distance.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zendra {

class ITransformationModeBtn : public engine::Component {
public:
    // A default handle: each new character's first collider.
    engine::GameObject* target = nullptr;

    // Hides the pad and makes it unpressable (on scene changes and character deletion).
    virtual void DisableBtn() = 0;
};

}  // namespace zendra
