/*
 * Keeps the tree links and computes the world placement on demand. Each world getter recomputes
 * its own part when its stale bit is set, asking the parent first, then clears the bit. The world
 * setters work backwards, turning a world value into a local one through the parent, and that
 * assignment marks the subtree stale again. Getters return references into the cache, so copy a
 * value that must outlive a change.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Does not add the object to the scene's root list; SetParent does that itself.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    MarkStale();
}

void Transform::MarkStale() {
    // Only kAll may stop the walk: with just some parts stale, a child may still have cached parts
    // that need marking.
    if (stale_ == kAll) return;  // so is the whole subtree
    stale_ = kAll;
    for (Transform* c : children_) c->MarkStale();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Copied before detaching, while the old chain of parents still decides them; the cached
    // values are overwritten once the transform has moved.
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
    // DetachFromParent returns early for a former root and marks nothing, so the subtree is marked
    // here.
    MarkStale();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Per axis: world scale 2 under a parent scale of 4 gives 0.5. A zero parent axis cannot
        // be divided out, so the world value is stored as it is.
        localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                          ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    gameObject_->RefreshLiveState();
}

Transform* Transform::Find(const std::string& path) const {
    // Descends one name per level and skips empty parts, so "a//b" equals "a/b". The first child
    // that matches is final: a second "a" is not tried if the first lacks "b". An empty path never
    // leaves this transform and gives nullptr.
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

// Each part is computed as the uncached chain of parents would compute it, so cached and
// uncached results agree to the bit.
const Vec3& Transform::position() const {
    if (stale_ & kPosition) {
        worldPosition_ = parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition.value(), 1.0f))
                                 : localPosition.value();
        stale_ &= static_cast<uint8_t>(~kPosition);
    }
    return worldPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

const Quat& Transform::rotation() const {
    if (stale_ & kRotation) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation.value() : localRotation.value();
        stale_ &= static_cast<uint8_t>(~kRotation);
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quat& world) {
    // Normalizing keeps rounding errors from building up over repeated conversions.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

const Vec3& Transform::lossyScale() const {
    if (stale_ & kScale) {
        // Multiplies axis by axis and ignores rotations, which is why it is inexact under rotated
        // parents.
        worldScale_ = parent_ ? parent_->lossyScale() * localScale.value() : localScale.value();
        stale_ &= static_cast<uint8_t>(~kScale);
    }
    return worldScale_;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (stale_ & kMatrix) {
        Mat4 local = TRS(localPosition, localRotation, localScale);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        stale_ &= static_cast<uint8_t>(~kMatrix);
    }
    return world_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    if (stale_ & kInverse) {
        inverse_ = glm::inverse(localToWorldMatrix());
        stale_ &= static_cast<uint8_t>(~kInverse);
    }
    return inverse_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // Too short to give a direction, so the rotation is kept.
    if (glm::length(dir) < 1e-9f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& degrees, bool relativeToWorld) {
    Quat r = QuatFromEuler(degrees);
    // The side of the product picks the axes: r on the left turns about world axes, on the right
    // about local ones.
    if (relativeToWorld)
        SetRotation(r * rotation());
    else
        localRotation = localRotation * r;
}

void Transform::Translate(const Vec3& delta, bool relativeToWorld) {
    // A local delta is rotated but not scaled, so its length counts in world units even under a
    // scaled parent.
    SetPosition(position() + (relativeToWorld ? delta : rotation() * delta));
}

}  // namespace engine
