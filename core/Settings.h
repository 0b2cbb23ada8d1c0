#pragma once
// The user settings panel: two check boxes backed by preference flags, and the camera joystick
// mode. The flags are class-wide because the ghosts, the land and the camera read them.

#include <string>

#include "engine/Component.h"

namespace engine {
class UICheckbox;
}

namespace zendra {

// The class-wide state of Settings, with its initial values.
struct SettingsState {
    bool NewShaderOfGhost = false;  // preference "NewGhostShader"
    bool CullOffLandMtl = false;    // preference "CullOffLandMtl"
    bool camPosYMode = false;       // not stored
    bool UserTexture = false;       // preference "IsUserTexture" is 1 (read, never written)
    std::string RecordFormat = "avi";  // preference "RecordFormat": "avi", "mp4" or "png"
    bool RecordTransparent = false;    // preference "RecordTransparent": png frames on alpha 0
};

class Settings : public engine::Component {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline SettingsState state;
    static inline bool& NewShaderOfGhost = state.NewShaderOfGhost;  // preference "NewGhostShader"
    static inline bool& CullOffLandMtl = state.CullOffLandMtl;    // preference "CullOffLandMtl"
    static inline bool& camPosYMode = state.camPosYMode;       // not stored
    static inline bool& UserTexture = state.UserTexture;       // preference "IsUserTexture" is 1 (read, never written)
    static inline std::string& RecordFormat = state.RecordFormat;
    static inline bool& RecordTransparent = state.RecordTransparent;

    static inline const std::string NewGhostShaderKey = "NewGhostShader";
    static inline const std::string CullOffLandMtlKey = "CullOffLandMtl";
    static inline const std::string RecordFormatKey = "RecordFormat";
    static inline const std::string RecordTransparentKey = "RecordTransparent";

    engine::UICheckbox* ShaderCheckbox = nullptr;
    engine::UICheckbox* CullOffMtlCheckbox = nullptr;

    // Reads both stored flags (a stored 1 is true, anything else false) into the flags and boxes;
    // a missing key leaves flag and box as they are. The record settings too (static: the record
    // button reads them without a settings panel).
    void ReadPrefs();
    static void ReadRecordPrefs();
    // The record format ("avi", "mp4" or "png"; anything else is refused) and the transparent
    // background of png frames, stored at once.
    static bool SetRecordFormat(const std::string& format, bool transparent);
    void Awake() override { ReadPrefs(); }

    // Stores a flag as 1 or 0 under its key.
    static void StoreFlag(const std::string& key, bool value);
    static void Reset();
};

}  // namespace zendra
