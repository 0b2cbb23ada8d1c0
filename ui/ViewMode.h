#pragma once
// What the editor shows, as one small value: the editing mode, the menu and its panel, the open
// browser, playback and recording. Every control's visibility is derived from it (and from the
// scene's facts, see View.h); it changes only through Next, a pure function of the value.

#include <cstdint>

#include "core/Enums.h"

namespace zendra {

enum class Browser : uint8_t { none, clips, scenes };

struct ViewMode {
    static constexpr int PanelsCount = 9;  // menu panels 0 (scenes) to 8 (settings)

    EditModes mode = EditModes::AnimationEdit;  // the editing mode under the menu; never IsMenu
    bool menu = false;                          // the full-screen menu is open
    int panel = 0;                              // the menu's current panel, 0 to 8
    Browser browser = Browser::none;            // scenes: the start-up browser without the menu
    bool playing = false;
    bool recording = false;  // from the record tap until the controls come back after the save

    bool operator==(const ViewMode&) const = default;
    // The mode the scene manager reports: IsMenu while the menu is open.
    EditModes ReportedMode() const { return menu ? EditModes::IsMenu : mode; }
};

enum class ViewAction : uint8_t {
    NextMode,     // the edit-mode arrows: posing, paths, land, around
    PrevMode,
    SetPosing,    // a scene was opened or made
    OpenMenu,
    CloseMenu,
    NextPanel,
    PrevPanel,
    OpenClips,    // the clip files browser beside the queue
    CloseClips,
    OpenScenes,   // the scenes browser alone (start-up)
    CloseScenes,
    Play,
    Stop,
    Record,
    RecordDone,   // the movie was saved and the controls are back
    ChoosePanel,  // the dressing strip picks the kind (ViewContext::panel) the size buttons act on
};

// Panels 4 and 5 (skins) are for characters that wear a picture skin only.
struct ViewContext {
    bool skinnedCharacter = false;
    int panel = 0;  // ChoosePanel's panel
};

// The value after an action; an action that makes no sense in the value (the arrows while the
// menu is open, opening the menu while recording) leaves it as it is.
ViewMode Next(ViewMode v, ViewAction a, ViewContext c = {});

const char* ViewActionName(ViewAction a);

}  // namespace zendra
