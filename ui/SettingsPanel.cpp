/*
 * Copies the static Settings flags onto the check boxes; the preferences are asked only whether a
 * key exists, not for its value.
 */
#include "ui/SettingsPanel.h"

#include "core/Settings.h"
#include "engine/Prefs.h"
#include "engine/UICheckbox.h"

namespace zendra {

void SettingsPanel::ShowFlags() {
    if (ShaderCheckbox && engine::Prefs::HasKey(Settings::NewGhostShaderKey)) ShaderCheckbox->Set(Settings::NewShaderOfGhost);
    if (CullOffMtlCheckbox && engine::Prefs::HasKey(Settings::CullOffLandMtlKey))
        CullOffMtlCheckbox->Set(Settings::CullOffLandMtl);
}

}  // namespace zendra
