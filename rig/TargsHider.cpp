/*
 * Decides which pose handles and colliders of a character are active. TargetSelected works out a
 * flag per group from the selected object's name and remembers that object; HideOnPlay hides the
 * groups, and ShowAfterPlay replays the remembered selection to bring them back. The collider
 * switch is independent of this and treats the centre collider apart from the listed ones.
 */
#include "rig/TargsHider.h"

#include <array>
#include <string_view>

#include "animation/AnimsController.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace zendra {
namespace {
// Handles that adjust a pose without changing which groups are shown.
constexpr std::array<std::string_view, 10> kUnremembered = {
    "handPropUpTarg", "handPropFwdTarg", "lHandPropUpTarg", "lHandPropFwdTarg", "chestFwdTarg",
    "headEyesTarg",   "headUpTarg",      "hipsFwdTarg",     "cogSideTarg",      "cogFwdTarg"};
}  // namespace

void TargsHider::LateUpdate() {
    if (!MirrorSign || !MirrorSign->activeSelf()) return;
    const auto* c = gameObject()->GetComponent<AnimsController>();
    if (c && c->AnimCtrlrID != SM::ActiveAnimController) MirrorSign->SetActive(false);
}

void TargsHider::Show(const std::vector<engine::GameObject*>& group, bool show) {
    for (engine::GameObject* g : group)
        if (g) g->SetActive(show);
}

void TargsHider::TargetSelected(engine::GameObject* selectedTarg) {
    ShowMirrorSign(true);
    if (!selectedTarg) return;
    const std::string& n = selectedTarg->name;
    // Returning here leaves both the shown groups and lastSelectedGO alone, so ShowAfterPlay still
    // replays the earlier selection.
    for (std::string_view u : kUnremembered)
        if (n == u) return;
    lastSelectedGO = selectedTarg;
    bool head = false, rightProp = false, leftProp = false, body = false;
    // An arm handle whose hand holds no prop leaves that hand's group as it is: armTarg_L with
    // holdsLeftProp false hides the head, right prop and body groups but skips lHandPropTargs.
    bool keepRight = false, keepLeft = false;
    if (n == "neckTarg") {
        head = true;
    } else if (n == "armTarg_L") {
        leftProp = holdsLeftProp;
        keepLeft = !holdsLeftProp;
    } else if (n == "armTarg_R") {
        rightProp = holdsRightProp;
        keepRight = !holdsRightProp;
    } else if (n == "spine_Bone") {
        body = true;
    }
    Show(HeadTargs, head);
    if (!keepRight) Show(handPropTargs, rightProp);
    if (!keepLeft) Show(lHandPropTargs, leftProp);
    Show(BodyTargs, body);
}

void TargsHider::HideOnPlay() {
    Show(HeadTargs, false);
    Show(handPropTargs, false);
    Show(lHandPropTargs, false);
    Show(BodyTargs, false);
    ShowMirrorSign(false);
}

void TargsHider::ShowAfterPlay() {
    if (lastSelectedGO) TargetSelected(lastSelectedGO);
    // Needed when nothing has been selected yet: the groups then stay hidden and only the sign
    // returns.
    ShowMirrorSign(true);
}

void TargsHider::ShowMirrorSign(bool show) {
    if (MirrorSign) MirrorSign->SetActive(show);
}

void CollidersSwithcher::TogglePersonColliders(bool activate) {
    // The centre collider is skipped even when it is listed, so this overload leaves its state
    // unchanged.
    for (auto& colliders : CollidersList)
        for (engine::Collider* c : colliders)
            if (c && c != CenterCollider) c->SetEnabled(activate);
}

void CollidersSwithcher::TogglePersonColliders(bool activate, bool activateCenter) {
    TogglePersonColliders(activate);
    if (CenterCollider) CenterCollider->SetEnabled(activateCenter);
}

}  // namespace zendra
