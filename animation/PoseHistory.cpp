/*
 * Records pose changes as before-and-after pairs of a key frame and moves back and forth through
 * them. Recording copies the frame into a pending step, the caller writes its bones, and Recorded
 * completes that step, merges it into an open drag's step or throws it away, so the two calls must
 * bracket the write in that order. The state sits in one function-local struct, where an index
 * splits the list into steps to undo and steps to redo. Undo and Redo move that index and let
 * Apply write the frame and refresh the controllers showing it, with recording switched off
 * meanwhile.
 */
#include "animation/PoseHistory.h"

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

struct State {
    std::vector<PoseHistory::Step> steps;  // oldest first
    // With 5 steps and two undos, done is 3: steps 0 to 2 can still be undone, 3 and 4 redone.
    size_t done = 0;                       // steps[0, done) can be undone, the rest redone
    std::string scene;                     // the scene the steps belong to
    bool open = false;                     // a drag's changes merge into the last step
    bool merging = false;                  // the open drag has its step already
    bool applying = false;                 // undo and redo write frames without recording
    PoseHistory::Step pending;
    bool pendingValid = false;
};

State& S() {
    static State s;
    return s;
}

void ForgetOtherScenes() {
    State& s = S();
    if (s.scene == SM::SceneName) return;
    s.steps.clear();
    s.done = 0;
    s.scene = SM::SceneName;
    // The step an open drag was extending is gone with the list, so its next change must start a
    // new one.
    s.merging = false;
}

}  // namespace

void PoseHistory::Recording(const AnimsController& c) {
    State& s = S();
    // Invalidated first, so that an early return here cannot leave an old before-frame for
    // Recorded to pair with a later write.
    s.pendingValid = false;
    if (s.applying) return;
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
    if (s.applying || !s.pendingValid) return;
    s.pendingValid = false;
    const AnimClass* clip = c.CurrClip();
    if (!clip || c.currFrameInd != s.pending.frame || clip->AnimName != s.pending.clip) return;
    s.pending.after = clip->RotsFramesList[static_cast<size_t>(c.currFrameInd)];
    s.pending.posAfter = clip->PosFramesList[static_cast<size_t>(c.currFrameInd)];
    ForgetOtherScenes();
    // Only the newest step can be extended, and only while nothing is undone. It keeps its first
    // before-frame: a drag that starts at 5 degrees and stores 10, 15 and 20 ends as one step from
    // 5 to 20.
    if (s.open && s.merging && s.done > 0 && s.done == s.steps.size()) {
        Step& last = s.steps.back();
        if (last.clip == s.pending.clip && last.frame == s.pending.frame && last.charInd == s.pending.charInd) {
            last.after = s.pending.after;
            last.posAfter = s.pending.posAfter;
            return;
        }
    }
    if (s.pending.before == s.pending.after && s.pending.posBefore == s.pending.posAfter) return;  // nothing changed
    s.steps.resize(s.done);  // a new change drops what could be redone
    s.steps.push_back(s.pending);
    if (s.steps.size() > kMaxSteps) s.steps.erase(s.steps.begin());
    s.done = s.steps.size();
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

bool PoseHistory::Apply(const Step& step, bool after) {
    const int animId = Anims::CheckIfAnimInMemory(step.clip);
    AnimClass* clip = Anims::At(animId);
    if (!clip || step.frame < 0 || step.frame >= clip->FramesCount()) return false;
    State& s = S();
    // Stays set until the end, so that a frame store reached through the calls below is not
    // recorded as a new step.
    s.applying = true;
    clip->RotsFramesList[static_cast<size_t>(step.frame)] = after ? step.after : step.before;
    clip->PosFramesList[static_cast<size_t>(step.frame)] = after ? step.posAfter : step.posBefore;
    clip->IsSaved = false;
    // The step's character shows the frame it changed; others showing it follow.
    if (step.charInd >= 0 && step.charInd < SM::CharactersCount() && step.charInd < SM::ValidCharsCount) {
        SM::SelectCharacter(step.charInd);
        AnimsController* c = SM::AnimsControllers[static_cast<size_t>(step.charInd)];
        // Only a character still on this clip is moved to the step's frame; one that has gone on
        // to another clip keeps its place.
        if (c->CurrClip() == clip && c->currFrameInd != step.frame) {
            c->currFrameInd = step.frame;
            c->SetPoseToIntFrame(step.frame);
        }
    }
    for (AnimsController* c : SM::AnimsControllers)
        if (c && c->CurrClip() == clip && c->currFrameInd == step.frame) c->SetPoseToIntFrame(step.frame);
    AnimsController::ShowSaveSceneBtn();
    s.applying = false;
    return true;
}

bool PoseHistory::Undo() {
    ForgetOtherScenes();
    State& s = S();
    s.merging = false;
    while (s.done > 0) {
        // Lowered before Apply, so a step that cannot be applied also counts as undone and the
        // loop is sure to end.
        --s.done;
        // A step whose clip or frame is gone is passed over.
        if (Apply(s.steps[s.done], false)) return true;
    }
    return false;
}

bool PoseHistory::Redo() {
    ForgetOtherScenes();
    State& s = S();
    s.merging = false;
    while (s.done < s.steps.size()) {
        const size_t i = s.done++;
        if (Apply(s.steps[i], true)) return true;
    }
    return false;
}

size_t PoseHistory::UndoCount() {
    ForgetOtherScenes();
    return S().done;
}

size_t PoseHistory::RedoCount() {
    ForgetOtherScenes();
    return S().steps.size() - S().done;
}

void PoseHistory::Subscribe() {
    GameEventManager::TransformationStarted += [](int, engine::GameObject*) { OpenStep(); };
    GameEventManager::ShowUndoBtn += [](int show) {
        if (show == 1) CloseStep();
    };
}

void PoseHistory::Reset() { S() = State{}; }

}  // namespace zendra
