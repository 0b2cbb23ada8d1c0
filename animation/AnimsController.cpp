/*
 * Steps one character through the key frames of its clip queue and edits those frames in the
 * shared clips. Handlers subscribed in Awake work on the clip that currAnim picks from
 * AnimStructs: stepping copies a stored frame to the bones, while a finished pose edit copies the
 * bones back into the clip. Edits clear IsSaved, and adding, deleting or retiming a key also
 * records an undo step that finds its clip again by name. currFrameInd has to be set before a pose
 * is shown, because the ghost frames are worked out from it.
 */
#include "animation/AnimsController.h"

#include <algorithm>
#include <memory>

#include "animation/Anims.h"
#include "animation/GhostsManager.h"
#include "animation/PoseHistory.h"
#include "animation/TimelineClass.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "core/IShadowsCtrlr.h"

namespace zendra {

using GEM = GameEventManager;

// ---- Lifecycle ----

void AnimsController::Awake() {
    // Registration: the roster's SM.AddAnimsController does the further set-up of the character.
    SM::AnimsControllers.push_back(this);
    // Read after the push above, so that the number is this controller's own index in
    // SM::AnimsControllers.
    AnimCtrlrID = SM::CharactersCount() - 1;

    // The handlers capture this, so they must be dropped before the object goes away. OnDestroy
    // pairs each slot with its event by number; a change of order here has to be made there too.
    tokens_[0] = GEM::ChangeFrame += [this](int v) { ChangeFrame(v); };
    tokens_[1] = GEM::PlusFrame += [this](int v) { PlusFrame(v); };
    tokens_[2] = GEM::DeleteFrame += [this](int v) { DeleteFrame(v); };
    tokens_[3] = GEM::GoToFrame += [this](int v) { GoToFrame(v); };
    tokens_[4] = GEM::TransformationStarted += [this](int c, engine::GameObject* s) { TransformationStarted(c, s); };
    tokens_[5] = GEM::TransformationEnded += [this](int c, engine::GameObject* s) { TransformationEnded(c, s); };
    tokens_[6] = GEM::UnDo += [this](int v) { UnDo(v); };
    subscribed_ = true;

    // Must run before the hat lookup, which starts from bones[4].
    FindBones();
    if (bones[4]) {
        if (engine::Transform* hat = bones[4]->Find("hatSeat/hat")) Hat = hat->gameObject();
    }
    gameObject()->GetComponentsInChildren<engine::Collider>(personColliders, true);
}

void AnimsController::OnDestroy() {
    // Without a finished Awake the tokens are still zero and belong to no subscription of this
    // controller.
    if (!subscribed_) return;
    GEM::ChangeFrame.Unsubscribe(tokens_[0]);
    GEM::PlusFrame.Unsubscribe(tokens_[1]);
    GEM::DeleteFrame.Unsubscribe(tokens_[2]);
    GEM::GoToFrame.Unsubscribe(tokens_[3]);
    GEM::TransformationStarted.Unsubscribe(tokens_[4]);
    GEM::TransformationEnded.Unsubscribe(tokens_[5]);
    GEM::UnDo.Unsubscribe(tokens_[6]);
    subscribed_ = false;
}

void AnimsController::FindBones() {
    if (!Root) {
        if (engine::Transform* r = transform()->Find(Constansts::RigName.substr(0, Constansts::RigName.size() - 1)))
            Root = r->gameObject();
    }
    // The paths follow the actual name of Root, so a root set beforehand may be named differently.
    // A bone that is not found stays null, which is why the loops over bones test each pointer.
    const std::string prefix = (Root ? Root->name : std::string("floor_Bone")) + Constansts::Slash;
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i] = transform()->Find(prefix + Constansts::ByteBoneNames[i]);
        if (!bones[i]) engine::Log::Dev("bone not found: " + prefix + Constansts::ByteBoneNames[i]);
    }
}

// Assigns into the existing object, so the static references rotsForUndo, trForUndo and undoTaken
// stay bound to live storage.
void AnimsController::Reset() { state = AnimsControllerState{}; }

// ---- Properties ----

AnimClass* AnimsController::CurrClip() const {
    // An empty queue with currAnim 0 ends here, since 0 >= 0; callers must expect nullptr.
    if (currAnim < 0 || currAnim >= static_cast<int>(AnimStructs.size())) return nullptr;
    return Anims::At(AnimStructs[static_cast<size_t>(currAnim)].AnimId);
}

