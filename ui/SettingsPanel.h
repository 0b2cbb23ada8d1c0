#pragma once
// The settings panel's two check boxes show the stored flags of Settings: a box whose key is
// stored shows its flag, a box whose key is missing keeps its initial look.

#include "engine/Component.h"

namespace engine {
class UICheckbox;
}

namespace zendra {

class SettingsPanel : public engine::Component {
public:
    engine::UICheckbox* ShaderCheckbox = nullptr;      // Settings::NewShaderOfGhost
    engine::UICheckbox* CullOffMtlCheckbox = nullptr;  // Settings::CullOffLandMtl

    // Runs once the boxes are set, after Settings read the preferences.
    void ShowFlags();
};

}  // namespace zendra
