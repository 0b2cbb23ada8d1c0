#pragma once
// Placement of a scene object: local position, rotation and scale relative to the parent, and the
// world placement derived from the chain of parents. Children are borrowed pointers; the objects
// themselves are owned by the scene (see GameObject).
//
// The world placement is cached: the world matrix, its inverse, world position, rotation and
// scale are computed when first asked for and kept until a local value of this transform or of
// one above it changes, or the transform moves to another parent. A change marks the subtree
// stale; the walk stops at a transform already stale, whose subtree is stale too (a transform is
// refreshed only after its parent), so a burst of changes, as a pose, marks each transform once.
// The local fields read like the vectors they hold; assign them whole (`localPosition = v`, `+=`):
// a component written through a reference to the plain vector would not be seen.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

class GameObject;

class Transform {
public:
    // A local value of this transform: reads as a T, and every assignment marks the world
    // placement of the transform and its subtree stale.
    template <class T>
    class Local : public T {
    public:
        Local(Transform* owner, const T& value) : T(value), owner_(owner) {}
        Local(const Local&) = delete;
        Local& operator=(const Local& other) { return *this = static_cast<const T&>(other); }
        Local& operator=(const T& value) {
            static_cast<T&>(*this) = value;
            owner_->MarkStale();
            return *this;
        }
        template <class U>
        Local& operator+=(const U& v) {
            static_cast<T&>(*this) += v;
            owner_->MarkStale();
            return *this;
        }
        template <class U>
        Local& operator-=(const U& v) {
            static_cast<T&>(*this) -= v;
            owner_->MarkStale();
            return *this;
        }
        template <class U>
        Local& operator*=(const U& v) {
            static_cast<T&>(*this) *= v;
            owner_->MarkStale();
            return *this;
        }
        template <class U>
        Local& operator/=(const U& v) {
            static_cast<T&>(*this) /= v;
            owner_->MarkStale();
            return *this;
        }
        // Read only: a component written alone would not mark the world placement stale.
        float operator[](int i) const { return static_cast<const T&>(*this)[i]; }
        const T& value() const { return *this; }

    private:
        Transform* owner_;
    };

    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Local<Vec3> localPosition{this, Vec3(0.0f)};
    Local<Quat> localRotation{this, Identity()};
    Local<Vec3> localScale{this, Vec3(1.0f)};

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;

    // Re-parents this transform (nullptr = root). With worldPositionStays the world position and
    // rotation are kept (scale is kept approximately, as a lossy scale under rotated parents).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Descendant by a slash-separated path of names ("spine_Bone/hips_Bone"); nullptr if absent.
    Transform* Find(const std::string& path) const;
    // Depth-first search of the whole subtree by a single name.
    Transform* FindDeep(const std::string& name) const;
    bool IsChildOf(const Transform* ancestor) const;

    // World placement (cached, see the top of this file).
    const Vec3& position() const;
    void SetPosition(const Vec3& world);
    const Quat& rotation() const;
    void SetRotation(const Quat& world);
    const Vec3& lossyScale() const;
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = QuatFromEuler(degrees); }

    const Mat4& localToWorldMatrix() const;
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    // Turns +z toward the world point `target`.
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
    // Rotates by Euler angles about the local axes (relativeToWorld = false) or world axes.
    void Rotate(const Vec3& degrees, bool relativeToWorld = false);
    void Translate(const Vec3& delta, bool relativeToWorld = false);

    // Marks the world placement of this transform and its subtree stale. The local fields and
    // re-parenting call it; a caller that changed nothing else need not.
    void MarkStale();
    // Whether the world placement is cached in full (for tests of the cache).
    bool worldCached() const { return stale_ == 0; }

private:
    friend class GameObject;
    void DetachFromParent();

    // Parts of the cached world placement that are out of date.
    enum : uint8_t { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16, kAll = 31 };

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable uint8_t stale_ = kAll;
    mutable Mat4 world_{1.0f};
    mutable Mat4 inverse_{1.0f};
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_ = Identity();
    mutable Vec3 worldScale_{1.0f};
};

}  // namespace engine
