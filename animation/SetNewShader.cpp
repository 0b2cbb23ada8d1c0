/*
 * Applies the ghost-look checkbox to the live setting, the ghosts' materials and the stored
 * preference; without a checkbox it counts as off.
 */
#include "animation/SetNewShader.h"

#include "animation/GhostsManager.h"
#include "core/Settings.h"
#include "engine/UICheckbox.h"

namespace zendra {

void SetNewShader::SetNewShaderOfGhost() {
    bool on = uiToggle_ && uiToggle_->value;
    Settings::NewShaderOfGhost = on;
    if (ghostManagerScript) ghostManagerScript->SetMtlsToGhosts();
    Settings::StoreFlag(Settings::NewGhostShaderKey, on);
}

}  // namespace zendra
