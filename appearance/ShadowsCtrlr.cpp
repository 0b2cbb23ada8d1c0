/*
 * Lays the shadow patches on the ground under a character. UpdatePos casts a single ray down from
 * COG; the height of that hit serves all three patches, while each foot patch takes x and z from
 * its own foot point. Fade then works from the distance between patch and foot, so it has to run
 * after the patches have moved.
 */
#include "appearance/ShadowsCtrlr.h"

#include <algorithm>

#include "animation/AnimsController.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"

namespace zendra {

using engine::Vec3;

void ShadowsCtrlr::Awake() {
    layerMask = 4096;
    zeroQuaternion = engine::AngleAxis(270.0f, Vec3(1, 0, 0));
}

// For example, d = 0.1 gives 0.93 and d = 0.3 gives 0.37, while d = 0.5 gives -0.75, which is
// raised to 0.
float ShadowsCtrlr::FootAlpha(float d) {
    // Past about 0.38 the formula goes negative; a blended negative alpha would brighten the ground.
    return std::max(0.0f, 1.0f - 7.0f * d * d);
}

void ShadowsCtrlr::UpdatePos() {
    engine::Transform* patches[3] = {ShadowCentr, ShadowL, ShadowR};
    engine::RaycastHit hit;
    const bool onGround =
        COG && engine::Physics::Raycast(COG->position(), Vec3(0, -1, 0), hit, std::numeric_limits<float>::infinity(),
                                        static_cast<uint32_t>(layerMask));
    if (onGround) {
        shadowCorrY = hit.point.y + ShadowsY;
        if (ShadowCentr) ShadowCentr->SetPosition(Vec3(hit.point.x, shadowCorrY, hit.point.z));
        if (ShadowR && ShadowRPos) {
            const Vec3 f = ShadowRPos->position();
            ShadowR->SetPosition(Vec3(f.x, shadowCorrY, f.z));
        }
        if (ShadowL && ShadowLPos) {
            const Vec3 f = ShadowLPos->position();
            ShadowL->SetPosition(Vec3(f.x, shadowCorrY, f.z));
        }
        Fade(ShadowR, ShadowRPos);
        Fade(ShadowL, ShadowLPos);
    } else {
        // Without a COG or a hit the patches are parked far below; their alpha keeps its last
        // value, as Fade is not called.
        for (engine::Transform* p : patches)
            if (p) p->SetPosition(Vec3(0.0f, kHiddenY, 0.0f));
    }
    for (engine::Transform* p : patches)
        if (p) p->SetRotation(zeroQuaternion);
}

void ShadowsCtrlr::Fade(engine::Transform* patch, engine::Transform* foot) {
    if (!patch || !foot) return;
    auto* r = patch->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!r || r->materials.empty() || !r->materials[0]) return;
    // Each patch fades on its own: the first fade gives it a material of its own.
    if (r->materials[0].use_count() > 1) r->materials[0] = r->materials[0]->Clone();
    r->materials[0]->color = engine::Vec4(0.0f, 0.0f, 0.0f, FootAlpha(glm::distance(patch->position(), foot->position())));
}

}  // namespace zendra
