#pragma once
// The curve a character follows through three path nodes: the quadratic Bezier curve
// B(t) = (1 - t)^2 P0 + 2 (1 - t) t P1 + t^2 P2. It passes through P0 and P2 and is pulled
// towards P1. t is used as given: no arc-length re-parametrisation and no clamping, so t > 1
// continues the curve past P2.

#include <array>

#include "engine/MathUtil.h"

namespace zendra {

struct QuadBezier {
    std::array<engine::Vec3, 3> nodes{};  // world space

    engine::Vec3 Evaluate(float t) const { return Evaluate(nodes[0], nodes[1], nodes[2], t); }

    static engine::Vec3 Evaluate(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, float t) {
        float u = 1.0f - t;
        return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
    }
};

}  // namespace zendra
