#include "ui/NumberAboveHat.h"

#include <algorithm>

#include "animation/AnimsController.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"
#include "engine/UIWidget.h"

namespace zendra {

void NumberAboveHat::LateUpdate() {
    engine::Transform* t = number ? number->transform() : nullptr;
    if (!t) return;
    // Moved since the last lift (by its follower): that is the place to lift from.
    const engine::Vec3 now = t->localPosition;
    if (!lifted_ || now != placed_) base_ = now;
    const engine::Vec3 at = t->parent() ? t->parent()->TransformPoint(base_) : base_;
    float lift = 0.0f;
    engine::GameObject* hat = character ? character->Hat : nullptr;
    const auto* filter = hat && hat->activeInHierarchy() ? hat->GetComponent<engine::MeshFilter>() : nullptr;
    if (filter && filter->mesh) {
        // The highest corner of the hat's box as it stands (turned, scaled, raised).
        const engine::Bounds& b = filter->mesh->bounds;
        float top = -1e30f;
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
            top = std::max(top, hat->transform().TransformPoint(corner).y);
        }
        lift = std::max(0.0f, top + clearance - at.y);
    }
    t->SetPosition(at + engine::Vec3(0.0f, lift, 0.0f));
    placed_ = t->localPosition;
    lifted_ = true;
}

}  // namespace zendra
