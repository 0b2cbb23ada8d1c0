#pragma once
// The user's work as one document: the open scene with its clips, land, outfit, props and sound.
// Every change is marked here, with what changed; a save records the revision it wrote, and the
// work is unsaved exactly while the revision differs from that one. The title's mark, the save
// button, the prompt before work would be lost and the recovery copy all ask Unsaved(), never a
// widget.
//
// The undo history belongs to the document too (one per document, dropped when another scene is
// opened or made). Undo and redo move the revision back and forth like the steps they apply, so
// undoing back to the saved state is saved again (the clean point of an undo stack). A change
// marked without a step gets a revision of its own that no undo returns to.
//
// Re-entrancy: a step's apply may mark changes; those marks are absorbed by the undo or redo that
// runs it and make no step of their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zendra {

// What a change touched; the save writes the files these belong to.
enum class DocChange : uint8_t {
    Pose,      // a key frame's bones
    Frames,    // key frames added or deleted
    Queue,     // a character's queue: entries, repeats, in-betweens, play modes, clip names
    Roster,    // characters added or removed
    Outfit,    // skin, limbs, hat, hat height
    Prop,      // hand props, their size and texture offset
    Land,      // bricks of the land
    Sound,     // the scene's sound
    Path,      // path nodes and character placement
    FreeProp,  // the free prop's object, place and turn
    Scene,     // anything else the scene file holds
    Camera,    // the movie camera's keys
};

class EditorDocument {
public:
    using Revision = uint64_t;
    static constexpr size_t kMaxSteps = 100;

    // Applies a step: `redo` false puts the state before it back, true the state after. False
    // when what the step changed is gone (the step is then passed over).
    using Apply = std::function<bool(bool redo)>;

    // Makes the undo step of a change marked by Changed() (a layer above the marking code knows
    // how to take and rebuild the scene): no value for a kind it does not keep (the change is
    // marked without a step), an empty Apply when nothing changed after all (nothing is marked).
    // `sync` runs whenever the document moved otherwise (opened, undone, redone), so the maker's
    // picture of the state before the next change stays true; until the first, it has none.
    struct StepMaker {
        std::function<std::optional<Apply>(DocChange what)> make;
        std::function<void()> sync;
    };
    static void SetStepMaker(StepMaker maker);

    // A change already made; its step comes from the step maker, if any.
    static void Changed(DocChange what);
    // A change with its undo step; the change itself has already been made.
    static void Record(DocChange what, std::string label, Apply apply);
    // Merges a further change into the last step (one drag, one step) when `stepId` is still the
    // last done step with nothing to redo after it; otherwise false and nothing is marked.
    static bool Amend(uint64_t stepId);
    // The id of the last done step with nothing to redo after it, 0 when there is none.
    static uint64_t LastStepId();

    static bool Unsaved();
    static Revision Current();
    // The save wrote the document as it stood at `written`.
    static void Saved(Revision written);
    // A scene was opened (clean) or made anew (unsaved until it is first written); the history
    // of the earlier document is dropped.
    static void Opened(bool fromFile);
    // Work restored from a recovery copy: unsaved, whatever the files hold.
    static void Restored();

    // False when there is nothing (left) to undo or redo.
    static bool Undo();
    static bool Redo();
    static size_t UndoCount();
    static size_t RedoCount();
    // What the next undo would take back ("" when nothing).
    static std::string UndoLabel();
    // The kinds changed since the last save, a bit per DocChange.
    static uint32_t ChangedSinceSave();

    static void Reset();

private:
    struct Step {
        uint64_t id = 0;
        DocChange what = DocChange::Scene;
        std::string label;
        Apply apply;
        Revision before = 0, after = 0;
    };
    struct State {
        Revision current = 0;
        Revision issued = 0;              // the last revision handed out
        std::optional<Revision> saved = 0;  // none: the document was never written
        std::vector<Step> steps;           // oldest first
        size_t done = 0;                   // steps[0, done) can be undone, the rest redone
        uint64_t lastId = 0;
        uint32_t changedKinds = 0;
        int applying = 0;  // inside a step's apply: its marks belong to the undo or redo
        StepMaker maker;
    };
    static void Mark(DocChange what);
    static bool Walk(bool redo);
    static void Sync();
    static State s_;
};

}  // namespace zendra
