#pragma once
// Asks before unsaved work would be lost (a new or another scene, closing the editor): Save,
// Discard or Cancel. Save stores the scene and its clips and goes on only when the save left
// nothing unsaved; Discard goes on; Cancel keeps everything as it was.

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace zendra {

class UnsavedChangesDialog : public engine::Component {
public:
    engine::UILabel* Question = nullptr;
    static inline UnsavedChangesDialog* current = nullptr;

    // The scene, a clip or the land has changes that no file holds yet.
    static bool HasUnsavedChanges();
    // Runs `proceed` now when nothing is unsaved, otherwise once the user chose Save or Discard.
    // `what` says what would happen ("open another scene").
    static void Guard(const std::string& what, std::function<void()> proceed);
    bool IsOpen() const;

    void Save();
    void Discard();
    void Cancel();

    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }

private:
    std::function<void()> pending_;
};

// The dialog's panel under `uiRoot`, hidden: "SaveChangesBtn", "DiscardChangesBtn", "CancelChangesBtn".
UnsavedChangesDialog* BuildUnsavedChangesDialog(engine::GameObject* uiRoot);

}  // namespace zendra
