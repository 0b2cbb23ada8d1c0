#include "rig/FollowBody.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

engine::Vec3 BodyInParent(const engine::Transform& own, const engine::Transform& body) {
    const engine::Transform* parent = own.parent();
    return parent ? parent->InverseTransformPoint(body.position()) : body.position();
}

}  // namespace

void FollowBody::Bind(engine::Transform* body, bool horizontalOnly) {
    body_ = body;
    horizontalOnly_ = horizontalOnly;
    if (!body_) return;
    bodyRest_ = BodyInParent(*transform(), *body_);
    ownRest_ = transform()->localPosition;
}

void FollowBody::LateUpdate() {
    if (!body_) return;
    engine::Vec3 moved = BodyInParent(*transform(), *body_) - bodyRest_;
    // A bar on the floor stays on the floor when the body rises or crouches.
    if (horizontalOnly_) moved.y = 0.0f;
    transform()->localPosition = ownRest_ + moved;
}

}  // namespace zendra