int AnimsController::CurrAnimFramesCount() const {
    AnimClass* clip = CurrClip();
    return clip ? clip->FramesCount() : 0;
}

bool AnimsController::IsActiveCharacter() const { return AnimCtrlrID == SM::ActiveAnimController; }

void AnimsController::UpdateShadow() {
    if (ShadowsCtrlrScript) ShadowsCtrlrScript->UpdatePos();
}

// ---- Showing key frames ----

void AnimsController::SetPoseToIntFrame(int frameNum) {
    // The ghosts are placed around currFrameInd, not frameNum, so callers move the cursor first.
    // They go through the overload taking a span, which does not come back here.
    if (!TimelineClass::Play && IsActiveCharacter()) SetGhostsToIntFrame();
    SetPoseToIntFrame(frameNum, bones);
}

void AnimsController::SetPoseToIntFrame(int frameNum, std::span<engine::Transform* const> bonesToSet) {
    AnimClass* clip = CurrClip();
    // A clip whose file was missing has no frames; there is nothing to show.
    if (!clip || frameNum < 0 || frameNum >= clip->FramesCount()) return;
    const BoneRots& rots = clip->RotsFramesList[static_cast<size_t>(frameNum)];
    size_t n = std::min(bonesToSet.size(), rots.size());
    for (size_t i = 0; i < n; ++i)
        if (bonesToSet[i]) bonesToSet[i]->localRotation = rots[i];
    if (!bonesToSet.empty() && bonesToSet[0])
        bonesToSet[0]->localPosition = clip->PosFramesList[static_cast<size_t>(frameNum)];
    // The same code also poses ghosts; comparing the data pointers lets only the character's own
    // rig report a frame. Listeners get 1-based numbers: index 0 is reported as 1.
    if (IsActiveCharacter() && bonesToSet.data() == bones.data()) GEM::TriggerFrameChanged(frameNum + 1);
}

void AnimsController::StoreChangesOfAnimFrame() {
    AnimClass* clip = CurrClip();
    if (!clip || currFrameInd < 0 || currFrameInd >= clip->FramesCount()) return;
    // The history calls bracket the write: Recording runs while the clip still holds the old
    // frame, Recorded once it holds the new one.
    PoseHistory::Recording(*this);
    BoneRots& rots = clip->RotsFramesList[static_cast<size_t>(currFrameInd)];
    // A missing bone keeps the rotation already stored for it.
    for (size_t i = 0; i < rots.size(); ++i)
        if (bones[i]) rots[i] = bones[i]->localRotation;
    if (bones[0]) clip->PosFramesList[static_cast<size_t>(currFrameInd)] = bones[0]->localPosition;
    clip->IsSaved = false;
    PoseHistory::Recorded(*this);
}

// ---- Frame events ----

void AnimsController::ChangeFrame(int increm) {
    prevAmin = currAnim;
    int n = CurrAnimFramesCount();
    if (n <= 0) return;
    // Overshoot goes to the opposite end and is not taken modulo the count. With 5 frames, 4 + 1
    // gives 0 and 0 - 1 gives 4, but 3 + 4 also gives 0, not 2.
    int c = currFrameInd + increm;
    if (c < 0)
        c = n - 1;
    else if (c >= n)
        c = 0;
    RestAtKeyFrame(c);
    SetPoseToIntFrame(c);
}

void AnimsController::RestAtKeyFrame(int frameInd) {
    // A segment left half played would carry on from its middle at the next play, and its first
    // fixed step could already move on past the frame the user stepped to.
    const int n = CurrAnimFramesCount();
    currFrameInd = frameInd;
    // The last key leads back to the first: with 5 frames, key 4 moves towards 0. A clip of one
    // frame moves towards itself.
    nextFrameInd = frameInd + 1 < n ? frameInd + 1 : 0;
    inbetwNum = 0.0f;
}

void AnimsController::GoToFrame(int frameNum) {
    int n = CurrAnimFramesCount();
    if (frameNum < 1 || frameNum > n) return;
    prevAmin = currAnim;
    RestAtKeyFrame(frameNum - 1);
    SetPoseToIntFrame(currFrameInd);
    if (IsActiveCharacter()) GEM::TriggerFrameChanged(frameNum);
}

