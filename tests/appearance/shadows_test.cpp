// The blob shadows under a character: placed on the layer-12 ground, fading with the feet.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "animation/AnimsController.h"
#include "appearance/ShadowsCtrlr.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderers.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using zendra::ShadowsCtrlr;
using zendra::test::QuatNear;
using zendra::test::VecNear;

// The feet and COG are children of the character and follow it, while the patches stand alone in
// the scene and have to be placed by UpdatePos. With the character at (1, 0, 1), the left foot is
// at (0.8, 0.01, 1.1) and the right one at (1.2, 0.21, 1).
class ShadowsTest : public zendra::test::ZendraTest {
protected:
    ShadowsCtrlr* s = nullptr;
    GameObject* character = nullptr;
    // The three patches start from this one material, which lets a test notice fading that leaks
    // from one patch to the others.
    std::shared_ptr<engine::Material> patchMtl = std::make_shared<engine::Material>();

    // Ground: a 10 x 1 x 10 box on layer 12 with its top at `top`.
    void Ground(float top, const Vec3& at = Vec3(0), int layer = 12) {
        GameObject* g = GameObject::Create("Ground");
        g->layer = layer;
        // The box is 1 tall and placed by its centre, so the centre goes half a unit under the
        // wanted top: top 2 gives 1.5.
        g->transform().localPosition = at + Vec3(0, top - 0.5f, 0);
        g->AddComponent<engine::BoxCollider>()->size = Vec3(10, 1, 10);
    }
    engine::Transform* Patch(const char* name) {
        GameObject* p = GameObject::Create(name);
        p->AddComponent<engine::MeshRenderer>()->SetMaterial(patchMtl);
        return &p->transform();
    }
    void SetUp() override {
        ZendraTest::SetUp();
        character = GameObject::Create("Character");
        character->transform().localPosition = Vec3(1, 0, 1);
        s = character->AddComponent<ShadowsCtrlr>();
        s->ShadowCentr = Patch("ShadowCentr");
        s->ShadowL = Patch("ShadowL");
        s->ShadowR = Patch("ShadowR");
        s->COG = &GameObject::Create("COG", character)->transform();
        s->COG->localPosition = Vec3(0, 1, 0);
        s->ShadowLPos = &GameObject::Create("FootL", character)->transform();
        s->ShadowLPos->localPosition = Vec3(-0.2f, 0.01f, 0.1f);
        s->ShadowRPos = &GameObject::Create("FootR", character)->transform();
        s->ShadowRPos->localPosition = Vec3(0.2f, 0.21f, 0);
    }
    float Alpha(engine::Transform* patch) {
        return patch->gameObject()->GetComponent<engine::MeshRenderer>()->material()->color.a;
    }
};

// Patches float shadowCorrY above the ground, and the foot height is taken from that level: 0.01 -
// 0.01 = 0 gives alpha 1, and 0.21 - 0.01 = 0.2 gives 0.72.
TEST_F(ShadowsTest, PatchesLieFlatOnTheGroundAndFadeWithTheFootHeight) {
    Ground(0.0f);
    s->UpdatePos();
    EXPECT_FLOAT_EQ(s->shadowCorrY, 0.01f);
    EXPECT_TRUE(VecNear(s->ShadowCentr->position(), Vec3(1, 0.01f, 1)));
    EXPECT_TRUE(VecNear(s->ShadowL->position(), Vec3(0.8f, 0.01f, 1.1f)));
    EXPECT_TRUE(VecNear(s->ShadowR->position(), Vec3(1.2f, 0.01f, 1)));
    EXPECT_NEAR(Alpha(s->ShadowL), 1.0f, 1e-4f) << "a resting foot gives an opaque patch";
    EXPECT_NEAR(Alpha(s->ShadowR), 0.72f, 1e-4f) << "lifted by 0.2";
    EXPECT_EQ(patchMtl->color, engine::Vec4(1.0f)) << "patches fade on their own materials";
    EXPECT_EQ(Alpha(s->ShadowCentr), 1.0f);
}

// The values fit 1 - 7 * d * d, cut off at 0: 0.2 gives 1 - 0.28 = 0.72, and the curve reaches 0
// near 0.378.
TEST_F(ShadowsTest, FootAlphaFollowsTheFormulaAndNeverGoesBelowZero) {
    struct Case {
        float d, alpha;
    } cases[] = {{0.0f, 1.0f}, {0.01f, 0.9993f}, {0.2f, 0.72f}, {0.378f, 0.0f}, {1.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(ShadowsCtrlr::FootAlpha(c.d), c.alpha, 1e-3f) << c.d;
}

TEST_F(ShadowsTest, PatchesStayFlatWhileTheCharacterLeans) {
    Ground(2.0f);
    // The COG is raised because the ground top is now at 2 and has to be found below it.
    s->COG->localPosition = Vec3(0, 4, 0);
    character->transform().localRotation = engine::QuatFromEuler(Vec3(30, 45, 20));
    s->UpdatePos();
    const engine::Quat flat = engine::AngleAxis(270.0f, Vec3(1, 0, 0));
    for (engine::Transform* p : {s->ShadowCentr, s->ShadowL, s->ShadowR}) EXPECT_TRUE(QuatNear(p->rotation(), flat));
    EXPECT_NEAR(s->ShadowCentr->position().y, 2.01f, 1e-5f);
}

TEST_F(ShadowsTest, NothingOnLayer12BelowHidesAllPatches) {
    // The first box is in the right place on the wrong layer, the second on the right layer but
    // about 45 units away, so neither may catch a patch. Unplaced patches are parked at height
    // -100 and not switched off.
    Ground(0.0f, Vec3(0), 0);  // ground on another layer does not count
    Ground(0.0f, Vec3(50, 0, 50));
    s->UpdatePos();
    for (engine::Transform* p : {s->ShadowCentr, s->ShadowL, s->ShadowR})
        EXPECT_TRUE(VecNear(p->position(), Vec3(0, -100, 0)));
}

// The controller sits on an object of its own, so it reaches the shadows only through
// ShadowsCtrlrScript, which must be set before UpdateShadow.
TEST_F(ShadowsTest, TheCharactersControllerMovesItsShadows) {
    Ground(0.0f);
    auto* c = GameObject::Create("Controller")->AddComponent<zendra::AnimsController>();
    c->ShadowsCtrlrScript = s;
    c->UpdateShadow();
    EXPECT_TRUE(VecNear(s->ShadowCentr->position(), Vec3(1, 0.01f, 1)));
}

}  // namespace
