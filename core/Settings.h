#pragma once
// The user settings: preference flags and the camera joystick mode, class-wide because the ghosts,
// the land, the camera and the recording read them. The settings panel's check boxes show them
// (ui/SettingsPanel).

#include <string>

#include "engine/Component.h"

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

    // Reads both stored flags (a stored 1 is true, anything else false); a missing key leaves its
    // flag as it is. The record settings too (static: the record button reads them without a
    // settings object).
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