namespace {

// The step of a key frame added or deleted: the clip's frames before and after, by clip name
// (library indices shift when clips are dropped), shown again on the character that changed them.
struct FramesState {
    std::vector<BoneRots> rots;
    std::vector<engine::Vec3> pos;
    std::vector<KeyTiming> timing;
    int frame = 0;  // 0-based, the frame the character showed
};

FramesState FramesOf(const AnimClass& clip, int frame) {
    return {clip.RotsFramesList, clip.PosFramesList, clip.TimingList, frame};
}

void RecordFrames(int charInd, const std::string& clip, FramesState before, FramesState after) {
    // The step captures full copies of both states, so later edits of the clip can not alter them.
    // It returns false when no clip of that name is in the library any more.
    EditorDocument::Record(DocChange::Frames, "key frames", [=](bool redo) {
        AnimClass* c = Anims::At(Anims::CheckIfAnimInMemory(clip));
        if (!c) return false;
        const FramesState& s = redo ? after : before;
        c->RotsFramesList = s.rots;
        c->PosFramesList = s.pos;
        c->TimingList = s.timing;
        c->IsSaved = false;
        if (charInd < SM::ValidCharsCount) SM::SelectCharacter(charInd);
        for (AnimsController* a : SM::AnimsControllers) {
            // Other characters may be showing the same clip, so they are refreshed too. Their own
            // place is kept but held inside the new count: at index 5, a clip going back to 5
            // frames puts them on 4.
            if (!a || a->CurrClip() != c) continue;
            a->currFrameInd = a->AnimCtrlrID == charInd ? s.frame : std::min(a->currFrameInd, c->FramesCount() - 1);
            a->SetPoseToIntFrame(a->currFrameInd);
        }
        GEM::TriggerFramesCountChanged(c->FramesCount());
        return true;
    });
}

}  // namespace

namespace {

// These three identify the latest timing step, the one a continued drag may fold into. They are
// shared by all controllers.
uint64_t lastTimingStep = 0;
std::string lastTimingKey;
std::shared_ptr<KeyTiming> lastTimingAfter;  // what the last step's redo reaches

// Puts key `frame` of clip `clip` to `t` and lets the strip and the queue figures follow.
bool ApplyTiming(const std::string& clip, int frame, const KeyTiming& t) {
    AnimClass* c = Anims::At(Anims::CheckIfAnimInMemory(clip));
    if (!c || !c->SetTiming(frame, t)) return false;
    c->IsSaved = false;
    // The strip redraws its keys on a count change; the count itself is the same.
    GEM::TriggerFramesCountChanged(c->FramesCount());
    return true;
}

}  // namespace

bool AnimsController::SetKeyTiming(int frame, const KeyTiming& wanted, bool merge) {
    AnimClass* clip = CurrClip();
    if (!clip || frame < 0 || frame >= clip->FramesCount()) return false;
    KeyTiming t = wanted;
    t.duration = ClampDuration(t.duration);
    // Only the even entries are limited to 0 to 1; the odd ones pass as given.
    for (size_t i = 0; i < t.bezier.size(); i += 2) t.bezier[i] = std::clamp(t.bezier[i], 0.0f, 1.0f);
    const KeyTiming before = clip->Timing(frame);
    // Compared after clamping, so a drag that only pushes further past a limit changes nothing and
    // records no step.
    if (t == before) return false;
    const std::string name = clip->AnimName;
    const std::string key = name + "/" + std::to_string(frame);
    if (!ApplyTiming(name, frame, t)) return false;
    // The label guards against a step of another document that took the same id.
    if (merge && key == lastTimingKey && lastTimingAfter && EditorDocument::UndoLabel() == "key timing" &&
        EditorDocument::Amend(lastTimingStep)) {
        // The step already puts the state before the drag back; its redo now reaches `t`.
        *lastTimingAfter = t;
        return true;
    }
    // Shared with the recorded step, so a later merge can change what its redo reaches. Dragging a
    // value from 0.2 through 0.5 to 0.9 with merge set leaves one step: undo gives 0.2, redo gives
    // 0.9.
    auto after = std::make_shared<KeyTiming>(t);
    EditorDocument::Record(DocChange::Frames, "key timing", [name, frame, before, after](bool redo) {
        return ApplyTiming(name, frame, redo ? *after : before);
    });
    // Has to be read after Record, so that it names the step just made.
    lastTimingStep = EditorDocument::LastStepId();
    lastTimingKey = key;
    lastTimingAfter = after;
    return true;
}

