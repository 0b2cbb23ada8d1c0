#include "animation/PoseBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace zendra {

namespace {

// engine::Nlerp with the factor already clamped.
inline engine::Quat BlendOne(const engine::Quat& a, const engine::Quat& bIn, float t) {
    engine::Quat b = glm::dot(a, bIn) < 0.0f ? -bIn : bIn;
    engine::Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    float n = glm::length(r);
    return n > 1e-12f ? r / n : engine::Identity();
}

#if defined(__SSE2__)
// Four bones from index `first`, one bone per lane. glm's quaternion dot is
// (w*w' + x*x') + (y*y' + z*z'); the lanes follow that order exactly.
inline void BlendFour(const engine::Quat* a, const engine::Quat* b, float t, engine::Quat* out) {
    static_assert(sizeof(engine::Quat) == 4 * sizeof(float), "BlendFour: a quaternion is four packed floats");
    // Rows are x, y, z, w after the transpose (glm stores x, y, z, w).
    __m128 ax = _mm_loadu_ps(&a[0].x), ay = _mm_loadu_ps(&a[1].x), az = _mm_loadu_ps(&a[2].x),
           aw = _mm_loadu_ps(&a[3].x);
    _MM_TRANSPOSE4_PS(ax, ay, az, aw);
    __m128 bx = _mm_loadu_ps(&b[0].x), by = _mm_loadu_ps(&b[1].x), bz = _mm_loadu_ps(&b[2].x),
           bw = _mm_loadu_ps(&b[3].x);
    _MM_TRANSPOSE4_PS(bx, by, bz, bw);

    __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(aw, bw), _mm_mul_ps(ax, bx)),
                            _mm_add_ps(_mm_mul_ps(ay, by), _mm_mul_ps(az, bz)));
    // Negation flips the sign bit, as unary minus does.
    __m128 flip = _mm_and_ps(_mm_cmplt_ps(dot, _mm_setzero_ps()), _mm_set1_ps(-0.0f));
    bx = _mm_xor_ps(bx, flip);
    by = _mm_xor_ps(by, flip);
    bz = _mm_xor_ps(bz, flip);
    bw = _mm_xor_ps(bw, flip);

    const __m128 tt = _mm_set1_ps(t);
    __m128 rx = _mm_add_ps(ax, _mm_mul_ps(_mm_sub_ps(bx, ax), tt));
    __m128 ry = _mm_add_ps(ay, _mm_mul_ps(_mm_sub_ps(by, ay), tt));
    __m128 rz = _mm_add_ps(az, _mm_mul_ps(_mm_sub_ps(bz, az), tt));
    __m128 rw = _mm_add_ps(aw, _mm_mul_ps(_mm_sub_ps(bw, aw), tt));
    __m128 n = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(rw, rw), _mm_mul_ps(rx, rx)),
                                      _mm_add_ps(_mm_mul_ps(ry, ry), _mm_mul_ps(rz, rz))));
    __m128 ok = _mm_cmpgt_ps(n, _mm_set1_ps(1e-12f));
    // Lanes that are not ok become the identity (0, 0, 0, 1).
    rx = _mm_and_ps(ok, _mm_div_ps(rx, n));
    ry = _mm_and_ps(ok, _mm_div_ps(ry, n));
    rz = _mm_and_ps(ok, _mm_div_ps(rz, n));
    rw = _mm_or_ps(_mm_and_ps(ok, _mm_div_ps(rw, n)), _mm_andnot_ps(ok, _mm_set1_ps(1.0f)));

    _MM_TRANSPOSE4_PS(rx, ry, rz, rw);
    _mm_storeu_ps(&out[0].x, rx);
    _mm_storeu_ps(&out[1].x, ry);
    _mm_storeu_ps(&out[2].x, rz);
    _mm_storeu_ps(&out[3].x, rw);
}
#endif

}  // namespace

void BlendBoneRots(const BoneRots& a, const BoneRots& b, float t, BoneRots& out) {
    t = engine::Clamp01(t);
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= out.size(); i += 4) BlendFour(&a[i], &b[i], t, &out[i]);
    if (i < out.size()) {
        // The last bones go through one more block, padded with identities.
        engine::Quat ta[4], tb[4], to[4];
        for (size_t k = 0; k < 4; ++k) {
            ta[k] = i + k < out.size() ? a[i + k] : engine::Identity();
            tb[k] = i + k < out.size() ? b[i + k] : engine::Identity();
        }
        BlendFour(ta, tb, t, to);
        for (size_t k = 0; i + k < out.size(); ++k) out[i + k] = to[k];
        return;
    }
#endif
    for (; i < out.size(); ++i) out[i] = BlendOne(a[i], b[i], t);
}

}  // namespace zendra
