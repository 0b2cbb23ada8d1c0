/*
 * Tracks which revision the document is at and keeps a bounded list of steps that can be undone
 * and redone. Changed and Record move it to a new revision, while Undo and Redo share Walk, which
 * shifts the `done` boundary and returns to the revisions stored in the steps. Saving compares
 * against those same numbers.
 */
#include "core/EditorDocument.h"

namespace zendra {

EditorDocument::State EditorDocument::s_;

// The step maker is part of the state, so it has to be set again after a reset.
void EditorDocument::Reset() { s_ = State{}; }
EditorDocument::Revision EditorDocument::Current() { return s_.current; }
uint32_t EditorDocument::ChangedSinceSave() { return s_.changedKinds; }

void EditorDocument::Mark(DocChange what) {
    // Numbers come from `issued`, not `current`, so none is reused: after undoing from 5 to 4, a
    // new change gets 6, and a save made at 5 still differs.
    s_.current = ++s_.issued;
    s_.changedKinds |= 1u << static_cast<unsigned>(what);
}

void EditorDocument::SetStepMaker(StepMaker maker) { s_.maker = std::move(maker); }

void EditorDocument::Sync() {
    if (s_.maker.sync) s_.maker.sync();
}

void EditorDocument::Changed(DocChange what) {
    if (s_.applying > 0) return;
    std::optional<Apply> step = s_.maker.make ? s_.maker.make(what) : std::nullopt;
    if (!step)
        Mark(what);
    else if (*step)
        Record(what, "", std::move(*step));
}

void EditorDocument::Record(DocChange what, std::string label, Apply apply) {
    if (s_.applying > 0) return;
    const Revision before = s_.current;
    Mark(what);
    s_.steps.resize(s_.done);  // a new change drops what could be redone
    s_.steps.push_back({++s_.lastId, what, std::move(label), std::move(apply), before, s_.current});
    if (s_.steps.size() > kMaxSteps) s_.steps.erase(s_.steps.begin());
    s_.done = s_.steps.size();
}

uint64_t EditorDocument::LastStepId() {
    return s_.done > 0 && s_.done == s_.steps.size() ? s_.steps.back().id : 0;
}

bool EditorDocument::Amend(uint64_t stepId) {
    if (s_.applying > 0 || stepId == 0 || LastStepId() != stepId) return false;
    Step& last = s_.steps.back();
    // A change marked in between would be undone with this step's state without its revision.
    if (s_.current != last.after) return false;
    Mark(last.what);
    // Moving the step's end along lets a later undo start from a matching revision and land on
    // `before`.
    last.after = s_.current;
    return true;
}

// An empty `saved` differs from every revision, so a document never written counts as unsaved.
bool EditorDocument::Unsaved() { return s_.saved != s_.current; }

void EditorDocument::Saved(Revision written) {
    s_.saved = written;
    // Changes marked after `written` keep their kinds for the next save.
    if (written == s_.current) s_.changedKinds = 0;
}

void EditorDocument::Opened(bool fromFile) {
    s_.steps.clear();
    s_.done = 0;
    s_.current = ++s_.issued;
    s_.changedKinds = 0;
    if (fromFile)
        s_.saved = s_.current;
    else
        s_.saved.reset();
    Sync();
}

void EditorDocument::Restored() {
    Opened(false);
    s_.changedKinds = ~0u;
}

bool EditorDocument::Walk(bool redo) {
    while (redo ? s_.done < s_.steps.size() : s_.done > 0) {
        // With `done` at 3, undo applies steps[2] and redo steps[3]; the boundary moves first, so
        // a step that fails stays passed over.
        const size_t i = redo ? s_.done++ : --s_.done;
        // The step is copied: its apply may record nothing, but it may reach code that resets us.
        const Step step = s_.steps[i];
        ++s_.applying;
        const bool applied = step.apply(redo);
        --s_.applying;
        if (!applied) continue;
        // A step from 4 to 5 undone at 5 gives 4; if an unrecorded change had made it 6, the undo
        // gives 7.
        const Revision from = redo ? step.before : step.after;
        const Revision to = redo ? step.after : step.before;
        // Only a walk from where the step left the document lands on a known revision.
        s_.current = s_.current == from ? to : ++s_.issued;
        s_.changedKinds |= 1u << static_cast<unsigned>(step.what);
        Sync();
        return true;
    }
    return false;
}

bool EditorDocument::Undo() { return Walk(false); }
bool EditorDocument::Redo() { return Walk(true); }
size_t EditorDocument::UndoCount() { return s_.done; }
size_t EditorDocument::RedoCount() { return s_.steps.size() - s_.done; }
std::string EditorDocument::UndoLabel() { return s_.done > 0 ? s_.steps[s_.done - 1].label : std::string(); }

}  // namespace zendra
