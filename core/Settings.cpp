/*
 * Keeps the class-wide settings in step with the preference store: reading changes a setting only
 * when its key exists, and SetRecordFormat updates state and store together.
 */
#include "core/Settings.h"

#include "engine/Prefs.h"

namespace zendra {

void Settings::ReadPrefs() {
    if (engine::Prefs::HasKey(NewGhostShaderKey)) NewShaderOfGhost = engine::Prefs::GetInt(NewGhostShaderKey) == 1;
    if (engine::Prefs::HasKey(CullOffLandMtlKey)) CullOffLandMtl = engine::Prefs::GetInt(CullOffLandMtlKey) == 1;
    ReadRecordPrefs();
}

namespace {
bool IsRecordFormat(const std::string& f) { return f == "avi" || f == "mp4" || f == "png"; }
}  // namespace

void Settings::ReadRecordPrefs() {
    // A damaged or foreign value keeps the default rather than recording nothing.
    if (engine::Prefs::HasKey(RecordFormatKey)) {
        const std::string f = engine::Prefs::GetString(RecordFormatKey);
        if (IsRecordFormat(f)) RecordFormat = f;
    }
    if (engine::Prefs::HasKey(RecordTransparentKey)) RecordTransparent = engine::Prefs::GetInt(RecordTransparentKey) == 1;
}

bool Settings::SetRecordFormat(const std::string& format, bool transparent) {
    if (!IsRecordFormat(format)) return false;
    RecordFormat = format;
    // Transparency goes with png alone: a request for "mp4" with transparent = true is stored as
    // false.
    RecordTransparent = transparent && format == "png";
    engine::Prefs::SetString(RecordFormatKey, RecordFormat);
    StoreFlag(RecordTransparentKey, RecordTransparent);
    return true;
}

void Settings::StoreFlag(const std::string& key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

// Assigns into the existing object, so the static references into `state` stay valid. Stored
// preferences are not touched.
void Settings::Reset() { state = SettingsState{}; }

}  // namespace zendra
