// The scene manager's queue editing on the active character: new clips, clips by name, removing
// the last entry, counts, clearing a character, and dropping clips that nothing plays any more.

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace zendra {

namespace {

// Null when there is no controller or its current index lies outside the queue. The pointer goes
// into the AnimStructs vector, so it must not be kept across a change of the queue's length.
AnimStruct* CurrentEntry(AnimsController* c) {
    if (!c || c->currentAnim() < 0 || c->currentAnim() >= static_cast<int>(c->AnimStructs.size())) return nullptr;
    return &c->AnimStructs[static_cast<size_t>(c->currentAnim())];
}

// A name counts as taken if a loaded clip has it or a file exists under either extension, so
// unsaved clips and unloaded files both block it.
bool ClipNameTaken(const std::string& name) {
    const std::string base = engine::Files::DataDir() + Constansts::Slash + Constansts::AnimsDir + Constansts::Slash + name;
    return Anims::CheckIfAnimInMemory(name) >= 0 || engine::Files::Exists(base + Constansts::AnimFileExtns01) ||
           engine::Files::Exists(base + Constansts::AnimFileExtns02);
}

// `wanted` when it is free, else "AnimClip_" + the next number from `from` on that no clip holds.
std::string FreeClipName(const std::string& wanted, int from) {
    if (!ClipNameTaken(wanted)) return wanted;
    // Has no upper bound, but ends at the first gap: from 5, with 5 and 6 taken, it returns number
    // 7.
    for (int k = from;; ++k) {
        const std::string name = Constansts::reservedAnimName + std::to_string(k);
        if (!ClipNameTaken(name)) return name;
    }
}

// The clip files in the data folder's "Anims", as the clip files browser lists them.
int ClipFilesCount() {
    const std::string dir = engine::Files::DataDir() + Constansts::Slash + Constansts::AnimsDir;
    // A data folder without the clips directory counts as zero files, so numbering starts at 0.
    if (!engine::Files::IsDirectory(dir)) return 0;
    size_t n = 0;
    for (const std::string* ext : {&Constansts::AnimFileExtns01, &Constansts::AnimFileExtns02})
        n += engine::Files::List(dir, *ext).size();
    return static_cast<int>(n);
}

}  // namespace

void SM::AddNewAnimation() {
    AnimsController* c = CurrAnimController();
    if (!c) return;
    // The file count is only a first guess at a free number. With 12 files and 3 characters the
    // guess is 12, or 15 if a loaded clip already has 12; FreeClipName then checks the disk too
    // and searches upward from 15.
    const int n = ClipFilesCount();
    std::string name = Constansts::reservedAnimName + std::to_string(n);
    if (Anims::CheckIfAnimInMemory(name) >= 0)
        name = Constansts::reservedAnimName + std::to_string(n + CharactersCount());
    // A name equal to another scene's clip file would overwrite that clip at the next save.
    name = FreeClipName(name, n + CharactersCount());

    AnimStruct entry;
    entry.AnimId = Anims::Append(name);
    Anims::At(entry.AnimId)->AddFirstFrames();

    // An empty path marks a queue that ClearCharacterAnims has reset: its one remaining entry is a
    // placeholder to overwrite, not a clip to append after. AnimsPaths may be shorter than the
    // roster, hence the bounds check.
    const bool hasPath = ActiveAnimController < static_cast<int>(AnimsPaths.size()) &&
                         !AnimsPaths[static_cast<size_t>(ActiveAnimController)].PathNodePoses.empty();
    int place = 0;
    if (c->AnimStructs.empty() || hasPath) {
        place = static_cast<int>(c->AnimStructs.size());
        c->AnimStructs.push_back(entry);
    } else {
        // The single default entry that clearing left behind (its path was emptied).
        c->AnimStructs.back() = entry;
    }
    AddPathPos();
    GameEventManager::TriggerQueueChanged({QueueChange::Kind::added, ActiveAnimController, place});
    EditorDocument::Changed(DocChange::Queue);
}

void SM::AddAnimation(const std::string& animName) {
    AnimsController* c = CurrAnimController();
    if (!c) return;
    // Read before the call, because the old size is the index at which an appended entry lands.
    int place = static_cast<int>(c->AnimStructs.size());
    c->AddAnimation(animName);
    AddPathPos();
    GameEventManager::TriggerQueueChanged({QueueChange::Kind::addedClip, ActiveAnimController, place});
    EditorDocument::Changed(DocChange::Queue);
}

void SM::RemoveLastAnim() {
    AnimsController* c = CurrAnimController();
    // A queue keeps at least one entry; everything that plays relies on it.
    if (!c || c->AnimStructs.size() < 2) return;
    // Raised while the entry is still in the queue, so a handler that runs at once can still read
    // what is about to go.
    GameEventManager::TriggerQueueChanged({QueueChange::Kind::removedLast, ActiveAnimController});
    RemoveLastPath();
    c->RemoveLastAnimStruct();
    EditorDocument::Changed(DocChange::Queue);
}

// A step that would leave the range 1 to MaxCyclesCount is refused whole, not clamped: at 1, an
// increment of -1 gives 0, so the count stays and no event is raised.
void SM::SetCycleCount(int increm) {
    AnimStruct* e = CurrentEntry(CurrAnimController());
    if (!e) return;
    int n = e->CyclesCount + increm;
    if (n <= 0 || n > Constansts::MaxCyclesCount) return;
    e->CyclesCount = n;
    GameEventManager::TriggerQueueChanged({QueueChange::Kind::cycles, ActiveAnimController, 0, n});
    EditorDocument::Changed(DocChange::Queue);
}

// Follows the same rule as SetCycleCount, with MaxInbetwCount as the inclusive upper limit.
void SM::SetInbetwCount(int increm) {
    AnimStruct* e = CurrentEntry(CurrAnimController());
    if (!e) return;
    int n = e->InbetwCount + increm;
    if (n <= 0 || n > Constansts::MaxInbetwCount) return;
    e->InbetwCount = n;
    GameEventManager::TriggerQueueChanged({QueueChange::Kind::inbetweens, ActiveAnimController, 0, n});
    EditorDocument::Changed(DocChange::Queue);
}

// Reduces the character to one default entry on clip 0 with an empty path, and drops its first
// clip if no queue uses it any more.
void SM::ClearCharacterAnims(int charInd) {
    if (charInd < 0 || charInd >= CharactersCount()) return;
    AnimsController* c = AnimsControllers[static_cast<size_t>(charInd)];
    GameEventManager::TriggerQueueChanged({QueueChange::Kind::cleared, charInd});
    // The code below works on entry 0, so an empty queue gets one first.
    if (c->AnimStructs.empty()) c->AnimStructs.emplace_back();
    // Kept as a pointer because its index may change while the other entries are removed. Entry 0
    // still refers to the clip during that loop, which stops RemoveAnimation from dropping it.
    const AnimClass* first = Anims::At(c->AnimStructs[0].AnimId);
    while (c->AnimStructs.size() > 1) c->RemoveLastAnimStruct();
    // Must come before RemoveAnimation, which would otherwise find this entry still using the clip
    // and keep it. If the clip is number 0 itself, the entry goes on using it and it stays.
    c->AnimStructs[0].AnimId = 0;
    // Earlier removals may have moved the noted clip down; find it again by identity.
    for (int i = 0; i < Anims::Count(); ++i)
        if (Anims::At(i) == first) {
            RemoveAnimation(i);
            break;
        }
    AnimStruct& e = c->AnimStructs[0];
    e.OnPath = false;
    e.CyclesCount = 1;
    e.InbetwCount = Constansts::DefaultEnbetwCount;
    if (charInd < static_cast<int>(AnimsPaths.size())) AnimsPaths[static_cast<size_t>(charInd)].ClearPath();
}

// Does nothing while a queue still uses the clip. Otherwise the ids above it drop by one to match
// the shortened library: removing clip 2 turns id 5 into 4 and leaves id 1 alone.
void SM::RemoveAnimation(int animInd) {
    AnimClass* clip = Anims::At(animInd);
    if (!clip || CheckIfAnimUnused(clip->AnimName)) return;
    for (AnimsController* c : AnimsControllers)
        for (AnimStruct& e : c->AnimStructs)
            if (e.AnimId > animInd) {
                engine::Log::Dev("AnimId of character " + std::to_string(c->AnimCtrlrID) + " moved from " +
                                 std::to_string(e.AnimId) + " to " + std::to_string(e.AnimId - 1));
                --e.AnimId;
            }
    Anims::RemoveAt(animInd);
}

// Returns true when some queue entry still plays a clip of this name and false when none does, so
// RemoveAnimation stops on true. The match is by name, not by index.
bool SM::CheckIfAnimUnused(const std::string& animName) {
    for (AnimsController* c : AnimsControllers)
        for (const AnimStruct& e : c->AnimStructs) {
            // An id outside the library refers to no clip, so it is logged and does not count as a
            // use.
            if (e.AnimId < 0 || e.AnimId >= Anims::Count()) {
                engine::Log::Dev("anim.AnimId >= Anims.AnimsList.Count ( " + std::to_string(e.AnimId) +
                                 " >= " + std::to_string(Anims::Count()) + " )");
                continue;
            }
            if (Anims::At(e.AnimId)->AnimName == animName) return true;
        }
    return false;
}

// Changes no state itself; it only announces the active character's current entry, and stays
// silent when there is no active controller.
void SM::DisplayCurrAnimation() {
    if (CurrAnimController()) GameEventManager::TriggerQueueChanged({QueueChange::Kind::current, ActiveAnimController});
}

}  // namespace zendra
