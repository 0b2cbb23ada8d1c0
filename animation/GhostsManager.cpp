/*
 * Builds two ghost objects from a template, caches their bones and geometry pieces, and switches
 * visibility and materials on those caches. Ghost 0 and ghost 1 keep the same index in each list,
 * and the static on/off flags outlive a single instance. A TransformationStarted event leads to
 * ShowGhostPart, which narrows the visible ghosts to one limb. MakeGhosts has to run first; until
 * then the flags can be set, but the piece and material methods find nothing to change.
 */
#include "animation/GhostsManager.h"

#include "core/ITrsRestorer.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

// A negative controller index turns into a huge size_t and fails the bounds check, so it reads as
// no prop, just as type 0 does.
bool HoldsRightProp() {
    size_t i = static_cast<size_t>(SM::ActiveAnimController);
    return i < SM::propTypes.size() && SM::propTypes[i] != 0;
}

bool HoldsLeftProp() {
    size_t i = static_cast<size_t>(SM::ActiveAnimController);
    return i < SM::lHandPropTypes.size() && SM::lHandPropTypes[i] != 0;
}

// An empty material list gets one slot first, otherwise the loop would have nothing to assign.
// SetFirstSlot does the same, but leaves slots after the first alone.
void SetAllSlots(engine::GameObject* go, const std::shared_ptr<engine::Material>& m) {
    if (!go) return;
    if (auto* r = go->GetComponent<engine::SkinnedMeshRenderer>()) {
        if (r->materials.empty()) r->materials.resize(1);
        for (auto& slot : r->materials) slot = m;
    }
    if (auto* r = go->GetComponent<engine::MeshRenderer>()) {
        if (r->materials.empty()) r->materials.resize(1);
        for (auto& slot : r->materials) slot = m;
    }
}

void SetFirstSlot(engine::GameObject* go, const std::shared_ptr<engine::Material>& m) {
    if (!go) return;
    if (auto* r = go->GetComponent<engine::SkinnedMeshRenderer>()) {
        if (r->materials.empty()) r->materials.resize(1);
        r->materials[0] = m;
    }
    if (auto* r = go->GetComponent<engine::MeshRenderer>()) {
        if (r->materials.empty()) r->materials.resize(1);
        r->materials[0] = m;
    }
}

// Switches only the renderer, so the bone's object stays active.
void EnableRenderer(engine::Transform* bone, bool on) {
    if (!bone) return;
    if (auto* r = bone->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(on);
    if (auto* r = bone->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) r->SetEnabled(on);
}

// Names outside the four limb sets give none, which ShowGhostPart takes as "keep the previous
// limb".
BodyPart LimbOfHandle(const std::string& name) {
    if (IsDefinedName<LeftHandGeoNames>(name)) return BodyPart::leftArm;
    if (IsDefinedName<RightHandGeoNames>(name)) return BodyPart::rightArm;
    if (IsDefinedName<LeftLegGeoNames>(name)) return BodyPart::leftLeg;
    if (IsDefinedName<RightLegGeoNames>(name)) return BodyPart::rightLeg;
    return BodyPart::none;
}

}  // namespace

void GhostsManager::Awake() {
    SM::ghostsManagerScript = this;
    // The handler captures this, so OnDestroy must unsubscribe it before the object goes away.
    token_ = GameEventManager::TransformationStarted +=
        [this](int charInd, engine::GameObject* sender) { ShowGhostPart(charInd, sender); };
    subscribed_ = true;
}

void GhostsManager::OnDestroy() {
    if (subscribed_) GameEventManager::TransformationStarted.Unsubscribe(token_);
    subscribed_ = false;
    // Cleared only if it still points here, so another instance that has registered since keeps
    // its place.
    if (SM::ghostsManagerScript == this) SM::ghostsManagerScript = nullptr;
}

// Assigns into the existing object, which keeps the static references such as GhostGO valid. The
// ghost objects are not destroyed, only their pointers dropped.
void GhostsManager::Reset() { state = GhostsManagerState{}; }

void GhostsManager::MakeGhosts() {
    // A filled bonesOfGhost marks the ghosts as built, so a second call adds no duplicates.
    if (!bonesOfGhost.empty() || !GhostTemplate) return;
    for (int g = 0; g < 2; ++g) {
        engine::GameObject* ghost = GhostTemplate(nullptr);
        ghost->name = "Ghost_" + std::to_string(g);
        ghost->transform().SetPosition(engine::Vec3(0, 3, 0));
        GhostGO.push_back(ghost);
        GhostPos.push_back(&ghost->transform());

        AnimsController::Bones b{};
        for (size_t i = 0; i < b.size(); ++i) b[i] = ghost->transform().Find(Constansts::RigName + Constansts::ByteBoneNames[i]);
        Pieces p{};
        for (size_t k = 0; k < p.size(); ++k) {
            engine::Transform* t = ghost->transform().FindDeep(Constansts::SkinnedGeoNames[k]);
            // Pieces the template lacks stay null, hence the null checks wherever pieces are used.
            p[k] = t ? t->gameObject() : nullptr;
        }
        bonesOfGhost.push_back(b);
        ghostGeos.push_back(p);
        // Applies a flag that was set before the ghost existed.
        ghost->SetActive(g == 0 ? _ghostPrevActive : _ghostNextActive);
        if (SM::TrsRestore) SM::TrsRestore->RestoreTrs(0, b);
    }
    ghostsPersType = 0;
}

