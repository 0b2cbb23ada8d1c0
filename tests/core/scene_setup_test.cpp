// The editor's character template as the scene set-up builds it: controller, handle groups,
// collider switch and blob shadows on the ground.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "animation/AnimsController.h"
#include "appearance/ShadowsCtrlr.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using namespace zendra;

class SceneSetupTest : public test::ZendraTest {};

TEST_F(SceneSetupTest, CharactersCarryTheirPartsAndCastShadowsOnTheGround) {
    BuildEditorScene();
    engine::World::Frame(0.02f);  // start-up: the first scene
    engine::World::Frame(0.02f);  // the new characters' first frame
    ASSERT_EQ(SM::ValidCharsCount, 2);
    for (AnimsController* c : SM::AnimsControllers) {
        EXPECT_NE(c->TargsHiderScript, nullptr);
        EXPECT_NE(c->CollidersCtrlScript, nullptr);
        ASSERT_NE(c->ShadowsCtrlrScript, nullptr);
        auto* shadows = static_cast<ShadowsCtrlr*>(c->ShadowsCtrlrScript);
        // The ground's top is at height 3; the patches lie just above it, under the character.
        engine::Vec3 centre = shadows->ShadowCentr->position();
        EXPECT_NEAR(centre.y, 3.01f, 1e-3f);
        EXPECT_NEAR(centre.x, c->transform()->position().x, 0.3f);
    }
}
