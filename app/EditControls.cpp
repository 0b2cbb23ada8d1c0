/*
 * Lays out the editor's on-screen buttons and ties them to the app. BuildEditControls fills the
 * bar from left to right, one slot per step; clicks raise events or call the shared scripts in SM,
 * while the frame label, the undo button and the paths buttons are kept up to date by events
 * coming back. SM::EditMode and TimelineClass::Play decide what may show. SM::BtnsCtrlr and
 * SM::MenuCtrlrScript should be set before the build, since buttons are handed to them only if
 * they exist at that moment.
 */
#include "app/EditControls.h"

#include <string>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/TimelineClass.h"
#include "appearance/PhrasesStorer.h"
#include "app/EditorScene.h"
#include "app/LandControls.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "lands/Chunk.h"
#include "ui/ButtonsController.h"
#include "ui/MenuCtrlr.h"

namespace zendra::app {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kButton = 56.0f;  // UI units: finger-sized
constexpr float kGap = 8.0f;

// x is the slot's offset in UI units along the bottom edge. The button is returned so that the
// caller can move it, or set a click handler that needs the button itself.
engine::UIButton* ToolButton(GameObject* bar, const char* name, float x, const char* sprite,
                             std::function<void()> onClick) {
    auto* b = GameObject::Create(name, bar)->AddComponent<engine::UIButton>();
    b->anchor = engine::Anchor::Bottom;
    b->offset = Vec2(x, 24.0f);
    b->size = Vec2(kButton, kButton);
    b->atlas = engine::Resources::LoadAtlas("Atlases/uiIcons");
    b->spriteName = sprite;
    b->color = engine::Vec4(0.85f, 0.9f, 1.0f, 1.0f);  // tint of the icon
    b->pressedColor = engine::Vec4(1.0f, 0.85f, 0.4f, 1.0f);
    b->onClick = std::move(onClick);
    return b;
}

// Switches one ghost the user wants on or off; it shows only while posing.
void ToggleGhost(int g) {
    bool& on = g == 0 ? GhostsManager::GhostPrevOn : GhostsManager::GhostNextOn;
    // The wish is flipped even when the ghost cannot show now, as during playback; only the
    // visible state below depends on the mode.
    on = !on;
    const bool show = on && SM::EditMode == EditModes::AnimationEdit && !TimelineClass::Play;
    if (g == 0)
        GhostsManager::SetGhostPrevActive(show);
    else
        GhostsManager::SetGhostNextActive(show);
}

// The edit modes in turn: posing one character's clip, the whole scene with its paths (where
// recording lives), the land. Leaving a mode stores an unsaved land.
void NextEditMode(engine::UIButton* button, GameObject* landControls) {
    // A mode other than the first two leads back to posing, which closes the circle.
    const EditModes next = SM::EditMode == EditModes::AnimationEdit ? EditModes::PathsEdit
                           : SM::EditMode == EditModes::PathsEdit   ? EditModes::TerrainEdit
                                                                    : EditModes::AnimationEdit;
    // Playback stops before the mode changes, so StopPlay still sees the mode it was started in.
    if (TimelineClass::Play && SM::MenuCtrlrScript) SM::MenuCtrlrScript->StopPlay();
    SM::EditMode = next;
    const bool posing = next == EditModes::AnimationEdit;
    const bool paths = next == EditModes::PathsEdit;
    // Posing edits key frames; the scene plays smoothly and travels its paths.
    TimelineClass::SingleAnimation = posing;
    TimelineClass::SteppedMode = posing;
    if (SM::MenuCtrlrScript) {
        if (posing)
            SM::MenuCtrlrScript->ActivateGhosts();
        else
            SM::MenuCtrlrScript->DeactivateGhosts();
    }
    SM::ShowHandles(posing);
    SM::TogglePersonColliders(posing, next != EditModes::TerrainEdit);
    // Raised only after SM::EditMode is set, because the ShowPaths handler in BuildEditControls
    // reads the mode from there.
    GameEventManager::TriggerShowPaths(paths ? 1 : 0);
    SM::ShowOrHideCharDigits();
    if (landControls) landControls->SetActive(next == EditModes::TerrainEdit);
    // Checked at every switch, whichever mode is left; isSaved avoids a write when nothing is
    // pending.
    if (Chunk* land = Chunk::LandChunk(); land && !land->isSaved) land->WriteChunkToFile();
    // The icon names the mode now active, not the one the next click leads to.
    button->spriteName = posing ? "characters" : paths ? "path" : "land";
}

// "3 / 8": the key frame shown and the frame count of the active character's current clip.
struct FrameLabel {
    engine::UILabel* label = nullptr;
    int frame = 1;
    int count = 1;
    void Show() const {
        if (label) label->SetText(std::to_string(frame) + " / " + std::to_string(count));
    }
};

}  // namespace

