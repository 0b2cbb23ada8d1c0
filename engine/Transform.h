#pragma once
// Placement of a scene object: local position, rotation and scale relative to the parent, and the
// world placement derived from the chain of parents. Children are borrowed pointers; the objects
// themselves are owned by the scene (see GameObject).

#include <string>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{0.0f};
    Quat localRotation = Identity();
    Vec3 localScale{1.0f};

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

    // World placement.
    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = QuatFromEuler(degrees); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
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

private:
    friend class GameObject;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
