/*
 * Builds pose undo steps from two snapshots of the current key frame. Recording takes the frame
 * before a write and Recorded takes it after, so they must run as a pair around it. The state
 * shared through S() decides whether the result becomes a new step or extends the one an open drag
 * made, and Apply later writes either side back into the clip.
 */
#include "animation/PoseHistory.h"

#include <memory>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

struct State {
    bool open = false;     // a drag's changes merge into the last step
    bool merging = false;  // the open drag has its step already
    PoseHistory::Step pending;
    bool pendingValid = false;
    std::shared_ptr<PoseHistory::Step> last;  // the step the open drag merges into
    uint64_t lastId = 0;                      // its id in the document's history
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void PoseHistory::Recording(const AnimsController& c) {
    State& s = S();
    // Cleared before the checks, so an early return cannot leave an older snapshot for Recorded to
    // pair with this write.
    s.pendingValid = false;
    const AnimClass* clip = c.CurrClip();
    if (!clip || c.currFrameInd < 0 || c.currFrameInd >= clip->FramesCount()) return;
    s.pending.charInd = c.AnimCtrlrID;
    s.pending.clip = clip->AnimName;
    s.pending.frame = c.currFrameInd;
    s.pending.before = clip->RotsFramesList[static_cast<size_t>(c.currFrameInd)];
    s.pending.posBefore = clip->PosFramesList[static_cast<size_t>(c.currFrameInd)];
    s.pendingValid = true;
}

void PoseHistory::Recorded(const AnimsController& c) {
    State& s = S();
    if (!s.pendingValid) return;
    s.pendingValid = false;
    const AnimClass* clip = c.CurrClip();
    // A snapshot from another frame or clip would make a false before and after pair, so it is
    // dropped.
    if (!clip || c.currFrameInd != s.pending.frame || clip->AnimName != s.pending.clip) return;
    s.pending.after = clip->RotsFramesList[static_cast<size_t>(c.currFrameInd)];
    s.pending.posAfter = clip->PosFramesList[static_cast<size_t>(c.currFrameInd)];
    // Only the after side moves, so undo still returns to the pose from before the drag. Amend
    // comes last and is asked only when clip, frame and character all match.
    if (s.open && s.merging && s.last && s.last->clip == s.pending.clip && s.last->frame == s.pending.frame &&
        s.last->charInd == s.pending.charInd && EditorDocument::Amend(s.lastId)) {
        s.last->after = s.pending.after;
        s.last->posAfter = s.pending.posAfter;
        return;
    }
    if (s.pending.before == s.pending.after && s.pending.posBefore == s.pending.posAfter) return;  // nothing changed
    s.last = std::make_shared<Step>(s.pending);
    // The lambda shares the step instead of copying it, so what a drag merges in later is also
    // what redo applies.
    EditorDocument::Record(DocChange::Pose, "pose", [step = s.last](bool redo) { return Apply(*step, redo); });
    s.lastId = EditorDocument::LastStepId();
    // Outside a drag this stays false, and the next write gets a step of its own.
    s.merging = s.open;
}

void PoseHistory::OpenStep() {
    S().open = true;
    S().merging = false;
}

void PoseHistory::CloseStep() {
    S().open = false;
    S().merging = false;
}

bool PoseHistory::Apply(const Step& step, bool redo) {
    // After an undo or redo, further changes of an open drag must start a new step, not rewrite
    // the one just applied.
    S().merging = false;
    const int animId = Anims::CheckIfAnimInMemory(step.clip);
    AnimClass* clip = Anims::At(animId);
    if (!clip || step.frame < 0 || step.frame >= clip->FramesCount()) return false;
    clip->RotsFramesList[static_cast<size_t>(step.frame)] = redo ? step.after : step.before;
    clip->PosFramesList[static_cast<size_t>(step.frame)] = redo ? step.posAfter : step.posBefore;
    clip->IsSaved = false;
    // The step's character shows the frame it changed; others showing it follow.
    if (step.charInd >= 0 && step.charInd < SM::CharactersCount() && step.charInd < SM::ValidCharsCount) {
        SM::SelectCharacter(step.charInd);
        AnimsController* c = SM::AnimsControllers[static_cast<size_t>(step.charInd)];
        if (c->CurrClip() == clip && c->currFrameInd != step.frame) {
            c->currFrameInd = step.frame;
            c->SetPoseToIntFrame(step.frame);
        }
    }
    for (AnimsController* c : SM::AnimsControllers)
        if (c && c->CurrClip() == clip && c->currFrameInd == step.frame) c->SetPoseToIntFrame(step.frame);
    return true;
}

void PoseHistory::Subscribe() {
    GameEventManager::TransformationStarted += [](int, engine::GameObject*) { OpenStep(); };
    GameEventManager::ShowUndoBtn += [](int show) {
        if (show == 1) CloseStep();
    };
}

void PoseHistory::Reset() { S() = State{}; }

}  // namespace zendra
