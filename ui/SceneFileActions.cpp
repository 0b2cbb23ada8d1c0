#include "ui/SceneFileActions.h"

#include "core/Enums.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIWidget.h"
#include "ui/ControlLayout.h"
#include "ui/SceneSoundCtrl.h"

namespace zendra {

using engine::GameObject;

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

engine::UIButton* Button(GameObject* parent, const char* name) {
    auto* b = MakeControl<engine::UIButton>(name, parent);
    b->fontSize = 18.0f;
    b->depth = kDepth;
    return b;
}

}  // namespace

SceneSoundCtrl* BuildSceneFileActions(GameObject* scenesPanel, GameObject* exportBtn) {
    GameObject* group = GameObject::Create("SceneFileActions", scenesPanel);
    group->AddComponent<engine::UIWidget>()->fillParent = true;
    scenesPanel->AddComponent<ShownInMenu>()->group = group;

    if (exportBtn) {
        exportBtn->transform().SetParent(&group->transform(), false);
        if (auto* b = exportBtn->GetComponent<engine::UIButton>()) {
            b->fontSize = 18.0f;
            b->depth = kDepth;
        }
    }

    auto* label = MakeControl<engine::UILabel>("SoundLbl", group);
    label->fontSize = 18.0f;
    label->depth = kDepth;
    label->align = engine::UILabel::Align::Left;
    label->supportEncoding = false;  // a file name is shown as it is, brackets and all
    auto* set = Button(group, "SetSoundBtn");
    auto* del = Button(group, "DelSoundBtn");
    auto* ctrl = group->AddComponent<SceneSoundCtrl>();
    ctrl->SoundLbl = label;
    ctrl->DelSoundBtn = del->gameObject();
    set->onClick = [ctrl] { ctrl->PickSound(); };
    del->onClick = [ctrl] { ctrl->RemoveSound(); };
    group->SetActive(false);
    return ctrl;
}

}  // namespace zendra