// The flag is stored even when there is no ghost yet; MakeGhosts picks it up later. Only switching
// on asks the current controller to pose the ghosts.
void GhostsManager::SetGhostActive(int g, bool v) {
    (g == 0 ? _ghostPrevActive : _ghostNextActive) = v;
    if (static_cast<size_t>(g) < GhostGO.size() && GhostGO[static_cast<size_t>(g)])
        GhostGO[static_cast<size_t>(g)]->SetActive(v);
    if (v)
        if (AnimsController* c = SM::CurrAnimController()) c->SetGhostsToIntFrame();
}

void GhostsManager::SetGhostPrevActive(bool v) { SetGhostActive(0, v); }
void GhostsManager::SetGhostNextActive(bool v) { SetGhostActive(1, v); }

void GhostsManager::ShowGhostPart(int /*charInd*/, engine::GameObject* sender) {
    if (!_ghostPrevActive && !_ghostNextActive) return;
    // Pieces 2 to 5 are right arm, left arm, right leg and left leg, as the switch below uses
    // them. They are hidden on both ghosts first, so a limb shown by an earlier call does not
    // linger.
    for (Pieces& p : ghostGeos)
        for (int k = 2; k <= 5; ++k)
            if (p[static_cast<size_t>(k)]) p[static_cast<size_t>(k)]->SetActive(false);
    if (sender) {
        BodyPart limb = LimbOfHandle(sender->name);
        if (limb != BodyPart::none) selectedBodyPart = limb;
    }
    for (size_t g = 0; g < ghostGeos.size(); ++g) {
        if (!(g == 0 ? _ghostPrevActive : _ghostNextActive)) continue;
        Pieces& p = ghostGeos[g];
        const AnimsController::Bones& b = bonesOfGhost[g];
        auto showPiece = [&](int k) {
            if (p[static_cast<size_t>(k)]) p[static_cast<size_t>(k)]->SetActive(true);
        };
        // Bone 13 carries the right-hand prop and bone 14 the left. For a left arm handle, piece 3
        // appears, bone 13's renderer goes off, and bone 14's follows HoldsLeftProp. Legs turn
        // both off.
        switch (selectedBodyPart) {
            case BodyPart::rightArm:
                showPiece(2);
                EnableRenderer(b[14], false);
                EnableRenderer(b[13], HoldsRightProp());
                break;
            case BodyPart::leftArm:
                showPiece(3);
                EnableRenderer(b[13], false);
                EnableRenderer(b[14], HoldsLeftProp());
                break;
            case BodyPart::rightLeg:
                showPiece(4);
                EnableRenderer(b[13], false);
                EnableRenderer(b[14], false);
                break;
            case BodyPart::leftLeg:
                showPiece(5);
                EnableRenderer(b[13], false);
                EnableRenderer(b[14], false);
                break;
            // No limb is shown here, and the prop renderers keep their state.
            case BodyPart::none:
            case BodyPart::torso:
                break;
        }
    }
}

void GhostsManager::SetMtlsToGhosts(int g) {
    // Also covers calls made before MakeGhosts, when ghostGeos is empty.
    if (g < 0 || static_cast<size_t>(g) >= ghostGeos.size()) return;
    const bool alt = Settings::NewShaderOfGhost;
    for (engine::GameObject* piece : ghostGeos[static_cast<size_t>(g)]) {
        // Ghost 1 has every slot replaced, while ghost 0 changes only its first and keeps the
        // rest.
        if (g == 1)
            SetAllSlots(piece, alt ? NextGhostTxMtl : NextGhostMtl);
        else
            SetFirstSlot(piece, alt ? PrevGhostTxMtl : PrevGhostMtl);
    }
    // Ears and props are recoloured on ghost 1 only, with NextGhostMtl whatever the shader
    // setting.
    if (g != 1) return;
    const AnimsController::Bones& b = bonesOfGhost[1];
    for (int ear : {15, 16})
        if (b[static_cast<size_t>(ear)]) SetFirstSlot(b[static_cast<size_t>(ear)]->gameObject(), NextGhostMtl);
    for (int prop : {13, 14})
        if (b[static_cast<size_t>(prop)]) SetAllSlots(b[static_cast<size_t>(prop)]->gameObject(), NextGhostMtl);
}

}  // namespace zendra