void BuildEditControls(EditorScene& scene) {
    GameObject* bar = GameObject::Create("EditControls", scene.uiRoot);
    bar->AddComponent<engine::UIWidget>()->fillParent = true;
    const float step = kButton + kGap;
    // Ten slots centred on the screen: with a step of 64 they run from -288 to 288.
    float x = -4.5f * step;
    // A dark strip behind the icons keeps them readable over the land and the sky.
    auto* strip = GameObject::Create("EditControlsBg", bar)->AddComponent<engine::UIButton>();
    strip->interactive = false;
    strip->anchor = engine::Anchor::Bottom;
    strip->offset = Vec2(step * 0.5f, 16.0f);
    // The strip is 712 wide around x = 32, so it spans -324 to 388: one gap beyond the first
    // button on the left, and a further slot beyond the last one on the right.
    strip->size = Vec2(step * 11.0f + kGap, kButton + 2.0f * kGap);
    strip->color = engine::Vec4(0.08f, 0.1f, 0.14f, 0.55f);
    strip->depth = -1;

    ToolButton(bar, "PrevFrameBtn", x, "prev_frame", [] { GameEventManager::TriggerChangeFrame(-1); });
    x += step;
    auto* label = GameObject::Create("FrameNumLbl", bar)->AddComponent<engine::UILabel>();
    label->anchor = engine::Anchor::Bottom;
    label->offset = Vec2(x, 24.0f);
    label->size = Vec2(kButton, kButton);
    label->color = engine::Vec4(1.0f);
    // Shared by the two handlers below, which outlive this function; each changes one number and
    // redraws both.
    auto frames = std::make_shared<FrameLabel>();
    frames->label = label;
    frames->Show();
    GameEventManager::FrameChanged += [frames](int n) {
        frames->frame = n;
        frames->Show();
    };
    GameEventManager::FramesCountChanged += [frames](int n) {
        frames->count = n;
        // Keeps the number within the count when frames go: at "8 / 8" a new count of 7 shows "7 /
        // 7", even before any FrameChanged arrives.
        if (frames->frame > n) frames->frame = n;
        frames->Show();
    };
    x += step;
    ToolButton(bar, "NextFrameBtn", x, "next_frame", [] { GameEventManager::TriggerChangeFrame(1); });
    x += step;
    ToolButton(bar, "AddFrameBtn", x, "add_frame", [] {
        // Set before the event, so the flag is already in place when the handlers run.
        SM::InsertFrameByUser = true;
        GameEventManager::TriggerPlusFrame(1);
    });
    x += step;
    ToolButton(bar, "DelFrameBtn", x, "delete_frame", [] { GameEventManager::TriggerDeleteFrame(1); });
    x += step;
    auto* undo = ToolButton(bar, "UndoBtn", x, "undo", [] {
        GameEventManager::TriggerUnDo(1);
        // Hides this button through the handler below, so one click undoes once and the button
        // stays away until undo is offered again.
        GameEventManager::TriggerShowUndoBtn(0);
    });
    GameObject* undoGo = undo->gameObject();
    undoGo->SetActive(false);
    // The handlers in this function keep plain pointers and are not removed here, so the events
    // must not fire once the widgets are destroyed.
    GameEventManager::ShowUndoBtn += [undoGo](int show) { undoGo->SetActive(show > 0); };
    // Moving to another frame withdraws the offer to undo.
    GameEventManager::FrameChanged += [undoGo](int) { undoGo->SetActive(false); };
    x += step;
    ToolButton(bar, "GhostPrevBtn", x, "ghost", [] { ToggleGhost(0); });
    x += step;
    ToolButton(bar, "GhostNextBtn", x, "ghost", [] { ToggleGhost(1); });
    x += step;
    auto* play = ToolButton(bar, "PlayBtn", x, "play", nullptr);
    // Set after creation because the handler needs the button itself. The icon follows the Play
    // flag as it stands after the call, not the state asked for.
    play->onClick = [play] {
        if (SM::MenuCtrlrScript) SM::MenuCtrlrScript->Play(!TimelineClass::Play);
        play->spriteName = TimelineClass::Play ? "pause" : "play";
    };
    x += step;
    if (SM::BtnsCtrlr) SM::BtnsCtrlr->PlayBtn = play->gameObject();
    auto* mode = ToolButton(bar, "EditModeBtn", x, "characters", nullptr);
    if (SM::BtnsCtrlr) SM::BtnsCtrlr->EditModeFwdBtnSprite = mode->gameObject();
    // Built before the mode button's handler, which captures the panel in order to show it in land
    // mode only.
    GameObject* land = BuildLandControls(scene);
    mode->onClick = [mode, land] { NextEditMode(mode, land); };

    // The record button lives with the paths mode: shown only there, as in the menu's layout.
    GameObject* pathsBtns = GameObject::Create("PathsModeBtns", bar);
    // One parent lets a single SetActive switch both buttons. They are raised from y = 24 to 24 +
    // 64 + 8 = 96; x is still the mode button's slot, so Record sits directly above it and the
    // path button one slot to the left.
    pathsBtns->AddComponent<engine::UIWidget>()->fillParent = true;
    // Above the mode button, clear of the camera's joystick.
    ToolButton(pathsBtns, "RecordBtn", x, "record", [] {
        if (SM::MenuCtrlrScript) SM::MenuCtrlrScript->PlayOnce();
    })->offset.y += step + kGap;
    // The active character's current entry moves along its path, or plays in place.
    ToolButton(pathsBtns, "PathModeBtn", x - step, "path", [] {
        AnimsController* c = SM::CurrAnimController();
        if (!c) return;
        SM::ChangeAnimMovMode(c->currentAnim());
        // The scene has just changed, so the save button is brought up.
        if (SM::BtnsCtrlr && SM::BtnsCtrlr->SaveSceneBtn) SM::BtnsCtrlr->SaveSceneBtn->SetActive(true);
    })->offset.y += step + kGap;
    if (SM::MenuCtrlrScript) SM::MenuCtrlrScript->PathsModeBtns = pathsBtns;

    // Share: the last screenshot with a short and a long phrase; shown once there is one.
    auto* share = GameObject::Create("ShareBtn", scene.uiRoot)->AddComponent<engine::UIButton>();
    share->anchor = engine::Anchor::TopLeft;
    share->offset = Vec2(110.0f, -110.0f);
    share->size = Vec2(kButton, kButton);
    share->atlas = engine::Resources::LoadAtlas("Atlases/uiIcons");
    share->spriteName = "share";
    share->onClick = [] {
        // Sharing needs both a host and a screenshot. A missing phrase store does not stop it: the
        // picture then goes out with empty phrases.
        if (!engine::Host::current || SM::ScreenshotPath.empty()) return;
        PhrasesStorer* p = SM::PhrasesStoreScript;
        engine::Host::current->ShareText(p ? p->GetShortPhrase() : "", p ? p->GetLongPhrase() : "", SM::ScreenshotPath);
    };
    share->gameObject()->SetActive(false);
    if (SM::BtnsCtrlr) SM::BtnsCtrlr->ShareBtn = share->gameObject();
    // Sets the starting state from the current mode, without waiting for a first ShowPaths event.
    pathsBtns->SetActive(SM::EditMode == EditModes::PathsEdit);
    // The event's number is ignored: mode and playback decide, so the buttons stay hidden while
    // playing even when paths are asked for.
    GameEventManager::ShowPaths += [pathsBtns](int) {
        pathsBtns->SetActive(SM::EditMode == EditModes::PathsEdit && !TimelineClass::Play);
    };
}

}  // namespace zendra::app
