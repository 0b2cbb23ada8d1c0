#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    auto& roots = const_cast<std::vector<GameObject*>&>(GameObject::Roots());
    if (wasRoot) roots.erase(std::remove(roots.begin(), roots.end(), gameObject_), roots.end());
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(this);
    else
        roots.push_back(gameObject_);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                          ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    gameObject_->RefreshLiveState();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) {
            if (slash == std::string::npos) break;
            start = slash + 1;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject_->name == part) {
                next = c;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(const std::string& name) const {
    for (Transform* c : children_) {
        if (c->gameObject_->name == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quat& world) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-9f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& degrees, bool relativeToWorld) {
    Quat r = QuatFromEuler(degrees);
    if (relativeToWorld)
        SetRotation(r * rotation());
    else
        localRotation = localRotation * r;
}

void Transform::Translate(const Vec3& delta, bool relativeToWorld) {
    SetPosition(position() + (relativeToWorld ? delta : rotation() * delta));
}

}  // namespace engine
