#pragma once
// Keeps an object (the character's number, its mirror bar) where it stood relative to the body
// when the body was at rest, so it goes along when the body is dragged, undone or played.

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class Transform;
}

namespace zendra {

class FollowBody : public engine::Component {
public:
    // Call with the rig at rest: remembers the body's place in this object's parent's space.
    void Bind(engine::Transform* body, bool horizontalOnly);
    void LateUpdate() override;

private:
    engine::Transform* body_ = nullptr;
    engine::Vec3 bodyRest_{0.0f};
    engine::Vec3 ownRest_{0.0f};
    bool horizontalOnly_ = false;
};

}  // namespace zendra
