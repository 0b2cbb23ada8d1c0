/*
 * Builds a group of controls under the scenes panel: the export button, moved in from elsewhere,
 * and a label with two buttons for the scene's sound. A small component on the panel switches the
 * group on and off with the edit mode. Clicks on the sound buttons go to a SceneSoundCtrl on the
 * group, which also fills the label.
 */
#include "ui/SceneFileActions.h"

#include "core/Enums.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIWidget.h"
#include "ui/SceneSoundCtrl.h"
#include "ui/Tooltip.h"

namespace zendra {

using engine::Anchor;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kDepth = 20;  // with the browser's own controls, above the menu's background

// Shows the group only while the menu is open: the same panel object is the editor's start screen.
class ShownInMenu : public engine::Component {
public:
    GameObject* group = nullptr;
    // The component sits on the panel and not on the group, so hiding the group does not stop the
    // code that must show it again. SetActive is called only on a change, not on every update.
    void Update() override {
        const bool show = SM::EditMode == EditModes::IsMenu;
        if (group && group->activeSelf() != show) group->SetActive(show);
    }
};

// Makes a centred button with its tooltip; the caller sets onClick.
engine::UIButton* Button(GameObject* parent, const char* name, Vec2 at, Vec2 size, const char* caption,
                         const char* tip) {
    auto* b = GameObject::Create(name, parent)->AddComponent<engine::UIButton>();
    b->anchor = Anchor::Center;
    b->offset = at;
    b->size = size;
    b->caption = caption;
    b->fontSize = 18.0f;
    b->depth = kDepth;
    b->gameObject()->AddComponent<Tooltip>()->action = tip;
    return b;
}

}  // namespace

SceneSoundCtrl* BuildSceneFileActions(GameObject* scenesPanel, GameObject* exportBtn) {
    GameObject* group = GameObject::Create("SceneFileActions", scenesPanel);
    // Fills the panel, so the children's centre anchors refer to the panel's centre.
    group->AddComponent<engine::UIWidget>()->fillParent = true;
    scenesPanel->AddComponent<ShownInMenu>()->group = group;

    if (exportBtn) {
        exportBtn->transform().SetParent(&group->transform(), false);
        if (auto* b = exportBtn->GetComponent<engine::UIButton>()) {
            b->anchor = Anchor::Center;
            b->offset = Vec2(-110.0f, -80.0f);
            b->size = Vec2(220.0f, 44.0f);
            b->caption = "export glTF";
            // Drops the sprite the button came with, leaving it to its caption like the buttons
            // made here.
            b->spriteName.clear();
            b->atlas = nullptr;
            b->fontSize = 18.0f;
            b->depth = kDepth;
        }
        Tooltip* tip = exportBtn->GetComponent<Tooltip>();
        // Reuses a tooltip the button already has, so it does not end up with two.
        if (!tip) tip = exportBtn->AddComponent<Tooltip>();
        tip->action = "Export the scene with its animation as glTF (.glb) into ZendraShots";
    }

    auto* label = GameObject::Create("SoundLbl", group)->AddComponent<engine::UILabel>();
    label->anchor = Anchor::Center;
    label->offset = Vec2(-130.0f, -140.0f);
    label->size = Vec2(180.0f, 40.0f);
    label->fontSize = 18.0f;
    label->depth = kDepth;
    label->align = engine::UILabel::Align::Left;
    label->supportEncoding = false;  // a file name is shown as it is, brackets and all
    auto* set = Button(group, "SetSoundBtn", Vec2(50.0f, -140.0f), Vec2(110.0f, 44.0f), "set sound",
                       "Choose the scene's sound (WAV, FLAC, OGG or MP3); movies and playback carry it");
    // The offset is 120 from the previous button's and both are 110 wide, which leaves a gap of
    // 10.
    auto* del = Button(group, "DelSoundBtn", Vec2(170.0f, -140.0f), Vec2(110.0f, 44.0f), "remove",
                       "Remove the scene's sound (the scene's files stay)");
    auto* ctrl = group->AddComponent<SceneSoundCtrl>();
    // The fields are set after the control is added; its Refresh skips a null label or button, so
    // an earlier call does no harm.
    ctrl->SoundLbl = label;
    ctrl->DelSoundBtn = del->gameObject();
    // The lambdas keep a plain pointer. Control and buttons live in the same group, so neither
    // should be removed alone.
    set->onClick = [ctrl] { ctrl->PickSound(); };
    del->onClick = [ctrl] { ctrl->RemoveSound(); };
    // Starts hidden until an update finds the menu open; enabling the group then runs the
    // control's Refresh with everything connected.
    group->SetActive(false);
    return ctrl;
}

}  // namespace zendra
