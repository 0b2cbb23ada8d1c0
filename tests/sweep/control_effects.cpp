#include "control_effects.h"

#include <cstdio>
#include <cstring>

namespace zendra::sweep {

namespace {

using L = std::string;

bool Menu(const SweepState& s) { return s.view.menu; }
bool Playing(const SweepState& s) { return s.view.playing; }
bool Clips(const SweepState& s) { return s.view.browser == Browser::clips; }

const char* Neighbour(EditModes m, bool fwd) {
    switch (m) {
        case EditModes::AnimationEdit: return fwd ? "paths" : "land";
        case EditModes::PathsEdit: return fwd ? "land" : "posing";
        default: return fwd ? "posing" : "paths";
    }
}

// The sweep's window is 1280 x 720; the characters stand in this box in every view it takes
// (the editing modes, and the dressing panels that frame the active one).
constexpr const char* kLook = "look 480 150 360 320\nwait 1\nexpect unchanged\n";
constexpr const char* kSeen = "wait 1\nexpect changed\n";
// The item strip of the dressing panels.
constexpr const char* kLookStrip = "look 330 460 620 100\n";

// Fills {look} and {seen}.
L Fill(std::string text) {
    for (const auto& [key, value] : {std::pair{"{look}", kLook}, std::pair{"{seen}", kSeen}})
        for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, std::strlen(key), value);
    return text;
}

// A change that leaves the document unsaved, made with what the mode offers.
L Dirty(const SweepState& s) {
    if (s.view.mode == EditModes::TerrainEdit) return "tap AddBrickBtn\ntap DelBrickBtn\n";
    return "tap AddCharBtn\ntap DelCharBtn\n";
}

const char* TitleOf(int panel) {
    static const char* const kTitles[] = {"Scenes", "Characters", "Props",   "Objects", "Skins",
                                          "My skins", "My props", "Hats", "Settings"};
    return panel >= 0 && panel < 9 ? kTitles[panel] : "";
}

// The characters' type pickers and the item strips: one pick that shows, and the way back.
L Pick(const char* item, const char* back) {
    return Fill(std::string("{look}tap ") + item + "\n{seen}" + back);
}

L Same(const char* row, const SweepState& s, L& why);

// From another scene, the first scene opened again by name (a saved scene opens in posing, on its
// first character), the last character chosen as at start, and the menu's scenes panel over the
// mode the sweep stood in.
L BackToFirstScene(const SweepState& s) {
    return std::string("tap CallMenuBtn\ntap SceneFileInput\nkey ctrl+a\ntype Scene_00\ntap ProcessSceneBtn\nwait 20\n"
                       "expect shown char:2\nexpect mode posing\ntap char:2\nwait 2\nexpect text AnimNameDispl AnimClip_9\n") +
           (s.view.mode == EditModes::PathsEdit     ? "tap EditModeFwdBtnSprite\n"
            : s.view.mode == EditModes::TerrainEdit ? "tap EditModeFwdBtnSprite\ntap EditModeFwdBtnSprite\n"
                                                    : "") +
           "expect mode " + ModeWord(s.view.mode) + "\ntap CallMenuBtn\nexpect text TitleLebel Scenes\n";
}

// The first scene's sound set (an unsaved change), then the second scene asked for.
constexpr const char* kSoundThenWalk =
    "pick fixtures/sounds/tone.wav\ntap SetSoundBtn\nwait 10\npick fixtures/images/skin_64x64.png\n"
    "tap SceneFileInput\nkey ctrl+a\ntype Walk\ntap ProcessSceneBtn\nwait 2\n";

// A box round a control of the sweep's 1280 x 720 window, for the controls whose effect is their
// own look (a check box, a switch's icon).
L OwnLook(const char* name, const char* box) {
    return std::string("look ") + box + "\ntap " + name + "\nwait 1\nexpect changed\ntap " + name +
           "\nwait 1\nexpect unchanged\n";
}

L Unseen(L& why, const char* reason) {
    why = reason;
    return "";
}

const ControlEffect kEffects[] = {
    // Undo first: the pose change of the last state is the step it takes back.
    {"UndoBtn", [](const SweepState&, L&) { return Fill("{look}tap UndoBtn\n{seen}expect hidden UndoBtn\n"); }},
    {"CallMenuBtn",
     [](const SweepState& s, L&) {
         const std::string base = ModeWord(s.view.mode);
         return Menu(s) ? "tap CallMenuBtn\nexpect mode " + base + "\ntap CallMenuBtn\nexpect mode menu\n"
                        : "tap CallMenuBtn\nexpect mode menu\ntap CallMenuBtn\nexpect mode " + base + "\n";
     }},
    {"EditModeBackwdBtnSprite",
     [](const SweepState& s, L&) {
         return std::string("tap EditModeBackwdBtnSprite\nexpect mode ") + Neighbour(s.view.mode, false) +
                "\ntap EditModeFwdBtnSprite\nexpect mode " + ModeWord(s.view.mode) + "\n";
     }},
    {"EditModeFwdBtnSprite",
     [](const SweepState& s, L&) {
         return std::string("tap EditModeFwdBtnSprite\nexpect mode ") + Neighbour(s.view.mode, true) +
                "\ntap EditModeBackwdBtnSprite\nexpect mode " + ModeWord(s.view.mode) + "\n";
     }},
    {"AddCharBtn",
     [](const SweepState& s, L&) {
         const std::string n = std::to_string(s.facts.characters);
         return "tap AddCharBtn\nexpect characters " + std::to_string(s.facts.characters + 1) +
                "\ntap DelCharBtn\nexpect characters " + n + "\n";
     }},
    {"DelCharBtn",
     [](const SweepState& s, L&) {
         // The last character goes; one added first is the one it takes, so the scene stays.
         return "tap AddCharBtn\ntap DelCharBtn\nexpect characters " + std::to_string(s.facts.characters) +
                "\nexpect hidden char:" + std::to_string(s.facts.characters + 1) + "\n";
     }},
    {"TargetCamBtn",
     [](const SweepState&, L&) {
         // Pan the characters away; the button turns the view back onto the active one, so a
         // ground point beside them comes back near where it was.
         return L("key home\nwait 1\nmark 640 520\ndrag-at 640 520 -300 0 6 right\nexpect mark 340 520 15\n"
                  "tap TargetCamBtn\nwait 2\nexpect mark 640 520 60\nkey home\nwait 1\n");
     }},
    {"ShareBtn", [](const SweepState&, L&) { return L("tap ShareBtn\nexpect message picture\n"); }},
    {"ScreenShutBtn", [](const SweepState&, L&) { return L("tap ScreenShutBtn\nwait 3\nexpect message image saved to\n"); }},
    {"SaveSceneBtn",
     [](const SweepState& s, L& why) -> L {
         if (Playing(s) || Clips(s)) {
             why = "nothing to change while the scene plays or the clip files are open";
             return "";
         }
         return Dirty(s) + "expect shown SaveSceneBtn\ntap SaveSceneBtn\nwait 2\nexpect message saved\nexpect hidden SaveSceneBtn\n";
     }},
    {"ToggleFrontCam",
     [](const SweepState&, L&) {
         return L("expect hidden FrontCam\ntap ToggleFrontCam\nexpect shown FrontCam\ntap ToggleFrontCam\nexpect hidden FrontCam\n");
     }},
    // Posing.
    {"SingleAnimPanel",
     [](const SweepState& s, L&) {
         const std::string n = std::to_string(s.facts.frames);
         return "tap NextFrameBtn\nexpect frame 2/" + n + "\ntap PrevFrameBtn\nexpect frame 1/" + n + "\n";
     }},
    {"AddFrameBtn",
     [](const SweepState& s, L&) {
         const std::string n = std::to_string(s.facts.frames);
         return "tap AddFrameBtn\nexpect frame 2/" + std::to_string(s.facts.frames + 1) + "\ntap DelFrameBtn\ntap PrevFrameBtn\nexpect frame 1/" + n + "\n";
     }},
    {"DelFrameBtn",
     [](const SweepState& s, L&) {
         // A frame added after the first is the one deleted, so the clip stays as it was.
         const std::string n = std::to_string(s.facts.frames);
         return "tap AddFrameBtn\ntap DelFrameBtn\nexpect frame 2/" + n + "\ntap PrevFrameBtn\nexpect frame 1/" + n + "\n";
     }},
    {"GhostNextBtn",
     [](const SweepState&, L&) { return Fill("{look}tap GhostNextBtn\n{seen}tap GhostNextBtn\nwait 1\nexpect unchanged\n"); }},
    {"GhostPrevBtn",
     [](const SweepState&, L&) { return Fill("{look}tap GhostPrevBtn\n{seen}tap GhostPrevBtn\nwait 1\nexpect unchanged\n"); }},
    {"PosesMenu",
     [](const SweepState& s, L&) {
         // A copied pose waits on the paste button; the walk copies one next anyway.
         return s.facts.pasteWaiting ? L("tap CopyPoseBtn\nexpect shown PasteBtn\n")
                                     : L("expect hidden PasteBtn\ntap CopyPoseBtn\nexpect shown PasteBtn\n");
     }},
    {"AnimNameDispl",
     [](const SweepState&, L&) {
         // A label: what it shows is the clip's name, which the queue's field holds too.
         return L("expect text AnimNameDispl AnimClip_9\n");
     }},
    {"JointsDisplBtn",
     // The markers fade out within a second.
     [](const SweepState&, L&) { return Fill("{look}tap JointsDisplBtn\n{seen}wait 62\nexpect unchanged\n"); }},
    {"PasteBtn",
     [](const SweepState&, L&) {
         // The copied pose is the first frame's, put on the second, posed otherwise first; a pose
         // put on closes the pose tools.
         return Fill("tap NextFrameBtn\ntap footTarg_R\ndrag TrsBtnScript 0 -40 5\n{look}tap PasteBtn\n{seen}expect hidden PosesMenu\ntap PrevFrameBtn\n"
                     "tap ShowPosesMenuBtn\ntap CopyPoseBtn\nexpect shown PasteBtn\n");
     }},
    {"InbetweensCtrlr",
     [](const SweepState&, L&) {
         return L("expect text CurrAnimInbetwLbl 7\ntap SpeedUpBtn\nexpect text CurrAnimInbetwLbl 8\n"
                  "tap SpeedDownBtn\nexpect text CurrAnimInbetwLbl 7\n");
     }},
    {"PoseDrivers",
     [](const SweepState&, L&) {
         // Each driver moves what it holds, then back; undo keeps one step, so one tap leaves
         // nothing to undo.
         return Fill("tap footTarg_R\n{look}drag TrsBtnScript 0 -40 5\n{seen}drag TrsBtnScript 0 40 5\n"
                     "drag head_Bone 1 1 4\n{look}drag TwistCtrlr 0 -60 6\n{seen}drag TwistCtrlr 0 60 6\n"
                     "tap UndoBtn\nexpect hidden UndoBtn\n");
     }},
    // Paths and land.
    {"NavigatPanel",
     [](const SweepState&, L&) { return Fill("{look}drag JoystickL 0 -40 10\n{seen}key home\nwait 1\n"); }},
    {"PathsModeBtns",
     [](const SweepState&, L&) {
         return L("expect text RecordFormatBtn AVI\ntap RecordFormatBtn\nexpect text RecordFormatBtn MP4\n"
                  "tap RecordFormatBtn\nexpect text RecordFormatBtn PNG\ntap RecordFormatBtn\n"
                  "expect text RecordFormatBtn PNG clear\ntap RecordFormatBtn\nexpect text RecordFormatBtn AVI\n");
     }},
    {"TimeRuler",
     [](const SweepState& s, L&) {
         // A tap in the bar's middle moves the scene to the middle frame; dragged to its left
         // end, back to the first. Each entry of the first scene plays 14 frames at 30 a second.
         const int total = 14 * s.facts.queueEntries, middle = total / 2;
         char at[64], start[64];
         std::snprintf(start, sizeof start, "frame 0 / %d   0.00 s", total);
         std::snprintf(at, sizeof at, "frame %d / %d   %.2f s", middle, total, middle / 30.0);
         return "drag TimeRulerBar -300 0 4\nexpect text TimeRulerInfo " + L(start) + "\ntap TimeRulerBar\nexpect text TimeRulerInfo " + at +
                "\ndrag TimeRulerBar -300 0 4\nexpect text TimeRulerInfo " + start + "\n";
     }},
    {"CameraRowBar",
     [](const SweepState& s, L&) {
         // Without camera keys the row shows the frame under the finger like the ruler's bar.
         const int total = 14 * s.facts.queueEntries, middle = total / 2;
         char at[64];
         std::snprintf(at, sizeof at, "frame %d / %d   %.2f s", middle, total, middle / 30.0);
         return "tap CameraRowBar\nexpect text TimeRulerInfo " + L(at) + "\ndrag TimeRulerBar -300 0 4\n";
     }},
    {"ShowAnimsBtn",
     [](const SweepState&, L&) {
         return L("tap ShowAnimsBtn\nexpect hidden AnimEntry_00\ntap ShowAnimsBtn\nexpect shown AnimEntry_00\n");
     }},
    {"CtrlButtons",
     [](const SweepState& s, L&) {
         // They set the current entry's repeats and steps: the first, which an added one leaves current.
         const std::string e = s.facts.queueEntries > 1 ? "00/" : "";
         return "tap CyclesUpBtn\nexpect text " + e + "CyclesCountLbl x2\ntap CyclesDownBtn\nexpect text " + e +
                "CyclesCountLbl x1\ntap InbetwUpBtn\nexpect text " + e + "InbetwCountDispl 8\ntap InbetwDownBtn\n"
                "expect text " + e + "InbetwCountDispl 7\n";
     }},
    {"CallAnimFilesBtn",
     [](const SweepState& s, L&) {
         return Clips(s) ? L("tap CallAnimFilesBtn\nexpect hidden AnimFilesPanel\ntap CallAnimFilesBtn\nexpect shown AnimFilesPanel\n")
                         : L("tap CallAnimFilesBtn\nexpect shown AnimFilesPanel\ntap CallAnimFilesBtn\nexpect hidden AnimFilesPanel\n");
     }},
    {"NewDelAnimBtns",
     [](const SweepState& s, L&) {
         const std::string next = "AnimEntry_0" + std::to_string(s.facts.queueEntries);
         // With the clip files open only the removal stays: it takes back an entry the browser adds.
         if (Clips(s))
             return "tap dance\ntap AddAnimToListBtn\ntap DelLastAnimBtn\nexpect hidden " + next + "\n";
         return "tap NewAnimBtn\nexpect shown " + next + "\ntap DelLastAnimBtn\nexpect hidden " + next + "\n";
     }},
    {"NewAnimBtn",
     [](const SweepState& s, L&) {
         const std::string next = "AnimEntry_0" + std::to_string(s.facts.queueEntries);
         return "tap NewAnimBtn\nexpect shown " + next + "\nexpect shown DelLastAnimBtn\ntap DelLastAnimBtn\nexpect hidden " + next + "\n";
     }},
    {"DelLastAnimBtn",
     [](const SweepState& s, L&) {
         const std::string last = "AnimEntry_0" + std::to_string(s.facts.queueEntries - 1);
         return "tap DelLastAnimBtn\nexpect hidden " + last + "\ntap NewAnimBtn\nexpect shown " + last + "\n";
     }},
    {"AnimFilesPanel",
     [](const SweepState& s, L&) {
         // A file picked in the list is what the next entry plays.
         const std::string next = "0" + std::to_string(s.facts.queueEntries);
         // The entry added becomes the current one, whose name the field on it shows.
         return "tap dance\ntap AddAnimToListBtn\nexpect text AnimNameInput dance\ntap jump\ntap AddAnimToListBtn\n"
                "expect text AnimNameInput jump\ntap DelLastAnimBtn\ntap DelLastAnimBtn\nexpect hidden AnimEntry_" + next + "\n";
     }},
    {"BrowserQueueBtns",
     [](const SweepState& s, L&) {
         const std::string next = "AnimEntry_0" + std::to_string(s.facts.queueEntries);
         return "tap jump\ntap AddAnimToListBtn\nexpect text AnimNameInput jump\ntap DelLastAnimBtn\nexpect hidden " + next + "\n";
     }},
    {"AddAnimToListBtn",
     [](const SweepState& s, L&) {
         const std::string next = "0" + std::to_string(s.facts.queueEntries);
         return "tap dance\ntap AddAnimToListBtn\nexpect text AnimNameInput dance\ntap DelLastAnimBtn\nexpect hidden AnimEntry_" +
                next + "\n";
     }},
    {"LandBuildPanel",
     [](const SweepState&, L&) { return Fill("{look}tap AddBrickBtn\n{seen}tap DelBrickBtn\nwait 1\nexpect unchanged\n"); }},
    // The paths mode's camera row: a key set from the view, and what it offers.
    {"CameraKeyBtn",
     [](const SweepState& s, L&) {
         // The key is chosen first (stepping onto it), as the row's buttons act on the chosen key.
         return s.facts.cameraKeys ? L("drag TimeRulerBar -300 0 4\ntap CamNextKeyBtn\ntap CamDelKeyBtn\nexpect text CameraKeyInfo camera: no keys\ntap CameraKeyBtn\nexpect text CameraKeyInfo key 1/1 @1\n")
                                   : L("expect text CameraKeyInfo camera: no keys\ntap CameraKeyBtn\nexpect text CameraKeyInfo key 1/1 @1\n"
                                       "expect shown LookThroughBtn\ntap CamDelKeyBtn\nexpect text CameraKeyInfo camera: no keys\n"
                                       "expect hidden LookThroughBtn\ndrag TimeRulerBar -300 0 4\n");
     }},
    {"CameraRow", [](const SweepState& s, L& why) { return Same("CameraKeyBtn", s, why); }},
    {"CameraKeyInfo", [](const SweepState& s, L& why) { return Same("CameraKeyBtn", s, why); }},
    {"CamDelKeyBtn",
     [](const SweepState&, L&) {
         return L("drag TimeRulerBar -300 0 4\ntap CamNextKeyBtn\ntap CamDelKeyBtn\nexpect text CameraKeyInfo camera: no keys\n"
                  "expect hidden CamDelKeyBtn\ndrag TimeRulerBar -300 0 4\ntap CameraKeyBtn\nexpect text CameraKeyInfo key 1/1 @1\n");
     }},
    {"CamPrevKeyBtn",
     [](const SweepState&, L&) {
         return L("tap TimeRulerBar\ntap CamPrevKeyBtn\nexpect text CameraKeyInfo key 1/1 @1\nexpect text TimeRulerInfo frame 1 / 14   0.03 s\n");
     }},
    {"CamNextKeyBtn",
     [](const SweepState&, L&) {
         return L("drag TimeRulerBar -300 0 4\ntap CamNextKeyBtn\nexpect text CameraKeyInfo key 1/1 @1\nexpect text TimeRulerInfo frame 1 / 14   0.03 s\n");
     }},
    {"CamEaseBtn",
     [](const SweepState&, L&) {
         return L("drag TimeRulerBar -300 0 4\ntap CamNextKeyBtn\ntap CamEaseBtn\nexpect shown CamEasePicker\ntap EaseFamily_hold\ntap EaseCloseBtn\nexpect text CamEaseBtn hold\n"
                  "tap CamEaseBtn\ntap EaseFamily_smooth\ntap EaseCloseBtn\nexpect text CamEaseBtn smooth\n");
     }},
    {"CamEasePicker",
     [](const SweepState& s, L& why) {
         // It opens on a key: without one, a key is set first and taken away after.
         const L ease = Same("CamEaseBtn", s, why);
         return s.facts.cameraKeys ? ease : "tap CameraKeyBtn\n" + ease + "tap CamDelKeyBtn\ndrag TimeRulerBar -300 0 4\n";
     }},
    {"CamCutBtn",
     [](const SweepState&, L&) { return L("drag TimeRulerBar -300 0 4\ntap CamNextKeyBtn\nlook 540 660 60 40\ntap CamCutBtn\nwait 1\nexpect changed\ntap CamCutBtn\nwait 1\nexpect unchanged\n"); }},
    {"CamFollowBtn",
     [](const SweepState&, L&) {
         // It steps through the characters the key's view follows, and back to none.
         return L("drag TimeRulerBar -300 0 4\ntap CamNextKeyBtn\nexpect text CamFollowBtn follow\ntap CamFollowBtn\n"
                  "expect text CamFollowBtn follow 1\ntap CamFollowBtn\nexpect text CamFollowBtn follow 2\ntap CamFollowBtn\n"
                  "expect text CamFollowBtn follow\n");
     }},
    {"LookThroughBtn",
     [](const SweepState&, L&) {
         // The key's view is the view it was set from: turn away first, so looking through shows.
         return Fill("drag-at 640 300 200 0 8\n{look}tap LookThroughBtn\n{seen}tap LookThroughBtn\nkey home\nwait 1\n");
     }},
    {"TimeRulerFrameInput",
     [](const SweepState& s, L&) {
         const int total = 14 * s.facts.queueEntries;
         char at[64];
         std::snprintf(at, sizeof at, "frame 5 / %d   0.17 s", total);
         return "tap TimeRulerFrameInput\nkey ctrl+a\ntype 5\nkey return\nexpect text TimeRulerInfo " + L(at) +
                "\ndrag TimeRulerBar -300 0 4\n";
     }},
    {"RecordBtn",
     [](const SweepState&, L& why) {
         // A movie takes the queue's frames and a pause: one per sweep, in the first state it shows in.
         static int calls = 0;
         if (calls++ > 0) return Unseen(why, "one movie per sweep (it takes some 200 frames): recorded in the first paths state");
         return L("tap RecordBtn\nwait 5\nexpect hidden RecordBtn\nwait 200\nexpect shown RecordBtn\nexpect message avi saved to\n");
     }},
    // The joystick's camera modes: the chosen one lights, the other dims.
    {"TrModeBtn",
     [](const SweepState&, L&) {
         return L("look 984 498 130 64\ntap TrModeBtn\nwait 1\nexpect changed\ntap RtModeBtn\nwait 1\nexpect unchanged\n");
     }},
    {"RtModeBtn",
     [](const SweepState&, L&) {
         return L("tap TrModeBtn\nwait 1\nlook 984 498 130 64\ntap RtModeBtn\nwait 1\nexpect changed\n");
     }},
    {"ToggleCamPosMode", [](const SweepState&, L&) { return OwnLook("ToggleCamPosMode", "1050 564 64 64"); }},
    // The menu.
    {"BG",
     [](const SweepState& s, L&) {
         return std::string("tap BG\nexpect mode ") + ModeWord(s.view.mode) + "\ntap CallMenuBtn\nexpect mode menu\n";
     }},
    {"MenuCtrlrBtn",
     [](const SweepState& s, L&) {
         const ViewMode next = Next(s.view, ViewAction::NextPanel, {s.facts.skinnedCharacter, 0});
         return std::string("expect text TitleLebel ") + TitleOf(s.view.panel) + "\ntap MenuNextBtn\nexpect text TitleLebel " +
                TitleOf(next.panel) + "\ntap MenuPrevBtn\nexpect text TitleLebel " + TitleOf(s.view.panel) + "\n";
     }},
    {"ScenesBrowser", [](const SweepState&, L&) { return L("tap ExportGltfBtn\nwait 2\nexpect message glTF\n"); }},
    {"Characters", [](const SweepState&, L&) { return Pick("Robot", "tap ItemsPrevBtn\ntap Classic\nexpect text TitleLebel Characters\n"); }},
    {"Props",
     [](const SweepState& s, L&) {
         return s.facts.propInHand ? Pick("NonePropBtn", "tap sword\nwait 1\nexpect unchanged\n")
                                   : Pick("sword", "tap NonePropBtn\nwait 1\nexpect unchanged\n");
     }},
    {"Objects", [](const SweepState&, L&) { return Pick("ball", "tap none\nwait 1\nexpect unchanged\n"); }},
    {"Skins", [](const SweepState&, L&) { return Pick("knight", "tap explorer\n"); }},
    // The sweep's file chooser answers with one picture: added again, it stays one.
    {"My skins",
     [](const SweepState&, L&) {
         return Fill("tap AddUsetSkinBtn\nwait 5\nexpect shown skin_64x64.png\n{look}tap UserImage_0\n{seen}");
     }},
    {"My props",
     [](const SweepState&, L&) {
         // Held, a user prop could not be taken off on this panel: the sweep only adds it.
         return L("tap AddUsetSkinBtn\nwait 5\nexpect shown skin_64x64.png\n");
     }},
    {"Hats",
     [](const SweepState& s, L&) {
         return s.facts.hatWorn ? Pick("NonePropBtn", "tap tophat\nwait 1\nexpect unchanged\n")
                                : Pick("tophat", "tap NonePropBtn\nwait 1\nexpect unchanged\n");
     }},
    {"Settings",
     [](const SweepState&, L&) { return Fill("{look}tap LightToggleBtn\n{seen}tap LightToggleBtn\nwait 1\nexpect unchanged\n"); }},
    {"ItemsPicker",
     [](const SweepState&, L&) {
         return std::string(kLookStrip) + "tap ItemsNextBtn\nwait 1\nexpect changed\ntap ItemsPrevBtn\nwait 1\nexpect unchanged\n";
     }},
    {"UserImagesPanel", [](const SweepState&, L&) { return L("tap AddUsetSkinBtn\nwait 5\nexpect shown skin_64x64.png\n"); }},
    {"PropHandBtn",
     [](const SweepState& s, L&) {
         // The button moves to the side of the hand it dresses.
         if (s.view.panel != 2)
             return L("look 1170 460 100 90\ntap PropHandBtn\nwait 1\nexpect changed\ntap PropHandBtn\nwait 1\nexpect unchanged\n");
         // With the other hand chosen a pick goes to that hand; back on the first, it held on.
         const L core = "{look}tap PropHandBtn\ntap sword\n{seen}tap NonePropBtn\ntap PropHandBtn\n";
         return s.facts.propInHand ? Fill(core + "expect shown NonePropBtn\n") : Fill("tap sword\n" + core + "tap NonePropBtn\n");
     }},
    {"SizeTweakBtns",
     [](const SweepState&, L&) { return Fill("{look}tap ScaleUpBtn\n{seen}tap ScaleDownBtn\nwait 1\nexpect unchanged\n"); }},
    {"NonePropBtn",
     [](const SweepState& s, L&) {
         return Fill(std::string("{look}tap NonePropBtn\n{seen}tap ") + (s.view.panel == 7 ? "tophat" : "sword") +
                     "\nwait 1\nexpect unchanged\n");
     }},
    {"TweakHatBtns",
     [](const SweepState&, L&) { return Fill("{look}tap HatUpBtn\n{seen}tap HatDownBtn\nwait 1\nexpect unchanged\n"); }},
    {"PropUvOffsetBtns",
     [](const SweepState&, L&) { return Fill("{look}tap PropUvUpBtn\n{seen}tap PropUvDownBtn\nwait 1\nexpect unchanged\n"); }},
    // The controls inside the groups above: the same presses, named by the control itself.
    {"PrevFrameBtn",
     [](const SweepState& s, L&) {
         const std::string n = std::to_string(s.facts.frames);
         return "tap PrevFrameBtn\nexpect frame " + n + "/" + n + "\ntap NextFrameBtn\nexpect frame 1/" + n + "\n";
     }},
    {"NextFrameBtn", [](const SweepState& s, L& why) { return Same("SingleAnimPanel", s, why); }},
    {"FrameNumLbl",
     [](const SweepState&, L&) {
         return L("expect text FrameNumLbl 1\ntap NextFrameBtn\nexpect text FrameNumLbl 2\ntap PrevFrameBtn\nexpect text FrameNumLbl 1\n");
     }},
    {"FramesStrip",
     [](const SweepState& s, L&) {
         const std::string n = std::to_string(s.facts.frames);
         return "tap Frame_2\nexpect frame 2/" + n + "\ntap Frame_1\nexpect frame 1/" + n + "\n";
     }},
    {"FrameHiderBtn",
     [](const SweepState&, L&) {
         return L("tap FrameHiderBtn\nexpect hidden NextFrameBtn\nexpect text FrameDisplay 1\ntap FrameHiderBtn\nexpect shown NextFrameBtn\n");
     }},
    {"FrameDisplay", [](const SweepState& s, L& why) { return Same("FrameHiderBtn", s, why); }},
    {"ShowPosesMenuBtn",
     [](const SweepState& s, L&) {
         return s.facts.posesOpen ? L("tap ShowPosesMenuBtn\nexpect hidden CopyPoseBtn\ntap ShowPosesMenuBtn\nexpect shown CopyPoseBtn\n")
                                  : L("tap ShowPosesMenuBtn\nexpect shown CopyPoseBtn\ntap ShowPosesMenuBtn\nexpect hidden CopyPoseBtn\n");
     }},
    {"CopyPoseBtn", [](const SweepState&, L&) { return L("tap CopyPoseBtn\nexpect shown PasteBtn\n"); }},
    {"MirrorBonesBtn",
     [](const SweepState&, L&) {
         // Lift a foot first so that the mirror has something to swap; a pose put on closes the tools.
         return Fill("tap footTarg_R\ndrag TrsBtnScript 0 -40 5\n{look}tap MirrorBonesBtn\n{seen}expect hidden MirrorBonesBtn\n"
                     "tap UndoBtn\nexpect hidden UndoBtn\ntap ShowPosesMenuBtn\nexpect shown MirrorBonesBtn\n");
     }},
    {"ZeroPoseBtn",
     [](const SweepState&, L&) {
         // Turn the head first: the rest pose turns it back.
         return Fill("drag head_Bone 1 1 4\ndrag TwistCtrlr 0 -60 6\n{look}tap ZeroPoseBtn\n{seen}expect hidden ZeroPoseBtn\n"
                     "tap UndoBtn\nexpect hidden UndoBtn\ntap ShowPosesMenuBtn\nexpect shown ZeroPoseBtn\n");
     }},
    {"FaceSetBtn", [](const SweepState&, L& why) { return Unseen(why, "it sets nothing (it only holds the view while pressed), so it is hidden"); }},
    {"TrsBtnScript",
     [](const SweepState&, L&) {
         return Fill("tap footTarg_R\n{look}drag TrsBtnScript 0 -40 5\n{seen}drag TrsBtnScript 0 40 5\ntap UndoBtn\nexpect hidden UndoBtn\n");
     }},
    {"TwistCtrlr",
     [](const SweepState&, L&) {
         return Fill("drag head_Bone 1 1 4\n{look}drag TwistCtrlr 0 -60 6\n{seen}drag TwistCtrlr 0 60 6\ntap UndoBtn\nexpect hidden UndoBtn\n");
     }},
    {"EasePicker",
     [](const SweepState&, L&) {
         // Opened on the first key's curve icon; the family picked shows on the icon. Undone after,
         // so that no undo step is left.
         return L("look 300 560 700 160\ntap Ease_1\nexpect shown EasePicker\ntap EaseFamily_bounce\ntap EaseCloseBtn\n"
                  "expect hidden EasePicker\nwait 1\nexpect changed 40\nkey ctrl+z\nexpect hidden UndoBtn\n");
     }},
    {"CurrAnimInbetwLbl", [](const SweepState& s, L& why) { return Same("InbetweensCtrlr", s, why); }},
    {"SpeedUpBtn", [](const SweepState& s, L& why) { return Same("InbetweensCtrlr", s, why); }},
    {"SpeedDownBtn",
     [](const SweepState&, L&) {
         return L("tap SpeedDownBtn\nexpect text CurrAnimInbetwLbl 6\ntap SpeedUpBtn\nexpect text CurrAnimInbetwLbl 7\n");
     }},
    {"RecordFormatBtn", [](const SweepState& s, L& why) { return Same("PathsModeBtns", s, why); }},
    {"TimeRulerBar", [](const SweepState& s, L& why) { return Same("TimeRuler", s, why); }},
    {"CyclesUpBtn", [](const SweepState& s, L& why) { return Same("CtrlButtons", s, why); }},
    {"CyclesDownBtn",
     [](const SweepState& s, L&) {
         const std::string e = s.facts.queueEntries > 1 ? "00/" : "";
         return "tap CyclesUpBtn\ntap CyclesDownBtn\nexpect text " + e + "CyclesCountLbl x1\n";
     }},
    {"InbetwUpBtn",
     [](const SweepState& s, L&) {
         const std::string e = s.facts.queueEntries > 1 ? "00/" : "";
         return "tap InbetwUpBtn\nexpect text " + e + "InbetwCountDispl 8\ntap InbetwDownBtn\nexpect text " + e + "InbetwCountDispl 7\n";
     }},
    {"InbetwDownBtn",
     [](const SweepState& s, L&) {
         const std::string e = s.facts.queueEntries > 1 ? "00/" : "";
         return "tap InbetwDownBtn\nexpect text " + e + "InbetwCountDispl 6\ntap InbetwUpBtn\nexpect text " + e + "InbetwCountDispl 7\n";
     }},
    {"AnimNameInput2",
     [](const SweepState&, L&) {
         // The field takes typing and a backspace; Enter on the name as it was renames nothing
         // (a rename is refused once a clip file holds the name: editor_script.names_never_overwrite).
         return L("tap AnimNameInput2\ntype x\nexpect text AnimNameInput2 AnimClip_9x\nkey backspace\n"
                  "expect text AnimNameInput2 AnimClip_9\nkey return\nexpect text AnimNameInput AnimClip_9\n");
     }},
    {"AnimNameInput",
     [](const SweepState&, L&) {
         return L("tap AnimNameInput\ntype x\nexpect text AnimNameInput AnimClip_9x\nkey backspace\n"
                  "expect text AnimNameInput AnimClip_9\nkey return\nexpect text AnimNameInput2 AnimClip_9\n");
     }},
    {"JoystickL", [](const SweepState& s, L& why) { return Same("NavigatPanel", s, why); }},
    {"JoystickR", [](const SweepState&, L&) { return Fill("{look}drag JoystickR 0 -40 10\n{seen}key home\nwait 1\n"); }},
    {"AddBrickBtn", [](const SweepState& s, L& why) { return Same("LandBuildPanel", s, why); }},
    {"DelBrickBtn",
     [](const SweepState&, L&) { return Fill("tap AddBrickBtn\nwait 1\n{look}tap DelBrickBtn\n{seen}"); }},
    {"PaletteBtn",
     [](const SweepState&, L&) { return L("expect hidden Palette\ntap PaletteBtn\nexpect shown Palette\ntap PaletteBtn\nexpect hidden Palette\n"); }},
    {"Palette",
     [](const SweepState&, L&) {
         // A tile picked from the palette is the next brick's: the brick looks another way.
         return Fill("tap PaletteBtn\ndrag Palette -140 -140 1\ntap AddBrickBtn\nwait 1\n{look}tap DelBrickBtn\ntap PaletteBtn\n"
                     "drag Palette 140 140 1\nexpect hidden Palette\ntap AddBrickBtn\n{seen}tap DelBrickBtn\n");
     }},
    {"TitleLebel", [](const SweepState& s, L& why) { return Same("MenuCtrlrBtn", s, why); }},
    {"MenuNextBtn", [](const SweepState& s, L& why) { return Same("MenuCtrlrBtn", s, why); }},
    {"MenuPrevBtn",
     [](const SweepState& s, L&) {
         const ViewMode prev = Next(s.view, ViewAction::PrevPanel, {s.facts.skinnedCharacter, 0});
         return std::string("tap MenuPrevBtn\nexpect text TitleLebel ") + TitleOf(prev.panel) +
                "\ntap MenuNextBtn\nexpect text TitleLebel " + TitleOf(s.view.panel) + "\n";
     }},
    {"HelpBtn",
     [](const SweepState&, L&) {
         // The page opens in the desktop's opener, which the sweep's stand-in notes (checked after the run).
         return L("tap HelpBtn\nwait 1\n");
     }},
    {"NumLbl", [](const SweepState&, L&) { return L("expect text NumLbl 1 of 1\n"); }},
    {"ExportGltfBtn", [](const SweepState& s, L& why) { return Same("ScenesBrowser", s, why); }},
    {"SceneFileActions", [](const SweepState& s, L& why) { return Same("ScenesBrowser", s, why); }},
    {"SoundLbl", [](const SweepState&, L&) { return L("expect text SoundLbl sound: none\n"); }},
    {"SetSoundBtn",
     [](const SweepState&, L&) {
         // The chooser answers with a picture: refused, with the reason.
         return L("tap SetSoundBtn\nwait 2\nexpect message sound\nexpect text SoundLbl sound: none\n");
     }},
    {"ItemsNextBtn", [](const SweepState& s, L& why) { return Same("ItemsPicker", s, why); }},
    {"ItemsPrevBtn",
     [](const SweepState&, L&) {
         return std::string(kLookStrip) + "tap ItemsPrevBtn\nwait 1\nexpect changed\ntap ItemsNextBtn\nwait 1\nexpect unchanged\n";
     }},
    {"AddUsetSkinBtn", [](const SweepState& s, L& why) { return Same("UserImagesPanel", s, why); }},
    {"ScaleUpBtn", [](const SweepState& s, L& why) { return Same("SizeTweakBtns", s, why); }},
    {"ScaleDownBtn",
     [](const SweepState&, L&) { return Fill("{look}tap ScaleDownBtn\n{seen}tap ScaleUpBtn\nwait 1\nexpect unchanged\n"); }},
    {"HatUpBtn", [](const SweepState& s, L& why) { return Same("TweakHatBtns", s, why); }},
    {"HatDownBtn",
     [](const SweepState&, L&) { return Fill("{look}tap HatDownBtn\n{seen}tap HatUpBtn\nwait 1\nexpect unchanged\n"); }},
    {"PropUvUpBtn", [](const SweepState& s, L& why) { return Same("PropUvOffsetBtns", s, why); }},
    {"PropUvDownBtn",
     [](const SweepState&, L&) { return Fill("{look}tap PropUvDownBtn\n{seen}tap PropUvUpBtn\nwait 1\nexpect unchanged\n"); }},
    {"RenderScreenColorBtn",
     [](const SweepState&, L&) {
         // It colours the ball, the object that takes a colour, seen above the item strip.
         return L("tap ball\nlook 500 395 120 55\nwait 1\nexpect unchanged\ntap RenderScreenColorBtn\nwait 1\nexpect changed\ntap none\n");
     }},
    {"ShaderCheckbox", [](const SweepState&, L&) { return OwnLook("ShaderCheckbox", "248 188 40 40"); }},
    {"CullOffMtlCheckbox", [](const SweepState&, L&) { return OwnLook("CullOffMtlCheckbox", "248 238 40 40"); }},
    {"ToggleFlatShader", [](const SweepState&, L& why) { return Unseen(why, "it switches the models tagged for flat shading and none is, so it is hidden"); }},
    {"ToggleSnapToFloorBtn", [](const SweepState&, L&) { return OwnLook("ToggleSnapToFloorBtn", "314 300 56 56"); }},
    {"LightToggleBtn", [](const SweepState& s, L& why) { return Same("Settings", s, why); }},
    {"PlayPauseParticles",
     [](const SweepState&, L&) {
         // The first tap lets the snow fall (small flakes all over the window), the second holds it.
         return L("look 0 120 1280 600\nwait 1\nexpect unchanged\ntap PlayPauseParticles\nwait 30\nexpect changed 200\n"
                  "tap PlayPauseParticles\nlook 0 120 1280 600\nwait 5\nexpect unchanged\n");
     }},
    {"LookCaption", [](const SweepState&, L&) { return L("expect text LookCaption snap, light, snow\n"); }},
    {"ReplaceAnimBtn",
     [](const SweepState&, L&) {
         // The current entry plays the picked file instead; its own clip file (saved before) puts it back.
         return L("tap dance\ntap ReplaceAnimBtn\nexpect text AnimNameInput dance\ntap AnimClip_9\ntap ReplaceAnimBtn\n"
                  "expect text AnimNameInput AnimClip_9\n");
     }},
    {"SampleDownloadBtn",
     [](const SweepState&, L&) {
         // From the sweep's stand-in site; the clip stored is checked after the run.
         return L("tap SampleDownloadBtn\nexpect message downloading onHorse\nwait 30\n");
     }},
    // The land browser: a land made by name, and the arrows between it and the scene's own.
    {"LandFileInput",
     [](const SweepState&, L& why) {
         // The land made stays on disk: made once, in the first land state; later the arrows find it.
         static int calls = 0;
         if (calls++ > 0) return Unseen(why, "the land is made once, in the first land state");
         return L("expect text LandFileInput Scene_00_land\ntap LandFileInput\nkey ctrl+a\ntype hills\nkey enter\n"
                  "expect message New land created\nexpect text LandFileInput hills\ntap LandBackwdBtn\n"
                  "expect text LandFileInput Scene_00_land\n");
     }},
    {"LandBackwdBtn",
     [](const SweepState&, L& why) {
         // Beside the land made above, in the same state (a part of the sweep plays its own states only).
         static int calls = 0;
         if (calls++ > 0) return Unseen(why, "stepped in the first land state, where the second land is made");
         return L("tap LandFwdBtn\nexpect text LandFileInput hills\nexpect hidden LandFwdBtn\ntap LandBackwdBtn\n"
                  "expect text LandFileInput Scene_00_land\nexpect hidden LandBackwdBtn\n");
     }},
    {"LandFwdBtn",
     [](const SweepState&, L& why) {
         static int calls = 0;
         if (calls++ > 0) return Unseen(why, "stepped in the first land state, where the second land is made");
         return L("tap LandFwdBtn\nexpect text LandFileInput hills\ntap LandBackwdBtn\nexpect text LandFileInput Scene_00_land\n");
     }},
    {"GetChMapBtn",
     [](const SweepState&, L&) {
         // The chooser's picture becomes the bricks' map (the palette's button shows it); a second tap removes it.
         return L("look 1140 100 140 620\ntap GetChMapBtn\nwait 5\nexpect message ChunkMap.png copied\nexpect changed\n"
                  "tap GetChMapBtn\nwait 5\nexpect unchanged\n");
     }},
    // The scenes browser, on the menu's scenes panel over land: a second scene is made, then the
    // first opened again and the menu put back where it was.
    {"ProcessSceneBtn",
     [](const SweepState& s, L&) {
         return "key ctrl+s\ntap SceneFileInput\nkey ctrl+a\ntype Walk\ntap ProcessSceneBtn\nwait 20\n"
                "expect hidden char:1\nexpect mode posing\ntap AddFrameBtn\nkey ctrl+s\nexpect message scene Walk saved\n" + BackToFirstScene(s);
     }},
    {"SceneFwdBtn",
     [](const SweepState&, L&) {
         // Stepping shows a scene's name to open; it opens nothing yet.
         return L("expect text NumLbl 1 of 2\ntap SceneFwdBtn\nexpect text SceneFileInput Walk\nexpect text NumLbl 2 of 2\n"
                  "expect text ProcessBtnLbl tap me to open scene\nexpect hidden SceneFwdBtn\ntap SceneBackwdBtn\n"
                  "expect text SceneFileInput Scene_00\nexpect hidden SceneBackwdBtn\nexpect hidden ProcessSceneBtn\n");
     }},
    {"SceneBackwdBtn", [](const SweepState& s, L& why) { return Same("SceneFwdBtn", s, why); }},
    {"DelSoundBtn",
     [](const SweepState&, L&) {
         return L("pick fixtures/sounds/tone.wav\ntap SetSoundBtn\nwait 10\nexpect message sound of Scene_00 set\n"
                  "expect shown DelSoundBtn\npick fixtures/images/skin_64x64.png\ntap DelSoundBtn\n"
                  "expect message sound of Scene_00 removed\nexpect hidden DelSoundBtn\nexpect text SoundLbl sound: none\nkey ctrl+s\n");
     }},
    // The question before unsaved work would be lost: a sound set is the change, opening Walk the loss.
    {"CancelChangesBtn",
     [](const SweepState&, L&) {
         return L(kSoundThenWalk) + "expect shown UnsavedChangesDialog\ntap CancelChangesBtn\nexpect hidden UnsavedChangesDialog\n"
                "expect mode menu\nexpect text SceneFileInput Walk\nexpect shown DelSoundBtn\ntap DelSoundBtn\nkey ctrl+s\n"
                "tap SceneFileInput\nkey ctrl+a\ntype Scene_00\nexpect hidden ProcessSceneBtn\n";
     }},
    {"UnsavedChangesDialog", [](const SweepState& s, L& why) { return Same("CancelChangesBtn", s, why); }},
    {"SaveChangesBtn",
     [](const SweepState& s, L&) {
         // Saved: the first scene has its sound when opened again.
         return L(kSoundThenWalk) + "tap SaveChangesBtn\nwait 20\nexpect hidden UnsavedChangesDialog\nexpect hidden char:1\n" +
                BackToFirstScene(s) + "expect shown DelSoundBtn\ntap DelSoundBtn\nkey ctrl+s\n";
     }},
    {"DiscardChangesBtn",
     [](const SweepState& s, L&) {
         // Discarded: the first scene opens again without the character added. (A sound set is
         // kept beside the scene at once, so it is no change a discard takes back.)
         const bool land = s.view.mode == EditModes::TerrainEdit, paths = s.view.mode == EditModes::PathsEdit;
         const L toPosing = land ? "tap EditModeFwdBtnSprite\n" : paths ? "tap EditModeBackwdBtnSprite\n" : "";
         const L back = land ? "tap EditModeBackwdBtnSprite\n" : paths ? "tap EditModeFwdBtnSprite\n" : "";
         return "tap CallMenuBtn\n" + toPosing + "tap AddCharBtn\nexpect characters 3\n" + back +
                "tap CallMenuBtn\ntap SceneFileInput\nkey ctrl+a\ntype Walk\ntap ProcessSceneBtn\nwait 2\n"
                "tap DiscardChangesBtn\nwait 20\nexpect hidden UnsavedChangesDialog\nexpect hidden char:1\n" +
                BackToFirstScene(s) + "expect characters 2\n";
     }},
    // After the scene changes above: these leave the name field in focus, where Ctrl+S would be typed.
    {"SceneFileInput",
     [](const SweepState&, L&) {
         return L("expect hidden ProcessSceneBtn\ntap SceneFileInput\nkey ctrl+a\ntype Run\nexpect shown ProcessSceneBtn\n"
                  "key ctrl+a\ntype Scene_00\nexpect hidden ProcessSceneBtn\n");
     }},
    {"ProcessBtnLbl",
     [](const SweepState&, L&) {
         // A name not saved yet makes a scene; a saved one's opens it.
         return L("tap SceneFileInput\nkey ctrl+a\ntype Run\nexpect text ProcessBtnLbl tap me to create scene\n"
                  "key ctrl+a\ntype Walk\nexpect text ProcessBtnLbl tap me to open scene\n"
                  "key ctrl+a\ntype Scene_00\nexpect hidden ProcessSceneBtn\n");
     }},
    // After the pictures' own entries, which pick the first picture.
    {"DelUserSkinBtn",
     [](const SweepState&, L&) {
         // Shown with two pictures: the chooser offers a second one for a while; the picked one
         // (the one added last, in the second cell) goes.
         return L("tap AddUsetSkinBtn\nwait 5\npick fixtures/images/blocks_256.png\ntap AddUsetSkinBtn\nwait 5\n"
                  "expect shown blocks_256.png\nlook 465 435 220 120\ntap DelUserSkinBtn\nwait 2\nexpect changed\n"
                  "expect shown skin_64x64.png\npick fixtures/images/skin_64x64.png\n");
     }},
    {"GetImageBtn",
     [](const SweepState& s, L& why) -> L {
         if (s.view.panel != 3) return Unseen(why, "shown with the picture backdrop, an object of the objects panel");
         // The backdrop lies at the strip's far end; the chooser's picture is painted on it.
         return "drag fence -300 0\nwait 10\ntap panorama\nwait 2\nlook 0 120 1280 300\ntap GetImageBtn\nwait 10\n"
                "expect changed\ndrag panorama 300 0\nwait 10\ntap none\nexpect hidden GetImageBtn\n";
     }},
    // Last: in the sweep's walk, the first frame step after it went astray (see the notes).
    {"PlayBtn",
     [](const SweepState& s, L&) {
         return Playing(s) ? L("tap PlayBtn\nexpect playing no\ntap PlayBtn\nexpect playing yes\n")
                           : L("tap PlayBtn\nexpect playing yes\ntap PlayBtn\nexpect playing no\n");
     }},
};

L Same(const char* row, const SweepState& s, L& why) {
    const ControlEffect* e = FindControlEffect(row);
    return e ? e->lines(s, why) : L();
}

}  // namespace

std::span<const ControlEffect> ControlEffects() { return kEffects; }

const ControlEffect* FindControlEffect(const char* name) {
    for (const ControlEffect& e : kEffects)
        if (std::strcmp(e.name, name) == 0) return &e;
    return nullptr;
}

const char* ModeWord(EditModes m) {
    switch (m) {
        case EditModes::AnimationEdit: return "posing";
        case EditModes::PathsEdit: return "paths";
        default: return "land";
    }
}

}  // namespace zendra::sweep
