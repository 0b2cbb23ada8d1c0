/*
 * Looks up the main camera, again on each late update while none is found, then rebuilds the
 * rotation from both positions.
 */
#include "ui/LookAtMainCam.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace zendra {

void LookAtMainCam::Awake() {
    if (engine::Camera* cam = engine::Camera::main()) target = cam->transform();
}

void LookAtMainCam::LateUpdate() {
    if (!target) Awake();
    if (!target) return;
    const engine::Vec3 away = transform()->position() - target->position();
    // Normalizing a zero vector would give NaN.
    if (glm::dot(away, away) < 1e-12f) return;
    transform()->SetRotation(engine::LookRotation(glm::normalize(away), engine::Vec3(0, 1, 0)));
}

}  // namespace zendra
