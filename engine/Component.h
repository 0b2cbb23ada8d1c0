#pragma once
// Behaviour attached to a scene object. The world loop calls the lifecycle hooks:
// Awake (when added), OnEnable/OnDisable (when it becomes active and enabled, or stops being so),
// Start (before its first Update), FixedUpdate (each fixed step), Update then LateUpdate (each
// rendered frame), OnDestroy. Pointer hooks are called by the input router for the collider or
// widget under the pointer.

#include "engine/MathUtil.h"

namespace engine {

class GameObject;
class Transform;

struct PointerEvent {
    int pointerId = 0;   // 0 = first finger / left mouse button
    Vec2 position{0};    // screen pixels, origin at the bottom left
    Vec2 delta{0};       // movement since the previous event of this pointer, pixels
    Vec2 pressPosition{0};
};

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // The same, as kept by OnEnable and OnDisable, without walking the parents: it differs only
    // while a change of activity is still calling OnEnable down the hierarchy.
    bool live() const { return live_; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    virtual void OnPress(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnRelease(const PointerEvent&) {}
    virtual void OnClick(const PointerEvent&) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
};

}  // namespace engine
