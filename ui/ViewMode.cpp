/*
 * Works out the mode value that follows an action. Next takes the value by copy, changes what the
 * action may change and returns it, so it touches no shared state. An action that does not fit
 * leaves its case with the value unchanged, and View::Do can store the result without a test of
 * its own. The helpers hold the conditions that several actions share.
 */
#include "ui/ViewMode.h"

namespace zendra {

namespace {

constexpr int kLastPanel = ViewMode::PanelsCount - 1;

bool SkinPanel(int p) { return p == 4 || p == 5; }

// Playing, recording, the menu or a browser hold the editing controls: the modes wait.
bool Editing(const ViewMode& v) { return !v.menu && v.browser == Browser::none && !v.playing && !v.recording; }

// Steps through the values 0 to IsMenu - 1 and wraps at both ends, so IsMenu itself is not
// reached. The editing modes must therefore stay numbered from 0 without gaps, with IsMenu right
// after them.
EditModes Cycle(EditModes m, bool fwd) {
    const int top = static_cast<int>(EditModes::IsMenu) - 1;
    int i = static_cast<int>(m);
    i = fwd ? (i < top ? i + 1 : 0) : (i > 0 ? i - 1 : top);
    return static_cast<EditModes>(i);
}

}  // namespace

ViewMode Next(ViewMode v, ViewAction a, ViewContext c) {
    switch (a) {
        case ViewAction::NextMode:
        case ViewAction::PrevMode:
            if (Editing(v)) v.mode = Cycle(v.mode, a == ViewAction::NextMode);
            break;
        case ViewAction::SetPosing:
            v.mode = EditModes::AnimationEdit;
            v.menu = false;
            v.browser = Browser::none;
            break;
        case ViewAction::OpenMenu:
            if (v.playing || v.recording || v.browser != Browser::none) break;
            v.menu = true;
            // The panel is remembered while the menu is closed, and the active character may have
            // changed since; a skins panel then gives way to panel 1.
            if (!c.skinnedCharacter && SkinPanel(v.panel)) v.panel = 1;
            break;
        case ViewAction::CloseMenu: v.menu = false; break;
        case ViewAction::NextPanel:
            if (!v.menu) break;
            v.panel = v.panel < kLastPanel ? v.panel + 1 : 0;
            // The two skins panels are skipped together: from 3 the step gives 4, which becomes 6.
            // Going back from 6 gives 5, which becomes 3.
            if (!c.skinnedCharacter && SkinPanel(v.panel)) v.panel = 6;
            break;
        case ViewAction::PrevPanel:
            if (!v.menu) break;
            v.panel = v.panel > 0 ? v.panel - 1 : kLastPanel;
            if (!c.skinnedCharacter && SkinPanel(v.panel)) v.panel = 3;
            break;
        case ViewAction::OpenClips:
            if (Editing(v) && v.mode == EditModes::PathsEdit) v.browser = Browser::clips;
            break;
        case ViewAction::CloseClips:
            if (v.browser == Browser::clips) v.browser = Browser::none;
            break;
        case ViewAction::OpenScenes:
            v.menu = false;
            v.browser = Browser::scenes;
            break;
        case ViewAction::CloseScenes:
            if (v.browser == Browser::scenes) v.browser = Browser::none;
            break;
        case ViewAction::Play:
            if (!v.menu && v.browser == Browser::none && !v.recording && v.mode != EditModes::TerrainEdit)
                v.playing = true;
            break;
        case ViewAction::Stop: v.playing = false; break;
        case ViewAction::Record:
            if (Editing(v) && v.mode == EditModes::PathsEdit) v.recording = true;
            break;
        case ViewAction::RecordDone: v.recording = false; break;
        case ViewAction::ChoosePanel:
            if (c.panel >= 0 && c.panel <= kLastPanel) v.panel = c.panel;
            break;
    }
    return v;
}

const char* ViewActionName(ViewAction a) {
    static const char* const kNames[] = {"NextMode",  "PrevMode",   "SetPosing",  "OpenMenu",   "CloseMenu",
                                         "NextPanel", "PrevPanel",  "OpenClips",  "CloseClips", "OpenScenes",
                                         "CloseScenes", "Play",     "Stop",       "Record",     "RecordDone", "ChoosePanel"};
    // The names are indexed by the action's value, so a new ViewAction needs its name at the same
    // position.
    return kNames[static_cast<int>(a)];
}

}  // namespace zendra
