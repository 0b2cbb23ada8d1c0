// The scene manager's path bookkeeping. For a queue of n entries of which m move on a path a
// character's record holds 1 + 2m nodes and n yaws; entry k starts on node s(k) = 2 x (path
// entries before k), and a path entry runs along nodes s, s + 1, s + 2.

#include "animation/AnimsController.h"
#include "core/GameEventManager.h"
#include "core/ICharPosCtrlr.h"
#include "core/IPathController.h"
#include "core/SM.h"
#include "engine/GameObject.h"

namespace zendra {

namespace {

AnimsController* Controller(int ind) {
    return ind >= 0 && ind < SM::CharactersCount() ? SM::AnimsControllers[static_cast<size_t>(ind)] : nullptr;
}

// The pointer leads into the AnimsPaths vector, so it must not be kept across a call that adds or
// removes a record.
AnimsPath* PathOf(int ind) {
    return ind >= 0 && ind < static_cast<int>(SM::AnimsPaths.size()) ? &SM::AnimsPaths[static_cast<size_t>(ind)]
                                                                       : nullptr;
}

bool HasNode(const AnimsPath& p, int i) { return i >= 0 && i < static_cast<int>(p.PathNodePoses.size()); }

}  // namespace

// Appends a record only for the last character of the roster or an index beyond it: with three
// characters, index 2 adds one and index 0 does not.
void SM::AddPathStructForCharacter(int charInd) {
    if (charInd >= CharactersCount() - 1) AnimsPaths.emplace_back();
}

// Expects the new entry to be in the queue already. The first entry (queue size 1) adds the start
// node and a yaw; later ones add only a yaw, since an entry off the path stands on the node where
// the one before it ended.
void SM::AddPathPos() {
    AnimsController* c = CurrAnimController();
    AnimsPath* p = PathOf(ActiveAnimController);
    if (!c || !p) return;
    engine::Transform& t = c->gameObject()->transform();
    if (c->AnimStructs.size() == 1) p->PathNodePoses.push_back(t.position());
    p->RotsY.push_back(t.eulerAngles().y);
}

// For a queue of path, still, path, index 2 gives node 2, and index 3, one past the end, gives 4,
// the last node. Larger indices are held to the queue's size and negative ones give 0.
int SM::GetSplineStartPosInd(int animCtrlrInd, int animInd) {
    AnimsController* c = Controller(animCtrlrInd);
    if (!c || c->AnimStructs.size() < 2) return 0;
    int onPath = 0;
    int end = std::min(animInd, static_cast<int>(c->AnimStructs.size()));
    for (int k = 0; k < end; ++k)
        if (c->AnimStructs[static_cast<size_t>(k)].OnPath) ++onPath;
    return 2 * onPath;
}

bool SM::ChangeAnimMovMode(int animId) {
    AnimsController* c = CurrAnimController();
    AnimsPath* p = PathOf(ActiveAnimController);
    if (!c || !p || animId < 0 || animId >= static_cast<int>(c->AnimStructs.size())) return false;
    // Depends only on the entries before this one, so flipping OnPath below does not change it.
    int s = GetSplineStartPosInd(ActiveAnimController, animId);
    engine::Vec3 pos = c->gameObject()->transform().position();
    AnimStruct& entry = c->AnimStructs[static_cast<size_t>(animId)];
    entry.OnPath = !entry.OnPath;
    auto& nodes = p->PathNodePoses;
    if (entry.OnPath) {
        // The two new nodes go right behind the start node and push the later ones up by two,
        // which matches the new start of each later entry. With one path entry before it, s is 2,
        // the nodes land at 3 and 4, and the next entry starts on 4.
        int at = std::min(s + 1, static_cast<int>(nodes.size()));
        nodes.insert(nodes.begin() + at, {pos + engine::Vec3(0, 0, 1), pos + engine::Vec3(0, 0, 2)});
    } else {
        // The higher index goes first; erasing s + 1 first would move the other node down by one.
        if (HasNode(*p, s + 2)) nodes.erase(nodes.begin() + s + 2);
        if (HasNode(*p, s + 1)) nodes.erase(nodes.begin() + s + 1);
    }
    c->SelectAnimation(animId);
    return entry.OnPath;
}

// Besides reading the flag, this makes the path handle or the position handle the active one and
// sends the ShowPaths event, so a call changes what the user can drag.
bool SM::GetAnimMovMode(int animCtrlrInd, int animId) {
    AnimsController* c = Controller(animCtrlrInd);
    if (!c || animId < 0 || animId >= static_cast<int>(c->AnimStructs.size())) return false;
    bool onPath = c->AnimStructs[static_cast<size_t>(animId)].OnPath;
    if (c->PathCtrlr) c->PathCtrlr->IsActive = onPath;
    if (c->PosCtrlr) c->PosCtrlr->IsActive = !onPath;
    GameEventManager::TriggerShowPaths(1);
    return onPath;
}

void SM::SetNodesPoses(int animCtrlrInd, int startPosInd) {
    AnimsController* c = Controller(animCtrlrInd);
    AnimsPath* p = PathOf(animCtrlrInd);
    // Checking the last of the three nodes covers the two before it, given that the start is not
    // negative.
    if (!c || !p || !c->PathCtrlr || !HasNode(*p, startPosInd + 2) || startPosInd < 0) return;
    std::array<engine::Vec3, 3> nodes;
    for (size_t k = 0; k < 3; ++k) nodes[k] = p->PathNodePoses[static_cast<size_t>(startPosInd) + k];
    c->PathCtrlr->SetNodesPos(nodes);
}

void SM::SetPosCtrlrPosRot(int animCtrlrInd) {
    AnimsController* c = Controller(animCtrlrInd);
    AnimsPath* p = PathOf(animCtrlrInd);
    if (!c || !p) return;
    int s = GetSplineStartPosInd(animCtrlrInd, c->currentAnim());
    int e = c->currentAnim();
    if (!HasNode(*p, s) || e < 0 || e >= static_cast<int>(p->RotsY.size())) return;
    engine::Vec3 node = p->PathNodePoses[static_cast<size_t>(s)];
    // The record stores only a yaw. The x and z angles come from the handle when there is one and
    // are then given to the character too; without a handle both are zero.
    engine::Vec3 euler(0.0f, p->RotsY[static_cast<size_t>(e)], 0.0f);
    if (c->PosCtrlr) {
        engine::Transform& h = c->PosCtrlr->gameObject()->transform();
        h.SetPosition(node);
        engine::Vec3 he = h.eulerAngles();
        euler.x = he.x;
        euler.z = he.z;
        h.SetEulerAngles(euler);
    }
    engine::Transform& t = c->gameObject()->transform();
    t.SetPosition(node);
    t.SetEulerAngles(euler);
}

void SM::FillPosNode(int animCtrlrInd, const engine::Vec3& pos) {
    FillPathNode(animCtrlrInd, 0, pos);
}

void SM::FillPathRorY(int animCtrlrInd, float rotY) {
    AnimsController* c = Controller(animCtrlrInd);
    AnimsPath* p = PathOf(animCtrlrInd);
    if (!c || !p) return;
    int e = c->currentAnim();
    if (e >= 0 && e < static_cast<int>(p->RotsY.size())) p->RotsY[static_cast<size_t>(e)] = rotY;
}

// nodeId counts from the current entry's start node: with one path entry before it, nodeId 1 is
// node 3. A position outside the record is ignored.
void SM::FillPathNode(int animCtrlrInd, int nodeId, const engine::Vec3& pos) {
    AnimsController* c = Controller(animCtrlrInd);
    AnimsPath* p = PathOf(animCtrlrInd);
    if (!c || !p) return;
    int i = GetSplineStartPosInd(animCtrlrInd, c->currentAnim()) + nodeId;
    if (HasNode(*p, i)) p->PathNodePoses[static_cast<size_t>(i)] = pos;
}

// Has to run before the entry leaves the queue, because it reads the last entry's OnPath and its
// place.
void SM::RemoveLastPath() {
    AnimsController* c = CurrAnimController();
    AnimsPath* p = PathOf(ActiveAnimController);
    if (!c || !p || c->AnimStructs.empty()) return;
    if (!p->RotsY.empty()) p->RotsY.pop_back();
    int last = static_cast<int>(c->AnimStructs.size()) - 1;
    if (c->AnimStructs.back().OnPath) {
        int at = GetSplineStartPosInd(ActiveAnimController, last) + 1;
        // The same index is erased twice, since the first erase moves the following node into it.
        // Two path entries have 5 nodes; index 3 is erased twice and nodes 0 to 2 remain.
        for (int k = 0; k < 2; ++k)
            if (HasNode(*p, at)) p->PathNodePoses.erase(p->PathNodePoses.begin() + at);
    }
}

void SM::ShowPathsCtrls() { GameEventManager::TriggerShowPaths(1); }

}  // namespace zendra
