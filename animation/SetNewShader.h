#pragma once
// The ghost-look switch of the settings panel: normal or alternative ghost materials, kept in the
// preferences under "NewGhostShader".

#include "engine/Component.h"

namespace engine {
class UICheckbox;
}

namespace zendra {

class GhostsManager;

class SetNewShader : public engine::Component {
public:
    GhostsManager* ghostManagerScript = nullptr;
    engine::UICheckbox* uiToggle_ = nullptr;

    void SetNewShaderOfGhost();
};

}  // namespace zendra
