// The scene manager's share of the ghosts: geometry and rig of the active character's type, its
// place and heading, and its hand props.

#include "animation/GhostsManager.h"
#include "core/ITrsRestorer.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

// Shows prop bone `bone` of both ghosts carrying the character's prop mesh, or hides it.
void SetupGhostProp(GhostsManager& g, const AnimsController& c, size_t bone, bool holds) {
    for (const AnimsController::Bones& b : g.bonesOfGhost) {
        engine::Transform* t = b[bone];
        if (!t) continue;
        t->gameObject()->SetActive(holds);
        // A hidden prop bone keeps whatever mesh it had. The mesh is exchanged only when the
        // character holds a prop and has that bone.
        if (!holds || !c.bones[bone]) continue;
        auto* from = c.bones[bone]->gameObject()->GetComponent<engine::MeshFilter>();
        if (!from) continue;
        auto* to = t->gameObject()->GetComponent<engine::MeshFilter>();
        if (!to) to = t->gameObject()->AddComponent<engine::MeshFilter>();
        to->mesh = from->mesh;
    }
}

}  // namespace

// Gives both ghosts the geometry and rig of the active character's type. The type last applied is
// kept in ghostsPersType, so choosing another character of the same type returns early and leaves
// the ghosts' rig as it is.
void SM::SetGhostsByCharInd() {
    AnimsController* c = CurrAnimController();
    GhostsManager* g = ghostsManagerScript;
    if (!sceneReady || !c || !g || g->bonesOfGhost.size() < 2) return;
    int type = c->PersType;
    if (type == GhostsManager::ghostsPersType) return;
    if (ITrsRestorer* rig = TrsRestore) {
        rig->SetGeosForGhost(type, 0);
        rig->SetGeosForGhost(type, 1);
        rig->RestoreTrs(type, g->bonesOfGhost[0]);
        rig->RestoreTrs(type, g->bonesOfGhost[1]);
    }
    GhostsManager::ghostsPersType = type;
}

// Copies place and heading once; after a later move of the character it takes another call to
// bring the ghosts along.
void SM::SetGhostsRotPos() {
    AnimsController* c = CurrAnimController();
    if (!c) return;
    const engine::Transform& t = c->gameObject()->transform();
    for (engine::Transform* ghost : GhostsManager::GhostPos) {
        ghost->SetRotation(t.rotation());
        ghost->SetPosition(t.position());
    }
}

void SM::SetupGhostsProps() {
    AnimsController* c = CurrAnimController();
    GhostsManager* g = ghostsManagerScript;
    if (!sceneReady || !c || !g) return;
    size_t i = static_cast<size_t>(ActiveAnimController);
    // Type 0 means an empty hand. An index past the end of a list counts as empty too, so the
    // lists may be shorter than the roster.
    SetupGhostProp(*g, *c, 13, i < propTypes.size() && propTypes[i] != 0);
    SetupGhostProp(*g, *c, 14, i < lHandPropTypes.size() && lHandPropTypes[i] != 0);
}

}  // namespace zendra
