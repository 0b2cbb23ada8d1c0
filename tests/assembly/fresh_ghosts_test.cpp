// What the user sees of the ghosts on a fresh first scene, before any play or mode change: once
// switched on, both have the active character's geometry and a translucent ghost material.

#include <gtest/gtest.h>

#include "animation/GhostsManager.h"
#include "assembly/SceneSetup.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/World.h"
#include "TestSupport.h"

namespace zendra {
namespace {

class FreshGhostsTest : public test::ZendraTest {};

TEST_F(FreshGhostsTest, BothGhostsHaveGeometryAndGhostMaterialsOnTheFirstScene) {
    BuildEditorScene();
    engine::World::Frame(0.02f);  // the first scene is made
    ASSERT_TRUE(SM::SceneReady());
    GhostsManager::GhostPrevOn = GhostsManager::GhostNextOn = true;
    GhostsManager::SetGhostPrevActive(true);
    GhostsManager::SetGhostNextActive(true);
    engine::World::Frame(0.02f);
    GhostsManager* g = SM::ghostsManagerScript;
    ASSERT_TRUE(g);
    ASSERT_EQ(g->ghostGeos.size(), 2u);
    for (size_t ghost = 0; ghost < 2; ++ghost) {
        int drawn = 0;
        for (engine::GameObject* piece : g->ghostGeos[ghost]) {
            if (!piece || !piece->activeInHierarchy()) continue;
            auto* r = piece->GetComponent<engine::SkinnedMeshRenderer>();
            if (!r || !r->sharedMesh || r->sharedMesh->vertices.empty()) continue;
            ++drawn;
            ASSERT_TRUE(r->material()) << "ghost " << ghost << " piece " << piece->name;
            const std::string& shader = r->material()->shader;
            EXPECT_TRUE(shader == "ghost" || shader == "ghostLit") << "ghost " << ghost << ": " << shader;
        }
        EXPECT_GT(drawn, 0) << "ghost " << ghost << " has no geometry";
    }
}

}  // namespace
}  // namespace zendra
