/*
 * Builds a character's path handles and keeps a quadratic curve in step with them. Node positions
 * flow from the handles into the spline, then to the markers, and into the path record when the
 * user made the change. Releasing a node runs that chain through UpdatePath, SetNodesPos runs it
 * without writing the record, and MoveObjOnSpline reads the resulting curve.
 */
#include "paths/PathController.h"

#include <string>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "core/EditorDocument.h"
#include "core/Constansts.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "paths/HandleIndex.h"
#include "paths/PathNode.h"

namespace zendra {

namespace {

constexpr int kMarkers = 12;  // three nodes x 4

engine::GameObject* MakeFrom(PathController::Template t, const std::string& name, engine::GameObject* parent,
                             bool withCollider) {
    engine::GameObject* go = t ? t(parent) : engine::GameObject::Create(name, parent);
    if (!t) {
        go->AddComponent<engine::MeshRenderer>();
        if (withCollider) go->AddComponent<engine::BoxCollider>();
    }
    // A template may have parented its object elsewhere, and it may have named it too, so parent
    // and name are both settled here.
    if (go->parent() != parent) go->transform().SetParent(parent ? &parent->transform() : nullptr, true);
    go->name = name;
    return go;
}

void Face(engine::Transform& t, const engine::Vec3& target) {
    engine::Vec3 d = target - t.position();
    // Compares squared length, so the limit is a distance of 1e-6; a target on top of the object
    // gives no direction to look in.
    if (glm::dot(d, d) > 1e-12f) t.LookAt(target, engine::Vec3(0, 1, 0));
}

}  // namespace

void PathNode::OnRelease(const engine::PointerEvent&) {
    if (PController) PController->UpdatePath(true);
}

void PathController::Awake() {
    token_ = GameEventManager::ShowPaths += [this](int v) { ShowPaths(v); };
    subscribed_ = true;
}

void PathController::OnDestroy() {
    if (subscribed_) GameEventManager::ShowPaths.Unsubscribe(token_);
    subscribed_ = false;
}

int PathController::CharacterIndex() const { return IndexAfterPrefix(gameObject()->name, Constansts::PathCtrlrName); }

void PathController::MakeHandles() {
    if (made_) return;
    // Set before any work because UpdatePathVisPoints below calls MakeHandles again; set later,
    // the two would recurse without end.
    made_ = true;
    inbPoints = PathResolution * 3;
    for (int i = 0; i < inbPoints; ++i) {
        engine::GameObject* p = MakeFrom(PointTemplate, "p_" + std::to_string(i), gameObject(), false);
        p->transform().SetPosition(engine::Vec3(0.0f));
        p->transform().SetRotation(engine::Identity());
        points.push_back(p);
    }
    const engine::Vec3 starts[3] = {{0, 3, 0}, {0, 3, 2}, {0, 3, 4}};
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* n = MakeFrom(NodeTemplate, "Node_" + std::to_string(k), gameObject(), true);
        n->transform().SetPosition(starts[k]);
        n->transform().SetRotation(engine::AngleAxis(180.0f, engine::Vec3(0, 1, 0)));
        // A template may bring its own PathNode, which is reused rather than doubled.
        PathNode* node = n->GetComponent<PathNode>();
        if (!node) node = n->AddComponent<PathNode>();
        node->PController = this;
        PathNodes.push_back(node);
    }
    UpdatePathVisPoints(false);
    ShowControllers(false);
}

void PathController::ShowPaths(int intShow) {
    ShowControllers(intShow == 1 && IsActive && !TimelineClass::Play && SM::EditMode == EditModes::PathsEdit);
}

void PathController::ShowControllers(bool show) {
    for (engine::Transform* child : transform()->children()) {
        if (auto* r = child->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(show);
        if (auto* r = child->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) r->SetEnabled(show);
    }
    // Only the nodes can be grabbed, so only their colliders are switched.
    for (PathNode* node : PathNodes)
        if (auto* c = node->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(show);
}

void PathController::UpdatePathVisPoints(bool byUser) {
    MakeHandles();
    int i = CharacterIndex();
    for (size_t k = 0; k < nodesOfSpline.size() && k < PathNodes.size(); ++k) {
        nodesOfSpline[k] = PathNodes[k]->transform()->position();
        // The record is written only for user edits; positions set by code update the curve alone.
        if (byUser && i >= 0) SM::FillPathNode(i, static_cast<int>(k), nodesOfSpline[k]);
    }
    spline.nodes = nodesOfSpline;
    int shown = std::min(kMarkers, static_cast<int>(points.size()));
    for (int m = 1; m <= shown; ++m) {
        engine::Transform& t = points[static_cast<size_t>(m - 1)]->transform();
        // Marker m sits at (m - 1)/12 and faces m/12. The first is at t = 0, and the twelfth is at
        // 11/12 looking at the last node, so no marker covers that node. The divisor stays 12
        // whatever PathResolution is.
        t.SetPosition(spline.Evaluate(static_cast<float>(m - 1) / kMarkers));
        Face(t, spline.Evaluate(static_cast<float>(m) / kMarkers));
    }
}

void PathController::UpdatePath(bool byUser) {
    UpdatePathVisPoints(byUser);
    int i = CharacterIndex();
    if (i >= 0 && i < SM::CharactersCount()) {
        AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
        c->SelectAnimation(c->currentAnim());
    }
    EditorDocument::Changed(DocChange::Path);
}

void PathController::SetNodesPos(const std::array<engine::Vec3, 3>& nodesPoses) {
    // Before Start the node list is empty, and the loop below would place nothing.
    MakeHandles();
    for (size_t k = 0; k < PathNodes.size() && k < nodesPoses.size(); ++k)
        PathNodes[k]->transform()->SetPosition(nodesPoses[k]);
    UpdatePathVisPoints(false);
}

// Points count from 1. With wholeResolution 30, point 16 stands at 15/30 = 0.5 and faces 16/30;
// points 0 and 1 both stand at the start, but point 0 keeps its rotation. Point 31 stands on the
// last node and still has a direction, since the curve continues past t = 1.
void PathController::MoveObjOnSpline(float wholeResolution, engine::GameObject* obj, int point) const {
    if (!obj) return;
    // Written as a negation so that NaN is caught along with zero and negatives; point 0 then
    // avoids both divisions.
    if (!(wholeResolution > 0.0f)) point = 0;  // no samples: stay at the start
    engine::Transform& t = obj->transform();
    float p = static_cast<float>(point);
    t.SetPosition(point < 2 ? spline.Evaluate(0.0f) : spline.Evaluate((p - 1.0f) / wholeResolution));
    if (point > 0) Face(t, spline.Evaluate(p / wholeResolution));
}

}  // namespace zendra