void AnimsController::PlusFrame(int /*frame*/) {
    if (!IsActiveCharacter()) return;
    AnimClass* clip = CurrClip();
    if (!clip || clip->FramesCount() == 0) return;
    int n = clip->FramesCount();
    if (n >= Constansts::MaxFrames) return;
    // Copied before any edit; this is what undo puts back.
    const FramesState before = FramesOf(*clip, currFrameInd);
    // The new key lies halfway to the following one, and after the last key that is the first.
    // With 5 frames, key 2 blends with 3, and key 4 with 0.
    int t = currFrameInd < n - 1 ? currFrameInd + 1 : 0;
    BoneRots next = clip->RotsFramesList[static_cast<size_t>(t)];
    engine::Vec3 nextPos = clip->PosFramesList[static_cast<size_t>(t)];
    BoneRots made;
    for (size_t i = 0; i < made.size(); ++i) {
        // Starts from the bones as they stand now, not from the stored frame; a missing bone
        // simply takes the next frame's rotation.
        engine::Quat from = bones[i] ? bones[i]->localRotation : next[i];
        made[i] = engine::Nlerp(from, next[i], 0.5f);
        if (bones[i]) bones[i]->localRotation = made[i];
    }
    engine::Vec3 p = bones[0] ? bones[0]->localPosition : nextPos;
    engine::Vec3 madePos = (p + nextPos) * 0.5f;
    if (currFrameInd < n - 1) {
        clip->RotsFramesList.insert(clip->RotsFramesList.begin() + currFrameInd + 1, made);
        clip->PosFramesList.insert(clip->PosFramesList.begin() + currFrameInd + 1, madePos);
        // Shifts the later timings along with their keys. The append branch needs no such call:
        // the new key lies past the end of TimingList and so has the defaults.
        clip->TimingInserted(currFrameInd + 1);
    } else {
        clip->RotsFramesList.push_back(made);
        clip->PosFramesList.push_back(madePos);
    }
    clip->IsSaved = false;
    GEM::TriggerFramesCountChanged(n + 1);
    // Comes after the insertion, when the clip already counts n + 1 frames, so a step from the old
    // last key lands on the new one instead of wrapping to 0.
    GEM::TriggerChangeFrame(1);
    RecordFrames(AnimCtrlrID, clip->AnimName, before, FramesOf(*clip, currFrameInd));
}

void AnimsController::DeleteFrame(int /*intParam*/) {
    if (!IsActiveCharacter()) return;
    AnimClass* clip = CurrClip();
    // The last frame of a clip is never removed: a clip always keeps at least one.
    if (!clip || clip->FramesCount() < 2) return;
    int n = clip->FramesCount();
    const FramesState before = FramesOf(*clip, currFrameInd);
    // Another character may have shortened this shared clip under our current index.
    int k = std::min(currFrameInd, n - 1);
    // Deleting the last key moves the cursor back and shows that frame before the erase. With 5
    // frames and k = 4, the cursor goes to 3, then frame 4 is removed.
    if (k >= n - 1) {
        currFrameInd = k - 1;
        SetPoseToIntFrame(currFrameInd);
    }
    clip->RotsFramesList.erase(clip->RotsFramesList.begin() + k);
    clip->PosFramesList.erase(clip->PosFramesList.begin() + k);
    clip->TimingErased(k);
    clip->IsSaved = false;
    // The following frame has slid into index k, so the cursor stays and only the pose is
    // refreshed. Here n is still the count before the erase.
    if (k < n - 1) SetPoseToIntFrame(k);
    GEM::TriggerFramesCountChanged(n - 1);
    RecordFrames(AnimCtrlrID, clip->AnimName, before, FramesOf(*clip, currFrameInd));
}

// ---- Pose edits and undo ----

void AnimsController::TransformationStarted(int charInd, engine::GameObject* /*sender*/) {
    // Each controller hears this event, but only the one being moved may fill the snapshot, as all
    // characters share it.
    if (charInd != AnimCtrlrID) return;
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]) rotsForUndo[i] = bones[i]->localRotation;
    if (bones[0]) trForUndo = bones[0]->localPosition;
    undoTaken = true;
}

