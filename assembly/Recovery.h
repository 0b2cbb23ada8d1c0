#pragma once
// Copies of unsaved work, so that a crash, a kill or a lost battery loses at most half a minute.
// While anything is unsaved (a changed clip, land or scene) the editor writes the scene, its
// changed clips and its land into <data>/Recovery/, never into the user's own folders; the note
// "recovery.json" is written last, so a copy cut short is never offered. At the next start the
// offer panel restores the copy into the editor as unsaved work or throws it away.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace zendra {

struct RecoveryNote {
    std::string scene;               // the scene's name
    std::string land;                // land name; empty when the land was saved
    std::vector<std::string> clips;  // names of the changed clips
    std::time_t savedAt = 0;         // seconds since 1970
};

class Recovery {
public:
    static constexpr const char* FolderName = "Recovery";
    static constexpr const char* NoteName = "recovery.json";
    static constexpr float PeriodSeconds = 30.0f;

    static std::string Folder();  // <data>/Recovery
    // A changed clip or land, or a scene change the save button stands for.
    static bool HasUnsavedWork();
    // Writes the copy of the current work; false with the reason.
    static bool Write(std::string* error = nullptr);
    // The note of a complete copy, or nothing.
    static std::optional<RecoveryNote> ReadNote();
    // The note's text as JSON: a plain scene name, an optional land, plain clip names (others are
    // left out) and the time; nothing when the text is no such note.
    static std::optional<RecoveryNote> ParseNote(const std::string& text);
    // Opens the copy as the current scene, its clips and land unsaved; false with the reason.
    static bool Restore(std::string* error = nullptr);
    static void Discard();
};

class RecoveryKeeper;

// The class-wide state of RecoveryKeeper, with its initial values.
struct RecoveryKeeperState {
    RecoveryKeeper* current = nullptr;  // registered at creation
};

// Writes the copy every PeriodSeconds while work is unsaved and removes the copy it wrote once
// everything is saved. Time comes from the loop's frame time.
class RecoveryKeeper : public engine::Component {
public:
    // All class-wide state; the folder's reset assigns a fresh one. The names below refer into it.
    static inline RecoveryKeeperState state;
    float sinceCopy = 0.0f;     // seconds
    bool wroteCopy = false;     // this run's copy is in the folder
    bool offerPending = false;  // an earlier run's copy waits for the user's choice

    void Update() override;
    // At a fatal signal or an exit without a save: the copy now, if anything is unsaved.
    void CopyNow();

    static inline RecoveryKeeper*& current = state.current;  // registered at creation
    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
};

// The panel that offers an earlier run's copy: its text and the restore and discard buttons.
class RecoveryOffer : public engine::Component {
public:
    engine::UILabel* Text = nullptr;
    RecoveryKeeper* Keeper = nullptr;

    void Start() override;
    void RestoreWork();  // RestoreRecoveryBtn
    void DiscardWork();  // DiscardRecoveryBtn
};

// Builds the keeper and the offer panel under `ui`.
RecoveryOffer* BuildRecovery(engine::GameObject* ui);

}  // namespace zendra
