/*
 * Gives a GhostsManager its four ghost materials. Each direction has one colour, used with both
 * the plain and the lit shader, so changing between the looks keeps the tint.
 */
#include "assembly/GhostLooks.h"

#include <memory>

#include "animation/GhostsManager.h"
#include "engine/Material.h"

namespace zendra {

namespace {

std::shared_ptr<engine::Material> Look(const char* name, const char* shader, engine::Vec4 color) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->shader = shader;
    m->color = color;
    return m;
}

}  // namespace

void SetGhostLooks(GhostsManager& ghosts) {
    // Alpha about a third: the pose reads, the character behind it still shows.
    const engine::Vec4 previous(0.35f, 0.55f, 1.0f, 0.35f);
    const engine::Vec4 next(1.0f, 0.55f, 0.3f, 0.35f);
    // Each call to Look makes a new material, so the four can be altered separately.
    ghosts.PrevGhostMtl = Look("PrevGhost", "ghost", previous);
    ghosts.NextGhostMtl = Look("NextGhost", "ghost", next);
    ghosts.PrevGhostTxMtl = Look("PrevGhostLit", "ghostLit", previous);
    ghosts.NextGhostTxMtl = Look("NextGhostLit", "ghostLit", next);
}

}  // namespace zendra