void AnimsController::TransformationEnded(int charInd, engine::GameObject* /*sender*/) {
    if (charInd == AnimCtrlrID) {
        StoreChangesOfAnimFrame();
        UpdateShadow();
    }
}

void AnimsController::UnDo(int /*intParam*/) {
    if (!IsActiveCharacter() || !undoTaken) return;
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]) bones[i]->localRotation = rotsForUndo[i];
    if (bones[0]) bones[0]->localPosition = trForUndo;
    // Reads the pose back from the bones, so they must be restored first; the clip's current frame
    // then follows like after any edit.
    StoreChangesOfAnimFrame();
    UpdateShadow();
}

// ---- Queue ----

void AnimsController::SelectAnimation(int animInd) {
    int count = static_cast<int>(AnimStructs.size());
    if (animInd < 0 || animInd >= count) {
        engine::Log::Dev("!!! can Not go to animation ind " + std::to_string(animInd) +
                         " couse AnimStructs.Count = " + std::to_string(count));
        return;
    }
    currFrameInd = 0;
    AnimClass* clip = Anims::At(AnimStructs[static_cast<size_t>(animInd)].AnimId);
    // A clip with fewer than two frames has no key 1 to move towards.
    nextFrameInd = clip && clip->FramesCount() > 1 ? 1 : 0;
    prevAmin = count - 1;
    wasPlay = true;
    SetCurrentAnim(animInd);
}

int AnimsController::FindOrLoadClip(const std::string& animName) {
    int ind = Anims::CheckIfAnimInMemory(animName);
    if (ind >= 0) return ind;
    // The clip stays in the library even if its file can not be read. Callers then get the index
    // of an empty clip, and later requests for that name find it without reading again.
    ind = Anims::Append(animName);
    Anims::ReadAnimFromFile(ind);
    return ind;
}

void AnimsController::AddAnimation(const std::string& animName) {
    AnimStruct entry;
    entry.AnimId = FindOrLoadClip(animName);
    AnimStructs.push_back(entry);
    // Set after the push, so the index already refers to an existing entry.
    SetCurrentAnim(static_cast<int>(AnimStructs.size()) - 1);
}

void AnimsController::ReplaceCurrentAnimation(const std::string& animName) {
    int ind = FindOrLoadClip(animName);
    if (currAnim < 0 || currAnim >= static_cast<int>(AnimStructs.size())) return;
    // Only the clip reference changes; the entry keeps its place and its other settings.
    AnimStructs[static_cast<size_t>(currAnim)].AnimId = ind;
    GEM::TriggerQueueChanged({QueueChange::Kind::renamed, AnimCtrlrID, currAnim, 0, animName});
}

void AnimsController::RemoveLastAnimStruct() {
    if (AnimStructs.empty()) return;
    int last = AnimStructs.back().AnimId;
    int count = static_cast<int>(AnimStructs.size());
    // Leaves the last entry before it disappears: with 3 entries and currAnim 2, entry 1 is
    // selected first. When the only entry goes, the queue is empty and CurrClip gives nullptr.
    if (currAnim == count - 1 && count >= 2) SelectAnimation(count - 2);
    AnimStructs.pop_back();
    SM::RemoveAnimation(last);
}

// ---- Ghosts ----

void AnimsController::CalculateGhostsFrameInds() {
    int n = CurrAnimFramesCount();
    int c = currFrameInd;
    // Neighbours wrap at both ends: with 5 frames, key 4 has next 0 and previous 3, key 0 has next
    // 1 and previous 4. An empty clip can give -1 as previous, which SetPoseToIntFrame turns away.
    nextGhostFrameInd = c > n - 2 ? 0 : c + 1;
    prevGhostFrameInd = c <= 0 ? n - 1 : c - 1;
}

void AnimsController::SetGhostsToIntFrame() {
    CalculateGhostsFrameInds();
    GhostsManager* g = SM::ghostsManagerScript;
    // Both skeletons must exist: entry 0 shows the previous key, entry 1 the next.
    if (!g || g->bonesOfGhost.size() < 2) return;
    if (GhostsManager::GhostPrevActive()) SetPoseToIntFrame(prevGhostFrameInd, g->bonesOfGhost[0]);
    if (GhostsManager::GhostNextActive()) SetPoseToIntFrame(nextGhostFrameInd, g->bonesOfGhost[1]);
}

}  // namespace zendra
