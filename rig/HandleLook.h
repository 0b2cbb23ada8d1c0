#pragma once
// How an editing handle looks and where it rests: a small unlit cube of one colour on the handle
// layer (drawn over the figure on the editor's screen only), brighter while the mouse hovers over
// it. A handle that rests on a rig point (`restOn`) sits exactly on it whenever no drag is under
// way, so it follows type changes, key frames and playback; a bone picker keeps its collider and
// look at the middle of its bone (`midOf`: the next bone).

#include <memory>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class BoxCollider;
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace zendra {

class HandleLook : public engine::Component {
public:
    engine::Vec4 colour{1.0f};
    engine::Vec4 hoverColour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::GameObject* look = nullptr;        // the child that carries the cube
    engine::Transform* restOn = nullptr;       // a sibling point the handle sits on when idle
    engine::Transform* midOf = nullptr;        // a child bone: the pick point is half-way to it
    engine::BoxCollider* box = nullptr;
    // Set while the twist control holds this handle's bone: drawn larger and in `heldColour`.
    bool held = false;
    engine::Vec4 heldColour{1.0f, 1.0f, 1.0f, 1.0f};

    void LateUpdate() override;
    // Applies the hover state and the resting place now (LateUpdate's body).
    void Refresh();

    // Makes `go` a handle: handle layer, a box collider of `pick` world units, a cube of `size`.
    static HandleLook* Make(engine::GameObject* go, const engine::Vec4& colour, float size, float pick);
    static std::shared_ptr<engine::Mesh> Cube();

private:
    std::shared_ptr<engine::Material> material_;
    float size_ = 0.0f;
    bool hovered_ = false;
    bool shownHeld_ = false;
};

}  // namespace zendra
