#include "core/Settings.h"

#include "engine/Prefs.h"
#include "engine/UICheckbox.h"

namespace zendra {

void Settings::ReadPrefs() {
    if (engine::Prefs::HasKey(NewGhostShaderKey)) {
        NewShaderOfGhost = engine::Prefs::GetInt(NewGhostShaderKey) == 1;
        if (ShaderCheckbox) ShaderCheckbox->Set(NewShaderOfGhost);
    }
    if (engine::Prefs::HasKey(CullOffLandMtlKey)) {
        CullOffLandMtl = engine::Prefs::GetInt(CullOffLandMtlKey) == 1;
        if (CullOffMtlCheckbox) CullOffMtlCheckbox->Set(CullOffLandMtl);
    }
}

void Settings::StoreFlag(const std::string& key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

void Settings::Reset() { state = SettingsState{}; }

}  // namespace zendra
