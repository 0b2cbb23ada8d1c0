#include "ui/UnsavedChangesDialog.h"

#include "animation/Anims.h"
#include "core/EditorDocument.h"
#include "ui/IButtonsController.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "lands/Chunk.h"
#include "ui/ControlLayout.h"

namespace zendra {

bool UnsavedChangesDialog::HasUnsavedChanges() {
    if (!SM::SceneReady()) return false;
    return EditorDocument::Unsaved();
}

bool UnsavedChangesDialog::IsOpen() const { return gameObject()->activeSelf(); }

void UnsavedChangesDialog::Guard(const std::string& what, std::function<void()> proceed) {
    if (!HasUnsavedChanges() || !current) {
        proceed();
        return;
    }
    current->pending_ = std::move(proceed);
    if (current->Question)
        current->Question->SetText("Scene \"" + SM::SceneName + "\" has unsaved changes.\nSave them before you " + what + "?");
    current->gameObject()->SetActive(true);
}

void UnsavedChangesDialog::Save() {
    SM::SaveSceneAndAnims();
    // A failed write has said so on the message line and left the work unsaved: stay here.
    if (HasUnsavedChanges()) return;
    // Nothing is thrown away at this point: Discard only hides the panel and runs the waiting
    // action.
    Discard();
}

void UnsavedChangesDialog::Discard() {
    gameObject()->SetActive(false);
    // The action is moved out and the member cleared before the call, because the action may
    // itself reach Guard and park a new one, which clearing afterwards would wipe.
    auto go = std::move(pending_);
    pending_ = nullptr;
    if (go) go();
}

void UnsavedChangesDialog::Cancel() {
    pending_ = nullptr;
    gameObject()->SetActive(false);
}

UnsavedChangesDialog* BuildUnsavedChangesDialog(engine::GameObject* uiRoot) {
    engine::GameObject* go = engine::GameObject::Create("UnsavedChangesDialog", uiRoot);
    // A full-screen shade that takes every tap: nothing else changes while it asks.
    auto* shade = go->AddComponent<engine::UIButton>();
    shade->fillParent = true;
    shade->color = shade->pressedColor = engine::Vec4(0.0f, 0.0f, 0.0f, 0.6f);
    shade->depth = 30;
    auto* box = engine::GameObject::Create("Box", go)->AddComponent<engine::UIButton>();
    box->size = engine::Vec2(560.0f, 220.0f);
    box->color = box->pressedColor = engine::Vec4(0.12f, 0.14f, 0.2f, 0.97f);
    box->depth = 31;
    auto* dialog = go->AddComponent<UnsavedChangesDialog>();
    auto* q = engine::GameObject::Create("Question", box->gameObject())->AddComponent<engine::UILabel>();
    q->anchor = engine::Anchor::Top;
    q->offset = engine::Vec2(0.0f, -24.0f);
    q->size = engine::Vec2(520.0f, 90.0f);
    q->depth = 32;
    dialog->Question = q;
    for (const auto& [name, action] : {std::pair{"SaveChangesBtn", &UnsavedChangesDialog::Save},
                             std::pair{"DiscardChangesBtn", &UnsavedChangesDialog::Discard},
                             std::pair{"CancelChangesBtn", &UnsavedChangesDialog::Cancel}}) {
        auto* b = MakeControl<engine::UIButton>(name, box->gameObject());
        b->depth = 32;
        b->onClick = [dialog, act = action] { (dialog->*act)(); };
    }
    go->SetActive(false);
    return dialog;
}

}  // namespace zendra
