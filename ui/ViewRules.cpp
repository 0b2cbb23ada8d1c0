#include "ui/ViewRules.h"

#include <cstring>

#include "core/Constansts.h"

namespace zendra {

namespace {

bool Several(const ViewMode&, const ViewFacts& f) { return f.characters > 1; }
bool RoomForCharacter(const ViewMode&, const ViewFacts& f) { return f.characters < Constansts::MaxCharsCount; }
bool RoomForFrame(const ViewMode&, const ViewFacts& f) { return f.frames < Constansts::MaxFrames; }
bool FramesToDelete(const ViewMode&, const ViewFacts& f) { return f.frames > 1; }
bool NextGhost(const ViewMode&, const ViewFacts& f) { return f.frames >= 3; }
bool PrevGhost(const ViewMode&, const ViewFacts& f) { return f.frames >= 2; }
bool Undo(const ViewMode&, const ViewFacts& f) { return f.undo; }
bool PosesOpen(const ViewMode&, const ViewFacts& f) { return f.posesOpen; }
bool PosesClosed(const ViewMode&, const ViewFacts& f) { return !f.posesOpen; }
bool QueueOpen(const ViewMode&, const ViewFacts& f) { return f.queueOpen; }
bool RoomInQueue(const ViewMode&, const ViewFacts& f) { return f.queueOpen && f.queueEntries < Constansts::MaxAnimsInList; }
bool EntriesToRemove(const ViewMode&, const ViewFacts& f) { return f.queueOpen && f.queueEntries > 1; }
bool PropTextures(const ViewMode&, const ViewFacts& f) { return f.propInHand && f.propTextures; }
bool Unsaved(const ViewMode&, const ViewFacts& f) { return f.unsaved; }
bool PasteWaiting(const ViewMode&, const ViewFacts& f) { return f.pasteWaiting; }
bool PictureTaken(const ViewMode&, const ViewFacts& f) { return f.pictureTaken; }
bool HatWorn(const ViewMode&, const ViewFacts& f) { return f.hatWorn; }
bool CameraKeys(const ViewMode&, const ViewFacts& f) { return f.cameraKeys > 0; }
bool CameraKeySelected(const ViewMode&, const ViewFacts& f) { return f.cameraKeySelected; }
// The size and removal buttons serve what the panel dresses: limbs, a prop or a hat.
bool SizeTweakable(const ViewMode& v, const ViewFacts& f) {
    return v.panel == 1 ? f.limbShapes : v.panel == 7 ? f.hatWorn : f.propInHand;
}
bool Removable(const ViewMode& v, const ViewFacts& f) { return v.panel == 7 ? f.hatWorn : f.propInHand; }

constexpr uint16_t kPickerPanels = PanelBit(1) | PanelBit(2) | PanelBit(3) | PanelBit(4) | PanelBit(7);
constexpr uint16_t kUserPanels = PanelBit(5) | PanelBit(6);
constexpr uint16_t kPropPanels = PanelBit(2) | PanelBit(6);

// One row per control or group; a group's children follow it unless they have a row of their own.
const ViewRule kRules[] = {
    // The top bar.
    {.name = "CallMenuBtn", .modes = kAllModes, .panels = kAllPanels},
    {.name = "EditModeBackwdBtnSprite", .modes = kAllModes},
    {.name = "EditModeFwdBtnSprite", .modes = kAllModes},
    {.name = "DelCharBtn", .modes = kPosing | kPaths, .when = Several},
    {.name = "AddCharBtn", .modes = kPosing | kPaths, .when = RoomForCharacter},
    {.name = "TargetCamBtn", .modes = kPosing | kPaths},
    {.name = "PlayBtn", .modes = kPosing | kPaths, .playing = In::keep},
    {.name = "ShareBtn", .modes = kAllModes, .playing = In::keep, .clips = In::keep, .when = PictureTaken},
    {.name = "SaveSceneBtn", .modes = kAllModes, .playing = In::keep, .clips = In::keep, .when = Unsaved},
    // Under the menu's background a tap would close the menu, so these leave with it.
    {.name = "ScreenShutBtn", .modes = kAllModes, .playing = In::keep, .clips = In::keep},
    {.name = "ToggleFrontCam", .modes = kAllModes, .playing = In::keep, .clips = In::keep},
    // Posing.
    {.name = "SingleAnimPanel", .modes = kPosing},
    {.name = "AddFrameBtn", .modes = kPosing, .when = RoomForFrame},
    {.name = "DelFrameBtn", .modes = kPosing, .when = FramesToDelete},
    {.name = "UndoBtn", .modes = kPosing, .when = Undo},
    {.name = "GhostNextBtn", .modes = kPosing, .when = NextGhost},
    {.name = "GhostPrevBtn", .modes = kPosing, .when = PrevGhost},
    {.name = "PosesMenu", .modes = kPosing, .when = PosesOpen},
    {.name = "AnimNameDispl", .modes = kPosing, .when = PosesClosed},
    {.name = "JointsDisplBtn", .modes = kPosing, .when = PosesClosed},
    {.name = "PasteBtn", .modes = kPosing, .when = PasteWaiting},
    {.name = "InbetweensCtrlr", .modes = kPosing, .playing = In::only},
    {.name = "PoseDrivers", .modes = kPosing},
    // Paths and land.
    {.name = "NavigatPanel", .modes = kPaths | kLand, .playing = In::keep},
    {.name = "PathsModeBtns", .modes = kPaths},
    {.name = "TimeRuler", .modes = kPaths},
    {.name = "CameraRow", .modes = kPaths},
    {.name = "CameraRowBar", .modes = kPaths},
    {.name = "CameraKeyBtn", .modes = kPaths},
    {.name = "CamPrevKeyBtn", .modes = kPaths, .when = CameraKeys},
    {.name = "CamNextKeyBtn", .modes = kPaths, .when = CameraKeys},
    {.name = "LookThroughBtn", .modes = kPaths, .when = CameraKeys},
    {.name = "CamEaseBtn", .modes = kPaths, .when = CameraKeySelected},
    {.name = "CamCutBtn", .modes = kPaths, .when = CameraKeySelected},
    {.name = "CamFollowBtn", .modes = kPaths, .when = CameraKeySelected},
    {.name = "CamDelKeyBtn", .modes = kPaths, .when = CameraKeySelected},
    {.name = "ShowAnimsBtn", .modes = kPaths},
    {.name = "CtrlButtons", .modes = kPaths, .when = QueueOpen},
    {.name = "CallAnimFilesBtn", .modes = kPaths, .clips = In::keep, .when = QueueOpen},
    {.name = "NewDelAnimBtns", .modes = kPaths, .clips = In::keep},
    {.name = "NewAnimBtn", .modes = kPaths, .when = RoomInQueue},
    {.name = "DelLastAnimBtn", .modes = kPaths, .clips = In::keep, .when = EntriesToRemove},
    {.name = "AnimFilesPanel", .modes = kPaths, .clips = In::only},
    {.name = "BrowserQueueBtns", .modes = kPaths, .clips = In::only},
    {.name = "AddAnimToListBtn", .modes = kPaths, .clips = In::only, .when = RoomInQueue},
    {.name = "LandBuildPanel", .modes = kLand},
    // The menu.
    {.name = "BG", .panels = kAllPanels, .scenes = true},
    {.name = "MenuCtrlrBtn", .panels = kAllPanels},
    {.name = "ScenesBrowser", .panels = PanelBit(0), .scenes = true},
    {.name = "Characters", .panels = PanelBit(1)},
    {.name = "Props", .panels = PanelBit(2)},
    {.name = "Objects", .panels = PanelBit(3)},
    {.name = "Skins", .panels = PanelBit(4)},
    {.name = "My skins", .panels = PanelBit(5)},
    {.name = "My props", .panels = PanelBit(6)},
    {.name = "Hats", .panels = PanelBit(7)},
    {.name = "Settings", .panels = PanelBit(8)},
    {.name = "ItemsPicker", .panels = kPickerPanels},
    {.name = "UserImagesPanel", .panels = kUserPanels},
    {.name = "PropHandBtn", .panels = kPropPanels},
    {.name = "SizeTweakBtns", .panels = PanelBit(1) | kPropPanels | PanelBit(7), .when = SizeTweakable},
    {.name = "NonePropBtn", .panels = PanelBit(2) | PanelBit(7), .when = Removable},
    {.name = "TweakHatBtns", .panels = PanelBit(7), .when = HatWorn},
    {.name = "PropUvOffsetBtns", .panels = PanelBit(2), .when = PropTextures},
};

}  // namespace

bool Shows(const ViewRule& r, const ViewMode& v, const ViewFacts& f) {
    if (v.recording && !r.recording) return false;
    if (v.browser == Browser::scenes) return r.scenes;
    bool where = false;
    if (v.menu) {
        where = (r.panels & PanelBit(v.panel)) != 0;
    } else {
        const uint8_t bit = v.mode == EditModes::AnimationEdit ? kPosing
                            : v.mode == EditModes::PathsEdit   ? kPaths
                                                               : kLand;
        where = (r.modes & bit) != 0;
        if (v.playing ? r.playing == In::hide : r.playing == In::only) return false;
        if (v.browser == Browser::clips ? r.clips == In::hide : r.clips == In::only) return false;
    }
    return where && (!r.when || r.when(v, f));
}

std::span<const ViewRule> ViewRules() { return kRules; }

const ViewRule* FindViewRule(const char* name) {
    for (const ViewRule& r : kRules)
        if (std::strcmp(r.name, name) == 0) return &r;
    return nullptr;
}

}  // namespace zendra
