/*
 * Holds the editor's controls as one table and works out from the mode value and the scene's facts
 * which of them are visible. A row of kRules can give a control's layout and texts, the modes or
 * menu panels it belongs to, a condition, and functions for its tap and key. View::Apply walks
 * ViewRules and asks Shows about the rows that have a place. Shows and the conditions read nothing
 * but their arguments and the table, so the same mode and facts give the same answer. The action
 * functions work on the scene, the menu and the browser instead.
 */
#include "ui/ViewRules.h"

// Sections: conditions on the facts; actions; the rows (top bar, posing, paths and land, the
// camera, the menu and its panels, dialogs); keys without a control; the rule.

#include <cstring>

#include "appearance/PhrasesStorer.h"
#include "core/Constansts.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/Host.h"
#include "ui/KeyTimingPicker.h"
#include "ui/LookThrough.h"
#include "ui/MenuCtrlr.h"
#include "ui/Panels.h"
#include "ui/ScenesFileCtrlr.h"
#include "ui/View.h"

namespace zendra {

namespace {

using A = engine::Anchor;
using engine::Vec2;

// The conditions share one signature so that a row can name one in .when. They read the facts that
// Gather took once for the whole pass, so all rows are judged by the same state. With one
// character this gives false, and DelCharBtn leaves before the last character can be taken.
bool Several(const ViewMode&, const ViewFacts& f) { return f.characters > 1; }
bool RoomForCharacter(const ViewMode&, const ViewFacts& f) { return f.characters < Constansts::MaxCharsCount; }
// The limit is strict, as in RoomForCharacter: at MaxFrames - 1 key frames AddFrameBtn can still
// add one, and at MaxFrames it leaves.
bool RoomForFrame(const ViewMode&, const ViewFacts& f) { return f.frames < Constansts::MaxFrames; }
// From two key frames one may go; at one the button is hidden, so the clip keeps a frame. Without
// an active character the count is 0, which hides it too.
bool FramesToDelete(const ViewMode&, const ViewFacts& f) { return f.frames > 1; }
// The ghosts start at different lengths: two key frames offer the previous one alone, three offer
// both. With 0 or 1 neither button shows.
bool NextGhost(const ViewMode&, const ViewFacts& f) { return f.frames >= 3; }
bool PrevGhost(const ViewMode&, const ViewFacts& f) { return f.frames >= 2; }
// The flag comes from ButtonsController and is read during a pass, so a change of it appears on
// the screen only after the next View::Refresh.
bool Undo(const ViewMode&, const ViewFacts& f) { return f.undo; }
// This and PosesClosed are opposites of one fact, so the pose tools never show together with the
// clip's name and the joints button.
bool PosesOpen(const ViewMode&, const ViewFacts& f) { return f.posesOpen; }
bool PosesClosed(const ViewMode&, const ViewFacts& f) { return !f.posesOpen; }
// CtrlButtons and CallAnimFilesBtn depend on this. View::Apply also asks Shows about CtrlButtons
// when it decides on the queue's columns, so changing this condition affects the columns as well.
bool QueueOpen(const ViewMode&, const ViewFacts& f) { return f.queueOpen; }
// Serves both ways to lengthen the queue, NewAnimBtn and AddAnimToListBtn. A closed queue hides
// them whatever its length, and at MaxAnimsInList entries they leave although the queue is open.
bool RoomInQueue(const ViewMode&, const ViewFacts& f) { return f.queueOpen && f.queueEntries < Constansts::MaxAnimsInList; }
bool EntriesToRemove(const ViewMode&, const ViewFacts& f) { return f.queueOpen && f.queueEntries > 1; }
// Gather looks for several textures only with the prop codes 1 to 98, so a user prop, coded from
// 101, gets no texture buttons even while it is in the hand.
bool PropTextures(const ViewMode&, const ViewFacts& f) { return f.propInHand && f.propTextures; }
bool Unsaved(const ViewMode&, const ViewFacts& f) { return f.unsaved; }
// It lies in the pose tools' panel.
bool PasteWaiting(const ViewMode&, const ViewFacts& f) { return f.pasteWaiting && f.posesOpen; }
// True once ScreenshotPath is neither empty nor the value a fresh SMState starts with, so ShareBtn
// waits until another path has been set.
bool PictureTaken(const ViewMode&, const ViewFacts& f) { return f.pictureTaken; }
// Gather asks for a hat object that is active, not just present: a character whose Hat is switched
// off counts as bareheaded. This condition controls the height buttons, and SizeTweakable and
// Removable read the same fact on panel 7.
bool HatWorn(const ViewMode&, const ViewFacts& f) { return f.hatWorn; }
// Without a key there is nothing to step to or look through, so CamPrevKeyBtn, CamNextKeyBtn and
// LookThroughBtn wait for the first one.
bool CameraKeys(const ViewMode&, const ViewFacts& f) { return f.cameraKeys > 0; }
// Stricter than CameraKeys: keys may exist while none is selected, and the ease, cut, follow and
// delete buttons act on the selected one.
bool CameraKeySelected(const ViewMode&, const ViewFacts& f) { return f.cameraKeySelected; }
// The size and removal buttons serve what the panel dresses: limbs, a prop or a hat.
bool SizeTweakable(const ViewMode& v, const ViewFacts& f) {
    // On panel 1 a character without limb shapes hides the size buttons even with a prop in the
    // hand. The last branch stands for panels 2 and 6, the others that SizeTweakBtns lists; a
    // further panel added to that row would fall into it and be judged by the prop.
    return v.panel == 1 ? f.limbShapes : v.panel == 7 ? f.hatWorn : f.propInHand;
}
// NonePropBtn uses this on panels 2 and 7. The split has to match the one in TakeOff, which also
// chooses between hat and prop by panel 7; otherwise the button could show for one thing and
// remove another.
bool Removable(const ViewMode& v, const ViewFacts& f) { return v.panel == 7 ? f.hatWorn : f.propInHand; }

// The masks hold one bit per menu panel, nine in all, which is more than eight bits can take. The
// strips ItemsPicker and UserImagesPanel both stand at {0, 150} from the bottom, so kPickerPanels
// and kUserPanels must not share a panel. Panels 0 and 8 are in neither mask and show no strip.
constexpr uint16_t kPickerPanels = PanelBit(1) | PanelBit(2) | PanelBit(3) | PanelBit(4) | PanelBit(7);
constexpr uint16_t kUserPanels = PanelBit(5) | PanelBit(6);
// Panel 2 has the catalogue's props and panel 6 the user's own. Both end up in a hand, so they
// share the hand switch and, through SizeTweakBtns, the size buttons.
constexpr uint16_t kPropPanels = PanelBit(2) | PanelBit(6);

void SaveScene() {
    // The save button exists only once a scene is open; the key may come before.
    if (SM::SceneReady()) SM::SaveSceneAndAnims();
}
// UndoBtn's row names this for Ctrl+Z alone and gives no .action. RedoChange has no row at all:
// kKeys binds it to two keys.
void UndoChange() { EditorDocument::Undo(); }
// The key also works while playing, when the row and its button are hidden: the scene plays on
// through the movie camera or the user's own view.
void ToggleLookThrough() {
    // Sets the opposite of the present state, so a second call returns to the user's own view.
    // Without a LookThrough object nothing happens.
    if (LookThrough* l = LookThrough::Current()) l->Set(!l->On());
}
void RedoChange() { EditorDocument::Redo(); }
void NextEasing() { StepCurrentKeyEasing(1); }
void PrevEasing() { StepCurrentKeyEasing(-1); }
// Hands the host the last picture with a short and a long phrase. Without a host or a path it
// returns at once; without a phrase store the picture still goes out, with both texts empty.
void Share() {
    if (!engine::Host::current || SM::ScreenshotPath.empty()) return;
    PhrasesStorer* p = SM::PhrasesStoreScript;
    engine::Host::current->ShareText(p ? p->GetShortPhrase() : "", p ? p->GetLongPhrase() : "", SM::ScreenshotPath);
}
// Neither this nor DelCharacter tests a limit here. Their rows do so by hiding the button, through
// RoomForCharacter and Several, and a call from elsewhere would not pass through those conditions.
void AddCharacter() { SM::AddCharByUser(); }
void DelCharacter() { SM::DelCharByUser(); }
// The table lives as long as the program, while the menu may not exist yet or any more, so this
// function, NextPanel and PanelHelp fetch the current menu on each call and do nothing without
// one.
void PrevPanel() {
    if (MenuCtrlr* m = MenuCtrlr::Current()) m->SetPrevPanel();
}
void NextPanel() {
    if (MenuCtrlr* m = MenuCtrlr::Current()) m->SetNextPanel();
}
void PanelHelp() {
    if (MenuCtrlr* m = MenuCtrlr::Current()) m->ShowHelp();
}
// Asks the menu controller for PlayOnce and sets no mode itself. The mode's recording flag is
// turned on by ViewAction::Record, which Next accepts only in the paths mode with the menu, the
// browsers and playback off.
void Record() {
    if (Panels::MenuCtrlrScript) Panels::MenuCtrlrScript->PlayOnce();
}
void SceneFwd() {
    if (Panels::ScenesBrowserScript) Panels::ScenesBrowserScript->SceneFwd();
}
void SceneBack() {
    if (Panels::ScenesBrowserScript) Panels::ScenesBrowserScript->SceneBckwd();
}
// The removal button takes off what the panel dresses: the hat on the hats panel, else the prop.
void TakeOff() {
    // NonePropBtn shows on panels 2 and 7, so the else branch serves panel 2. Each branch reports
    // its own kind of change, Outfit or Prop, right after making it.
    if (View::mode.panel == 7) {
        SM::SetupHat(0);
        EditorDocument::Changed(DocChange::Outfit);
    } else {
        SM::SetupProps(0);
        EditorDocument::Changed(DocChange::Prop);
    }
    // Comes last because Gather reads the hat, the hand's prop and the unsaved state as they are
    // at this moment. With the hat off, for example, HatWorn gives false, and the removal, size
    // and height buttons leave in this pass.
    View::Refresh();
}
void ProcessScene() {
    if (Panels::ScenesBrowserScript) Panels::ScenesBrowserScript->ProcessScene();
}

// Neighbouring squares in the rows mostly stand 64 apart, which leaves a gap of 8: 12, then 12 +
// 56 + 8 = 76, then 140. The offsets are written out in the rows, so another value here changes
// the sizes but moves nothing, and above 64 such neighbours would overlap.
constexpr float kBtn = 56.0f;  // UI units: finger-sized
// Stands above kRules, like the two panel constants, because objects in one source file are
// initialised from top to bottom and the rows are built from these.
const Vec2 kSquare(kBtn, kBtn);
// The menu's panels 1 to 8 share one frame.
const Vec2 kPanelAt(0, -20);
// The eight panel rows from Characters to Settings use this size, so a change here resizes them
// together. The strips over them do not follow: ItemsPicker is 754 wide and UserImagesPanel 870,
// each by its own row.
const Vec2 kPanelSize(860, 440);

// One row per control or group; a group's children follow it unless they have a place of their own.
const ViewRule kRules[] = {
    // ---- The top bar ----
    {.name = "CallMenuBtn", .anchor = A::TopLeft, .at = {12, -12}, .size = kSquare, .icon = "menu",
     .tip = "Open or close the menu", .key = "Esc", .modes = kAllModes, .panels = kAllPanels},
    {.name = "EditModeBackwdBtnSprite", .anchor = A::TopLeft, .at = {76, -12}, .size = kSquare, .icon = "land",
     .tip = "Previous edit mode", .key = "Shift+Tab", .modes = kAllModes},
    {.name = "EditModeFwdBtnSprite", .anchor = A::TopLeft, .at = {140, -12}, .size = kSquare, .icon = "path",
     .tip = "Next edit mode", .key = "Tab", .modes = kAllModes},
    {.name = "DelCharBtn", .anchor = A::TopLeft, .at = {216, -12}, .size = kSquare, .icon = "del_char",
     .tip = "Remove the last character", .action = DelCharacter, .modes = kPosing | kPaths, .when = Several},
    {.name = "AddCharBtn", .anchor = A::TopLeft, .at = {280, -12}, .size = kSquare, .icon = "add_char",
     .tip = "Add a character", .action = AddCharacter, .modes = kPosing | kPaths, .when = RoomForCharacter},
    {.name = "SaveSceneBtn", .anchor = A::TopRight, .at = {-12, -12}, .size = kSquare, .icon = "save",
     .tip = "Save the scene and its clips", .key = "Ctrl+S", .keyAction = SaveScene, .action = SaveScene,
     .modes = kAllModes, .playing = In::keep, .clips = In::keep, .when = Unsaved},
    // Under the menu's background a tap would close the menu, so these leave with it.
    {.name = "ScreenShutBtn", .anchor = A::TopRight, .at = {-76, -12}, .size = kSquare, .icon = "camera",
     .tip = "Save a picture of the scene", .key = "F12", .modes = kAllModes, .playing = In::keep,
     .clips = In::keep},
    {.name = "ShareBtn", .anchor = A::TopRight, .at = {-140, -12}, .size = kSquare, .icon = "share",
     .tip = "Share the last picture", .action = Share, .modes = kAllModes, .playing = In::keep, .clips = In::keep,
     .when = PictureTaken},
    {.name = "PlayBtn", .anchor = A::Bottom, .at = {268, 12}, .size = kSquare, .icon = "play", .tip = "Play / pause",
     .key = "Space", .modes = kPosing | kPaths, .playing = In::keep},
    // ---- Posing: the timeline bar, the frames strip, the pose tools ----
    {.name = "SingleAnimPanel", .kind = RowKind::group, .modes = kPosing},
    {.name = "PrevFrameBtn", .in = "SingleAnimPanel", .anchor = A::Bottom, .at = {-256, 12}, .size = kSquare,
     .icon = "prev_frame", .tip = "Previous key frame", .key = "Left", .keyRepeats = true},
    {.name = "FrameNumLbl", .in = "SingleAnimPanel", .kind = RowKind::label, .anchor = A::Bottom, .at = {-192, 12},
     .size = kSquare},
    {.name = "NextFrameBtn", .in = "SingleAnimPanel", .anchor = A::Bottom, .at = {-128, 12}, .size = kSquare,
     .icon = "next_frame", .tip = "Next key frame", .key = "Right", .keyRepeats = true},
    {.name = "AddFrameBtn", .in = "SingleAnimPanel", .anchor = A::Bottom, .at = {-64, 12}, .size = kSquare,
     .icon = "add_frame", .tip = "Add a key frame after this one", .key = "Insert", .modes = kPosing,
     .when = RoomForFrame},
    {.name = "DelFrameBtn", .in = "SingleAnimPanel", .anchor = A::Bottom, .at = {0, 12}, .size = kSquare,
     .icon = "delete_frame", .tip = "Delete this key frame", .key = "Delete", .modes = kPosing,
     .when = FramesToDelete},
    {.name = "UndoBtn", .in = "SingleAnimPanel", .anchor = A::Bottom, .at = {64, 12}, .size = kSquare,
     .icon = "undo", .tip = "Undo the last pose change", .key = "Ctrl+Z", .keyAction = UndoChange,
     .modes = kPosing, .when = Undo},
    {.name = "GhostPrevBtn", .in = "SingleAnimPanel", .anchor = A::Bottom, .at = {128, 12}, .size = kSquare,
     .icon = "ghost", .tip = "Show the previous key frame as a ghost", .key = "G", .modes = kPosing,
     .when = PrevGhost},
    {.name = "GhostNextBtn", .in = "SingleAnimPanel", .anchor = A::Bottom, .at = {192, 12}, .size = kSquare,
     .icon = "ghost", .tip = "Show the next key frame as a ghost", .key = "H", .modes = kPosing,
     .when = NextGhost},
    {.name = "FramesStrip", .in = "SingleAnimPanel", .kind = RowKind::group, .anchor = A::Bottom, .at = {0, 90},
     .size = {584, 40}},
    {.name = "FrameDisplay", .in = "SingleAnimPanel", .kind = RowKind::label, .anchor = A::BottomLeft,
     .at = {100, 30}, .size = {60, 40}, .owner = "the fold button: shown while the strip is folded"},
    {.name = "FrameHiderBtn", .in = "SingleAnimPanel", .anchor = A::BottomLeft, .at = {12, 90}, .size = {40, 40},
     .icon = "arrow_down", .tip = "Fold the frames strip away"},
    {.name = "AnimNameDispl", .in = "SingleAnimPanel", .kind = RowKind::label, .anchor = A::BottomLeft,
     .at = {12, 140}, .size = {220, 30}, .modes = kPosing, .when = PosesClosed},
    {.name = "ShowPosesMenuBtn", .in = "SingleAnimPanel", .anchor = A::Right, .at = {-12, 0}, .size = kSquare,
     .icon = "poses", .tip = "Pose tools"},
    {.name = "JointsDisplBtn", .in = "SingleAnimPanel", .anchor = A::Right, .at = {-12, -64}, .size = kSquare,
     .icon = "joints", .tip = "Show the joints", .modes = kPosing, .when = PosesClosed},
    {.name = "PosesMenu", .in = "SingleAnimPanel", .kind = RowKind::group, .modes = kPosing, .when = PosesOpen},
    {.name = "CopyPoseBtn", .in = "PosesMenu", .anchor = A::Right, .at = {-76, 64}, .size = kSquare, .icon = "copy",
     .tip = "Copy the pose"},
    {.name = "PasteBtn", .in = "PosesMenu", .anchor = A::Right, .at = {-76, 0}, .size = kSquare, .icon = "paste",
     .tip = "Paste the copied pose", .modes = kPosing, .when = PasteWaiting},
    {.name = "MirrorBonesBtn", .in = "PosesMenu", .anchor = A::Right, .at = {-76, -64}, .size = kSquare,
     .icon = "mirror", .tip = "Mirror the pose"},
    {.name = "ZeroPoseBtn", .in = "PosesMenu", .anchor = A::Right, .at = {-12, 64}, .size = kSquare,
     .icon = "zero_pose", .tip = "Back to the rest pose"},
    {.name = "FaceSetBtn", .in = "PosesMenu", .anchor = A::Right, .at = {-12, -64}, .size = kSquare, .icon = "face",
     .tip = "Face", .owner = "nobody: it sets nothing yet, so it stays hidden"},
    {.name = "PoseDrivers", .kind = RowKind::group, .modes = kPosing},
    {.name = "TrsBtnScript", .in = "PoseDrivers", .anchor = A::Right, .at = {-156, 150}, .size = {72, 72},
     .caption = "move", .tip = "Drag to move the picked handle", .owner = "the posing controls: shown with a picked handle"},
    {.name = "TwistCtrlr", .in = "PoseDrivers", .anchor = A::Right, .at = {-156, 40}, .size = {64, 64},
     .caption = "twist", .tip = "Drag to twist the picked bone", .owner = "the posing controls: shown with a picked bone"},
    // The easing picker of a key, opened from the frames strip (and a second one from the camera
    // row). One maker builds both, from the easing catalogue: its buttons are the picker's.
    {.name = "EasePicker", .in = "SingleAnimPanel", .kind = RowKind::group, .owner = "the frames strip: opened on a key"},
    // While the scene plays: the in-between count, which sets the speed.
    {.name = "InbetweensCtrlr", .kind = RowKind::group, .modes = kPosing, .playing = In::only},
    {.name = "CurrAnimInbetwLbl", .in = "InbetweensCtrlr", .kind = RowKind::label, .anchor = A::Bottom,
     .at = {10, 90}, .size = {40, 40}},
    {.name = "SpeedDownBtn", .in = "InbetweensCtrlr", .anchor = A::Bottom, .at = {60, 92}, .size = {40, 36},
     .caption = "-", .tip = "Fewer steps (faster)"},
    {.name = "SpeedUpBtn", .in = "InbetweensCtrlr", .anchor = A::Bottom, .at = {104, 92}, .size = {40, 36},
     .caption = "+", .tip = "More steps between key frames (slower)"},
    // ---- Paths: the queue panel, the clip files, the record button, the time ruler ----
    {.name = "PathsModeBtns", .kind = RowKind::group, .anchor = A::TopRight, .at = {0, -70}, .size = {120, 240},
     .modes = kPaths},
    {.name = "RecordBtn", .in = "PathsModeBtns", .anchor = A::TopRight, .at = {-36, -110}, .size = kSquare,
     .icon = "record", .tip = "Record the movie", .key = "Ctrl+R", .action = Record},
    {.name = "RecordFormatBtn", .in = "PathsModeBtns", .anchor = A::TopRight, .at = {-19, -172}, .size = {90, 32},
     .caption = "AVI", .tip = "Record as AVI, MP4, PNG frames or PNG frames on a transparent background",
     .key = "Ctrl+Shift+R"},
    {.name = "TimeRuler", .kind = RowKind::group, .modes = kPaths},
    {.name = "TimeRulerBar", .in = "TimeRuler", .anchor = A::TopLeft, .at = {0, -20}, .size = {560, 22}, .tip = "Drag to see the scene at a movie frame"},
    {.name = "TimeRulerFrameInput", .in = "TimeRuler", .anchor = A::TopLeft, .at = {0, -70}, .size = {90, 32}, .tip = "Type a movie frame (Enter shows it)"},
    // The movie camera's row under the time ruler's bar; its key marks are made one per key.
    {.name = "CameraRow", .in = "TimeRuler", .kind = RowKind::group, .anchor = A::TopLeft, .at = {0, -46},
     .size = {560, 94}, .modes = kPaths},
    {.name = "CameraRowBar", .in = "CameraRow", .anchor = A::TopLeft, .size = {560, 20},
     .tip = "Camera keys; drag along the row to see a movie frame through the movie camera", .modes = kPaths},
    {.name = "CameraKeyInfo", .in = "CameraRow", .kind = RowKind::label, .anchor = A::TopLeft, .at = {-164, 0},
     .size = {156, 20}},
    // Beside the frame field, not left of the ruler, where a narrow window's left joystick lies.
    {.name = "CameraKeyBtn", .in = "CameraRow", .anchor = A::TopLeft, .at = {400, -24}, .size = {104, 32},
     .caption = "camera key", .tip = "Camera key at this movie frame from the view", .key = "K", .modes = kPaths},
    {.name = "CamPrevKeyBtn", .in = "CameraRow", .anchor = A::TopLeft, .at = {-10, -62}, .size = {34, 32},
     .caption = "<", .tip = "Previous camera key", .key = "[", .keyRepeats = true, .modes = kPaths, .when = CameraKeys},
    {.name = "CamNextKeyBtn", .in = "CameraRow", .anchor = A::TopLeft, .at = {30, -62}, .size = {34, 32},
     .caption = ">", .tip = "Next camera key", .key = "]", .keyRepeats = true, .modes = kPaths, .when = CameraKeys},
    {.name = "CamEaseBtn", .in = "CameraRow", .anchor = A::TopLeft, .at = {70, -62}, .size = {150, 32},
     .caption = "ease", .tip = "Easing from the selected camera key to the next", .modes = kPaths,
     .when = CameraKeySelected},
    {.name = "CamCutBtn", .in = "CameraRow", .anchor = A::TopLeft, .at = {226, -62}, .size = {50, 32},
     .caption = "cut", .tip = "The selected camera key is a cut: no motion into it", .modes = kPaths,
     .when = CameraKeySelected},
    {.name = "CamFollowBtn", .in = "CameraRow", .anchor = A::TopLeft, .at = {282, -62}, .size = {86, 32},
     .caption = "follow", .tip = "The selected camera key keeps a character in view: none, 1, 2, ...",
     .modes = kPaths, .when = CameraKeySelected},
    {.name = "CamDelKeyBtn", .in = "CameraRow", .anchor = A::TopLeft, .at = {374, -62}, .size = {64, 32},
     .caption = "delete", .tip = "Delete the selected camera key", .modes = kPaths, .when = CameraKeySelected},
    {.name = "CamEasePicker", .in = "CameraRow", .kind = RowKind::group, .owner = "the camera row: opened on a key"},
    {.name = "LookThroughBtn", .in = "CameraRow", .anchor = A::TopLeft, .at = {444, -62}, .size = {112, 32},
     .caption = "look through", .tip = "Look through the movie camera (again: your own view)", .key = "L",
     .keyAction = ToggleLookThrough, .modes = kPaths, .when = CameraKeys},
    {.name = "ShowAnimsBtn", .anchor = A::BottomLeft, .at = {570, 40}, .size = {36, 36}, .icon = "arrow_left",
     .tip = "Show or hide the queue", .modes = kPaths},
    // The entries' count buttons and name field give way to the clip files browser, which lies over them.
    // Two low rows beside the entries: a taller block reaches the characters' feet on a narrow window.
    {.name = "CtrlButtons", .kind = RowKind::group, .modes = kPaths, .when = QueueOpen},
    {.name = "CyclesDownBtn", .in = "CtrlButtons", .anchor = A::BottomLeft, .at = {350, 0}, .size = {56, 36},
     .caption = "x -", .tip = "One repeat fewer"},
    {.name = "CyclesUpBtn", .in = "CtrlButtons", .anchor = A::BottomLeft, .at = {410, 0}, .size = {56, 36},
     .caption = "x +", .tip = "One repeat more"},
    {.name = "InbetwDownBtn", .in = "CtrlButtons", .anchor = A::BottomLeft, .at = {470, 0}, .size = {72, 36},
     .caption = "steps -", .tip = "Fewer in-between steps"},
    {.name = "InbetwUpBtn", .in = "CtrlButtons", .anchor = A::BottomLeft, .at = {546, 0}, .size = {72, 36},
     .caption = "steps +", .tip = "More in-between steps"},
    {.name = "AnimNameInput2", .in = "CtrlButtons", .anchor = A::BottomLeft, .at = {410, 40}, .size = {156, 36},
     .tip = "The current clip's name (Enter renames it)"},
    {.name = "AnimNameInput", .anchor = A::BottomLeft, .size = {150, 36},
     .tip = "The current clip's name (Enter renames it)", .owner = "the queue: laid over the current entry"},
    {.name = "CallAnimFilesBtn", .anchor = A::BottomLeft, .at = {350, 40}, .size = kSquare,
     .tip = "Open or close the clip files", .modes = kPaths, .clips = In::keep, .when = QueueOpen},
    {.name = "NewDelAnimBtns", .kind = RowKind::group, .anchor = A::BottomLeft, .size = {340, 36}, .modes = kPaths,
     .clips = In::keep},
    {.name = "NewAnimBtn", .in = "NewDelAnimBtns", .anchor = A::BottomLeft, .size = {160, 36},
     .caption = "+ new clip", .tip = "Append a new two-frame clip", .modes = kPaths, .when = RoomInQueue},
    {.name = "DelLastAnimBtn", .in = "NewDelAnimBtns", .anchor = A::BottomLeft, .at = {170, 0}, .size = {160, 36},
     .caption = "- remove last", .tip = "Remove the last clip from the queue", .modes = kPaths,
     .clips = In::keep, .when = EntriesToRemove},
    // The clip files lie right of the entries' names and of the replace button beside the current one.
    // Close beside them: a narrow window has the characters just right of them.
    {.name = "AnimFilesPanel", .kind = RowKind::group, .anchor = A::Left, .at = {256, 20}, .size = {170, 522}, .modes = kPaths,
     .clips = In::only},
    {.name = "SampleDownloadBtn", .in = "AnimFilesPanel", .anchor = A::Bottom, .at = {0, 10}, .size = {150, 40},
     .caption = "get sample", .tip = "Download the sample clip"},
    {.name = "BrowserQueueBtns", .kind = RowKind::group, .modes = kPaths, .clips = In::only},
    {.name = "AddAnimToListBtn", .in = "BrowserQueueBtns", .anchor = A::BottomLeft, .size = {72, 44}, .caption = "add",
     .tip = "Append the picked clip to the queue",
     .modes = kPaths, .clips = In::only, .when = RoomInQueue},
    {.name = "ReplaceAnimBtn", .in = "BrowserQueueBtns", .anchor = A::BottomLeft, .at = {152, 0}, .size = {72, 44},
     .caption = "replace", .tip = "Play the picked clip in this entry", .owner = "the queue: beside the current entry"},
    // ---- The camera: paths and land ----
    {.name = "NavigatPanel", .kind = RowKind::group, .modes = kPaths | kLand, .playing = In::keep},
    {.name = "JoystickL", .in = "NavigatPanel", .anchor = A::BottomLeft, .at = {30, 30}, .size = {120, 120},
     .tip = "Drag to turn the camera, up or down to raise or lower it"},
    {.name = "JoystickR", .in = "NavigatPanel", .anchor = A::BottomRight, .at = {-30, 30}, .size = {120, 120},
     .tip = "Drag to move the camera"},
    {.name = "ToggleCamPosMode", .in = "NavigatPanel", .anchor = A::BottomRight, .at = {-170, 96}, .size = kSquare,
     .tip = "Joystick moves up-down or forward-back"},
    {.name = "RtModeBtn", .in = "NavigatPanel", .anchor = A::BottomRight, .at = {-170, 162}, .size = kSquare,
     .icon = "loop", .tip = "Camera mode: turn"},
    {.name = "TrModeBtn", .in = "NavigatPanel", .anchor = A::BottomRight, .at = {-236, 162}, .size = kSquare,
     .icon = "arrow_right", .tip = "Camera mode: move"},
    {.name = "TargetCamBtn", .anchor = A::BottomRight, .at = {-156, 30}, .size = kSquare, .icon = "camera",
     .tip = "Turn the camera about the active character", .modes = kPosing | kPaths, .script = "CharTargetBtn"},
    // In the top bar: on a narrow window the bottom row has no room left beside the player.
    {.name = "ToggleFrontCam", .anchor = A::TopRight, .at = {-204, -12}, .size = kSquare,
     .tip = "Front view on or off", .modes = kAllModes, .playing = In::keep, .clips = In::keep},
    // ---- Land ----
    {.name = "LandBuildPanel", .kind = RowKind::group, .modes = kLand},
    {.name = "AddBrickBtn", .in = "LandBuildPanel", .anchor = A::Right, .at = {-24, 80}, .size = {64, 64},
     .icon = "brick_add", .tip = "Add a brick where the cross aims"},
    {.name = "DelBrickBtn", .in = "LandBuildPanel", .anchor = A::Right, .at = {-24, 0}, .size = {64, 64},
     .icon = "brick_delete", .tip = "Remove the brick the cross aims at"},
    {.name = "PaletteBtn", .in = "LandBuildPanel", .anchor = A::Right, .at = {-24, -80}, .size = {64, 64},
     .icon = "palette", .tip = "Choose the brick to add"},
    {.name = "Palette", .in = "LandBuildPanel", .tip = "Tap a brick to add it from now on",
     .owner = "the palette button"},
    {.name = "GetChMapBtn", .in = "LandBuildPanel", .anchor = A::Right, .at = {-24, -160}, .size = kSquare, .tip = "Open a picture for the bricks"},
    {.name = "LandFileInput", .in = "LandBuildPanel", .anchor = A::Top, .at = {0, -100}, .size = {260, 44}, .tip = "The land's name"},
    {.name = "LandBackwdBtn", .in = "LandBuildPanel", .anchor = A::Top, .at = {-162, -100}, .size = {48, 44},
     .icon = "arrow_left", .tip = "Previous land", .owner = "the land browser: shown with several lands"},
    {.name = "LandFwdBtn", .in = "LandBuildPanel", .anchor = A::Top, .at = {162, -100}, .size = {48, 44},
     .icon = "arrow_right", .tip = "Next land", .owner = "the land browser: shown with several lands"},
    // ---- The menu ----
    {.name = "BG", .kind = RowKind::group, .panels = kAllPanels, .scenes = true},
    {.name = "TitleLebel", .in = "BG", .kind = RowKind::label, .anchor = A::Top, .at = {0, -80}, .size = {500, 44}},
    {.name = "MenuCtrlrBtn", .kind = RowKind::group, .panels = kAllPanels},
    {.name = "MenuPrevBtn", .in = "MenuCtrlrBtn", .anchor = A::Left, .at = {12, 0}, .size = kSquare,
     .icon = "arrow_left", .tip = "Previous panel", .action = PrevPanel},
    {.name = "MenuNextBtn", .in = "MenuCtrlrBtn", .anchor = A::Right, .at = {-12, 0}, .size = kSquare,
     .icon = "arrow_right", .tip = "Next panel", .action = NextPanel},
    {.name = "HelpBtn", .in = "MenuCtrlrBtn", .anchor = A::TopRight, .at = {-12, -80}, .size = kSquare,
     .icon = "help", .tip = "Help on this panel", .action = PanelHelp},
    // Panel 0: the scenes browser, and the scene-wide file actions.
    {.name = "ScenesBrowser", .kind = RowKind::group, .panels = PanelBit(0), .scenes = true},
    {.name = "SceneFileInput", .in = "ScenesBrowser", .anchor = A::Center, .at = {0, 40}, .size = {240, 40},
     .tip = "The scene's name: type a new one for a new scene"},
    {.name = "NumLbl", .in = "ScenesBrowser", .kind = RowKind::label, .anchor = A::Center, .at = {0, 90},
     .size = {100, 40}, .owner = "the browser: blank without scenes"},
    {.name = "SceneFwdBtn", .in = "ScenesBrowser", .anchor = A::Center, .at = {170, 40}, .size = {100, 40},
     .caption = ">", .tip = "Next scene", .action = SceneFwd, .owner = "the browser: shown with several scenes"},
    {.name = "SceneBackwdBtn", .in = "ScenesBrowser", .anchor = A::Center, .at = {-170, 40}, .size = {100, 40},
     .caption = "<", .tip = "Previous scene", .action = SceneBack, .owner = "the browser: shown with several scenes"},
    {.name = "ProcessSceneBtn", .in = "ScenesBrowser", .anchor = A::Center, .at = {0, -20}, .size = {320, 44},
     .tip = "Open the scene named above, or make it", .action = ProcessScene,
     .owner = "the browser: shown for a name to open or make"},
    {.name = "ProcessBtnLbl", .in = "ProcessSceneBtn", .kind = RowKind::label, .anchor = A::Center,
     .size = {100, 40}},
    {.name = "SceneFileActions", .in = "ScenesBrowser", .kind = RowKind::group,
     .owner = "the menu's scenes panel: not with the start-up browser alone"},
    {.name = "ExportGltfBtn", .in = "SceneFileActions", .anchor = A::Center, .at = {-110, -80}, .size = {220, 44},
     .caption = "export glTF", .tip = "Export the scene with its animation as glTF (.glb) into ZendraShots",
     .key = "Ctrl+E"},
    {.name = "SoundLbl", .in = "SceneFileActions", .kind = RowKind::label, .anchor = A::Center, .at = {-130, -140},
     .size = {180, 40}},
    {.name = "SetSoundBtn", .in = "SceneFileActions", .anchor = A::Center, .at = {50, -140}, .size = {110, 44},
     .caption = "set sound", .tip = "Choose the scene's sound (WAV, FLAC, OGG or MP3); movies and playback carry it",
     .key = "Ctrl+Shift+O"},
    {.name = "DelSoundBtn", .in = "SceneFileActions", .anchor = A::Center, .at = {170, -140}, .size = {110, 44},
     .caption = "remove", .tip = "Remove the scene's sound (the scene's files stay)", .key = "Ctrl+Shift+Backspace",
     .owner = "the sound controls: shown while the scene has a sound"},
    // Panels 1 to 8 and what lies over them.
    {.name = "Characters", .kind = RowKind::group, .anchor = A::Center, .at = kPanelAt, .size = kPanelSize, .panels = PanelBit(1)},
    {.name = "Props", .kind = RowKind::group, .anchor = A::Center, .at = kPanelAt, .size = kPanelSize, .panels = PanelBit(2)},
    {.name = "Objects", .kind = RowKind::group, .anchor = A::Center, .at = kPanelAt, .size = kPanelSize, .panels = PanelBit(3)},
    {.name = "Skins", .kind = RowKind::group, .anchor = A::Center, .at = kPanelAt, .size = kPanelSize, .panels = PanelBit(4)},
    {.name = "My skins", .kind = RowKind::group, .anchor = A::Center, .at = kPanelAt, .size = kPanelSize, .panels = PanelBit(5)},
    {.name = "My props", .kind = RowKind::group, .anchor = A::Center, .at = kPanelAt, .size = kPanelSize, .panels = PanelBit(6)},
    {.name = "Hats", .kind = RowKind::group, .anchor = A::Center, .at = kPanelAt, .size = kPanelSize, .panels = PanelBit(7)},
    {.name = "Settings", .kind = RowKind::group, .anchor = A::Center, .at = kPanelAt, .size = kPanelSize, .panels = PanelBit(8)},
    // The strips over the panels: six cells of 104 and their arrows; three pictures of 240 and their buttons.
    {.name = "ItemsPicker", .kind = RowKind::group, .anchor = A::Bottom, .at = {0, 150}, .size = {754, 120},
     .panels = kPickerPanels},
    // The strip's arrows stand just outside its view of six cells of 104.
    {.name = "ItemsPrevBtn", .in = "ItemsPicker", .anchor = A::Center, .at = {-344, 0}, .size = {52, 52},
     .icon = "arrow_left", .tip = "Earlier items"},
    {.name = "ItemsNextBtn", .in = "ItemsPicker", .anchor = A::Center, .at = {344, 0}, .size = {52, 52},
     .icon = "arrow_right", .tip = "Later items"},
    {.name = "UserImagesPanel", .kind = RowKind::group, .anchor = A::Bottom, .at = {0, 150}, .size = {870, 150},
     .panels = kUserPanels},
    {.name = "AddUsetSkinBtn", .in = "UserImagesPanel", .anchor = A::Right, .at = {-70, 32}, .size = {56, 52},
     .icon = "plus", .tip = "Add a picture of your own"},
    {.name = "DelUserSkinBtn", .in = "UserImagesPanel", .anchor = A::Right, .at = {-70, -32}, .size = {56, 52},
     .icon = "minus", .tip = "Delete the picked picture",
     .owner = "the pictures grid: shown with a picked picture"},
    {.name = "GetImageBtn", .in = "BG", .anchor = A::Bottom, .at = {420, 280}, .size = kSquare, .tip = "Open a picture file", .owner = "the pictures grid"},
    {.name = "ImagePathInput", .anchor = A::Center, .size = {560, 44}, .tip = "The picture file's path (Enter opens it)", .owner = "the open button"},
    // In the window's edge: on a narrow window the pictures panel reaches the menu's margin.
    {.name = "PropHandBtn", .anchor = A::Right, .at = {-12, -140}, .size = kSquare, .icon = "hand_switch",
     .tip = "Right or left hand", .panels = kPropPanels},
    {.name = "SizeTweakBtns", .kind = RowKind::group, .panels = PanelBit(1) | kPropPanels | PanelBit(7),
     .when = SizeTweakable},
    {.name = "ScaleUpBtn", .in = "SizeTweakBtns", .anchor = A::Right, .at = {-84, 60}, .size = kSquare,
     .icon = "scale_up", .tip = "Bigger"},
    {.name = "ScaleDownBtn", .in = "SizeTweakBtns", .anchor = A::Right, .at = {-84, -4}, .size = kSquare,
     .icon = "scale_down", .tip = "Smaller"},
    {.name = "NonePropBtn", .anchor = A::Right, .at = {-84, -70}, .size = {kBtn, 40}, .caption = "none",
     .tip = "Take it off", .action = TakeOff, .panels = PanelBit(2) | PanelBit(7), .when = Removable},
    {.name = "TweakHatBtns", .kind = RowKind::group, .panels = PanelBit(7), .when = HatWorn},
    {.name = "HatUpBtn", .in = "TweakHatBtns", .anchor = A::Right, .at = {-150, 60}, .size = kSquare,
     .icon = "hat_up", .tip = "Hat higher"},
    {.name = "HatDownBtn", .in = "TweakHatBtns", .anchor = A::Right, .at = {-150, -4}, .size = kSquare,
     .icon = "hat_down", .tip = "Hat lower"},
    {.name = "PropUvOffsetBtns", .kind = RowKind::group, .panels = PanelBit(2), .when = PropTextures},
    {.name = "PropUvUpBtn", .in = "PropUvOffsetBtns", .anchor = A::Right, .at = {-150, 140}, .size = kSquare,
     .icon = "texture", .tip = "Next texture of the prop"},
    {.name = "PropUvDownBtn", .in = "PropUvOffsetBtns", .anchor = A::Right, .at = {-150, 76}, .size = kSquare,
     .icon = "texture", .tip = "Previous texture"},
    {.name = "RenderScreenColorBtn", .in = "Objects", .anchor = A::BottomLeft, .at = {8, 20}, .size = {40, 40},
     .icon = "colour", .tip = "Colour of the free prop",  // a swatch without a picture would draw nothing: the
                                                         // palette icon, tinted with the colour it offers
 .owner = "the items picker: shown with an object that takes a colour"},
    // Panel 8: settings and the scene's look.
    {.name = "ShaderCheckbox", .in = "Settings", .anchor = A::TopLeft, .at = {40, -30}, .size = {320, 36},
     .caption = "ghosts drawn with light", .tip = "Ghost look"},
    {.name = "CullOffMtlCheckbox", .in = "Settings", .anchor = A::TopLeft, .at = {40, -80}, .size = {320, 36},
     .caption = "land: draw both sides", .tip = "Land culling (saved)"},
    {.name = "ToggleFlatShader", .in = "Settings", .anchor = A::TopLeft, .at = {40, -140}, .size = kSquare,
     .icon = "flat", .tip = "Flat shading on or off",
     .owner = "nobody: no model carries the tag it switches, so it stays hidden"},
    {.name = "ToggleSnapToFloorBtn", .in = "Settings", .anchor = A::TopLeft, .at = {104, -140}, .size = kSquare,
     .icon = "snap", .tip = "Snap handles to the floor on or off"},
    {.name = "LightToggleBtn", .in = "Settings", .anchor = A::TopLeft, .at = {168, -140}, .size = kSquare,
     .icon = "light", .tip = "Day or night"},
    {.name = "PlayPauseParticles", .in = "Settings", .anchor = A::TopLeft, .at = {232, -140}, .size = kSquare,
     .icon = "particles", .tip = "Snow on or off"},
    {.name = "LookCaption", .in = "Settings", .kind = RowKind::label, .anchor = A::TopLeft, .at = {296, -150},
     .size = {300, 36}, .caption = "snap, light, snow"},
    // ---- Dialogs ----
    {.name = "UnsavedChangesDialog", .kind = RowKind::group, .owner = "shown when unsaved work would be lost"},
    {.name = "SaveChangesBtn", .in = "UnsavedChangesDialog", .anchor = A::Bottom, .at = {-180, 24},
     .size = {150, 48}, .caption = "Save", .tip = "Save the work, then go on"},
    {.name = "DiscardChangesBtn", .in = "UnsavedChangesDialog", .anchor = A::Bottom, .at = {0, 24},
     .size = {150, 48}, .caption = "Discard", .tip = "Go on without saving"},
    {.name = "CancelChangesBtn", .in = "UnsavedChangesDialog", .anchor = A::Bottom, .at = {180, 24},
     .size = {150, 48}, .caption = "Cancel", .tip = "Stay, with nothing lost"},
};

// Key commands that belong to no row of the table above. An entry gives the key, a text and, in
// the first four, the function to call. RedoChange is listed twice so that both keys reach it. The
// last four entries name no function, so code that goes through KeyCommands cannot expect one in
// each entry.
const KeyCommand kKeys[] = {
    {"Ctrl+Shift+Z", "Redo", RedoChange},
    {"Ctrl+Y", "Redo (Ctrl+Y)", RedoChange},
    {"E", "Next easing of the key", NextEasing},
    {"Shift+E", "Previous easing of the key", PrevEasing},
    {"F", "Frame the active character (again: all)"},
    {"Home", "The start view"},
    {"Ctrl+Q", "Quit"},
    {"F1", "Keyboard shortcuts"},
};

}  // namespace

// Tells whether a row decides its own visibility; one of the three is enough. View::Apply sets the
// rows that pass this test and skips the rest. A row with a .when therefore needs a place even if
// it repeats its group's: AddFrameBtn names kPosing again, or the pass would not apply its frame
// limit. A row with an .owner must have no place, since the pass would overrule the owner.
bool Placed(const ViewRule& r) { return r.modes || r.panels || r.scenes; }

// Answers for one row without touching a control. The tests run in order of strength: first the
// group's answer for a row without a place, then recording, the scenes browser, the menu, and last
// the editing mode with playback and the clip files. An earlier test can settle the matter, so
// their order is part of the rules: with the scenes browser open PlayBtn gets false whatever the
// editing mode.
bool Shows(const ViewRule& r, const ViewMode& v, const ViewFacts& f) {
    if (!Placed(r)) {
        // False here means that the rules do not show the row, not that it is hidden: SceneFwdBtn
        // has an owner, which may have it on the screen. The answer passes down as well, so
        // ProcessBtnLbl, which lies in the owned ProcessSceneBtn, also gets false.
        if (r.owner || !r.in) return false;
        const ViewRule* group = FindViewRule(r.in);
        // Climbs from group to group until a row with a place, an owner or no group ends it.
        // CopyPoseBtn asks PosesMenu, which has a place and answers by the posing mode and
        // PosesOpen. A group name that is not in the table gives false. The .in links must not
        // form a circle, or the calls would not end.
        return group && Shows(*group, v, f) && (!r.when || r.when(v, f));
    }
    // From here on the group is not asked, which is why PasteWaiting tests posesOpen itself.
    // In::keep does not help while the movie records: the row needs the recording flag.
    if (v.recording && !r.recording) return false;
    // The scenes browser overrides the menu and the editing mode, and .when is not asked. Two rows
    // set .scenes, BG and ScenesBrowser; the controls inside them follow their group or their
    // owner.
    if (v.browser == Browser::scenes) return r.scenes;
    bool where = false;
    // With the menu open the panel alone decides the place; .modes, .playing and .clips are not
    // looked at. A button that stays up both in the editor and over the menu needs both masks, as
    // CallMenuBtn has.
    if (v.menu) {
        where = (r.panels & PanelBit(v.panel)) != 0;
    } else {
        // A mode other than posing and paths counts as land, so a new editing mode would show the
        // land controls until it gets a bit and a branch here.
        const uint8_t bit = v.mode == EditModes::AnimationEdit ? kPosing
                            : v.mode == EditModes::PathsEdit   ? kPaths
                                                               : kLand;
        where = (r.modes & bit) != 0;
        // In::hide and In::only are opposites, and In::keep passes both ways. InbetweensCtrlr has
        // In::only, so it is turned away while nothing plays and let through during playback.
        // PlayBtn has In::keep and passes in both cases, so the same button can pause.
        if (v.playing ? r.playing == In::hide : r.playing == In::only) return false;
        // The clip files browser works the same way, and a row must pass both tests. While it is
        // open, DelLastAnimBtn (In::keep) and AnimFilesPanel (In::only) pass; once it closes,
        // AnimFilesPanel is turned away.
        if (v.browser == Browser::clips ? r.clips == In::hide : r.clips == In::only) return false;
    }
    // The condition is called only when the place fits. Take the paths mode with the clip files
    // open and three entries in an open queue: DelLastAnimBtn has the paths bit, passes with
    // In::keep, and EntriesToRemove finds 3 > 1, so it shows. With one entry left the place still
    // fits but the condition gives false.
    return where && (!r.when || r.when(v, f));
}

// A view of the static table in its written order, valid as long as the program runs. View::Apply
// walks it in that order, and in the table a group stands before the rows that name it in .in.
std::span<const ViewRule> ViewRules() { return kRules; }

// Compares the text from the top, so of two rows with one name the first would win. The names work
// as identifiers: .in refers to them, and View::Apply looks up CtrlButtons and BrowserQueueBtns to
// decide on the queue's columns. If a row is renamed and such a place is forgotten, the compiler
// says nothing and the lookup gives null.
const ViewRule* FindViewRule(const char* name) {
    for (const ViewRule& r : kRules)
        if (std::strcmp(r.name, name) == 0) return &r;
    // Shows and View::Apply both take null as a row that is not shown.
    return nullptr;
}

std::span<const KeyCommand> KeyCommands() { return kKeys; }

}  // namespace zendra
