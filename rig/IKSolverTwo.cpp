#include "rig/IKSolverTwo.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

// A vector of length 1e-5 or less has no direction.
engine::Vec3 Direction(const engine::Vec3& v) {
    const float len = glm::length(v);
    return len <= 1e-5f ? engine::Vec3(0.0f) : v / len;
}

float Dist2(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

CcdResult SolveCcd(std::span<engine::Vec3> positions, std::span<engine::Quat> rotations, const engine::Vec3& target,
                   int maxTries, float posThreshSq) {
    CcdResult r;
    const int n = static_cast<int>(std::min(positions.size(), rotations.size()));
    if (n == 0) return r;
    const int end = n - 1;
    // The arrival test uses the end point as read before the previous try's turn.
    engine::Vec3 e = positions[static_cast<size_t>(end)];
    int k = n;
    for (int t = 0; t < maxTries; ++t) {
        if (Dist2(e, target) <= posThreshSq) {
            r.arrived = true;
            break;
        }
        ++r.tries;
        if (--k < 0) k = n - 1;
        const engine::Vec3 j = positions[static_cast<size_t>(k)];
        e = positions[static_cast<size_t>(end)];
        const engine::Vec3 c = Direction(e - j);
        const engine::Vec3 d = Direction(target - j);
        const float cosine = glm::dot(c, d);
        if (cosine >= 0.99999f) continue;
        const engine::Vec3 axis = glm::cross(c, d);
        // The end point itself (c = 0) and opposite directions give no axis: no turn.
        if (glm::dot(axis, axis) < 1e-24f) continue;
        // The turn by arccos(c . d) about c x d, built from its half angle without the arc
        // cosine: (1 + cos, sin * axis) normalised is that rotation's quaternion.
        const engine::Quat turn = glm::normalize(engine::Quat(1.0f + cosine, axis.x, axis.y, axis.z));
        ++r.turns;
        for (int i = k; i < n; ++i) {
            const size_t s = static_cast<size_t>(i);
            rotations[s] = turn * rotations[s];
            if (i > k) positions[s] = j + turn * (positions[s] - j);
        }
    }
    return r;
}

void IKSolverTwo::Start() {
    if (!target) target = gameObject();
}

CcdResult IKSolverTwo::Solve() {
    const size_t n = joints.size();
    if (n == 0 || !target) return {};
    for (size_t i = 0; i < n; ++i)
        if (!joints[i] || (i > 0 && joints[i]->parent() != joints[i - 1])) return {};
    if (pos_.size() != n) {
        pos_.resize(n);
        rot_.resize(n);
    }
    // World placement by one forward pass from the chain root's parent.
    engine::Transform* base = joints[0]->parent();
    engine::Mat4 m = base ? base->localToWorldMatrix() : engine::Mat4(1.0f);
    engine::Quat baseRot = base ? base->rotation() : engine::Identity();
    engine::Quat q = baseRot;
    for (size_t i = 0; i < n; ++i) {
        m = m * engine::TRS(joints[i]->localPosition, joints[i]->localRotation, joints[i]->localScale);
        q = q * joints[i]->localRotation;
        pos_[i] = engine::Vec3(m[3]);
        rot_[i] = q;
    }
    const CcdResult r = SolveCcd(pos_, rot_, target->transform().position(), MAX_IK_TRIES, IK_POS_THRESH);
    if (r.turns == 0) return r;
    engine::Quat parentRot = baseRot;
    for (size_t i = 0; i < n; ++i) {
        joints[i]->localRotation = glm::normalize(glm::inverse(parentRot) * rot_[i]);
        parentRot = rot_[i];
    }
    return r;
}

}  // namespace zendra
