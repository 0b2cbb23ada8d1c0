#include "animation/PoseBlend.h"

#include <algorithm>
#include <cmath>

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
// Four bones' keys in lanes, one bone per lane, b on a's hemisphere, and y = |cos theta| - 1.
// glm's quaternion dot is (w*w' + x*x') + (y*y' + z*z'); the lanes follow that order exactly.
struct KeyLanes {
    __m128 ax, ay, az, aw, bx, by, bz, bw, y;
};

inline void LoadKeys(const engine::Quat* a, const engine::Quat* b, KeyLanes& k) {
    k.ax = _mm_loadu_ps(&a[0].x), k.ay = _mm_loadu_ps(&a[1].x), k.az = _mm_loadu_ps(&a[2].x),
    k.aw = _mm_loadu_ps(&a[3].x);
    _MM_TRANSPOSE4_PS(k.ax, k.ay, k.az, k.aw);
    k.bx = _mm_loadu_ps(&b[0].x), k.by = _mm_loadu_ps(&b[1].x), k.bz = _mm_loadu_ps(&b[2].x),
    k.bw = _mm_loadu_ps(&b[3].x);
    _MM_TRANSPOSE4_PS(k.bx, k.by, k.bz, k.bw);
    __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(k.aw, k.bw), _mm_mul_ps(k.ax, k.bx)),
                            _mm_add_ps(_mm_mul_ps(k.ay, k.by), _mm_mul_ps(k.az, k.bz)));
    const __m128 sign = _mm_set1_ps(-0.0f), one = _mm_set1_ps(1.0f);
    __m128 flip = _mm_and_ps(_mm_cmplt_ps(dot, _mm_setzero_ps()), sign);
    k.bx = _mm_xor_ps(k.bx, flip);
    k.by = _mm_xor_ps(k.by, flip);
    k.bz = _mm_xor_ps(k.bz, flip);
    k.bw = _mm_xor_ps(k.bw, flip);
    k.y = _mm_sub_ps(_mm_min_ps(_mm_andnot_ps(sign, dot), one), one);
}

// Lanes back to four quaternions.
inline void StoreFour(__m128 rx, __m128 ry, __m128 rz, __m128 rw, engine::Quat* out) {
    _MM_TRANSPOSE4_PS(rx, ry, rz, rw);
    _mm_storeu_ps(&out[0].x, rx);
    _mm_storeu_ps(&out[1].x, ry);
    _mm_storeu_ps(&out[2].x, rz);
    _mm_storeu_ps(&out[3].x, rw);
}

// The normalised blend of four bones.
inline void BlendFour(const engine::Quat* a, const engine::Quat* b, float t, engine::Quat* out) {
    static_assert(sizeof(engine::Quat) == 4 * sizeof(float), "BlendFour: a quaternion is four packed floats");
    KeyLanes k;
    LoadKeys(a, b, k);
    const __m128 ax = k.ax, ay = k.ay, az = k.az, aw = k.aw, bx = k.bx, by = k.by, bz = k.bz, bw = k.bw;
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
    StoreFour(rx, ry, rz, rw, out);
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

// ---- Eased blends ----

namespace zendra {

namespace {

// Slerp's weights sin(t theta) / sin(theta) as a polynomial in y = cos(theta) - 1 whose
// coefficients depend on t alone (Eberly's series), so that all 19 bones of a pose share one
// set and each bone costs two short polynomials and a normalisation, no trigonometry. Seven
// terms with the last one's factor tuned, then normalised, keep the direction within 1.6e-5
// radians of the exact slerp for keys up to half a turn apart and t in [-1, 2] (1e-6 for keys
// up to a third of a turn apart); t outside [0, 1] comes from the recurrence below.
constexpr int kSeriesTerms = 7;
constexpr double kLastTermFactor = 1.85;
constexpr size_t kWeightCoeffs = kSeriesTerms + 2;
using WeightPoly = std::array<float, kWeightCoeffs>;

// Term i of the series is the one before times (u_i t^2 - v_i); the tuned factor belongs to the
// full series only.
struct SeriesFactors {
    std::array<double, kSeriesTerms + 1> u{}, v{};
    double uTuned = 0.0, vTuned = 0.0;
    constexpr SeriesFactors() {
        for (int i = 1; i <= kSeriesTerms; ++i) {
            u[static_cast<size_t>(i)] = 1.0 / (i * (2.0 * i + 1.0));
            v[static_cast<size_t>(i)] = 1.0 * i / (2.0 * i + 1.0);
        }
        constexpr int n = kSeriesTerms;
        uTuned = kLastTermFactor / (n * (2.0 * n + 1.0));
        vTuned = kLastTermFactor * n / (2.0 * n + 1.0);
    }
};
constexpr SeriesFactors kSeries;

// The weight of factor t in [-1, 2] from the first Terms terms of the series (the tuned factor
// belongs to the full series only). The weight is odd in t, and
// w(t) = 2 cos(theta) w(t - 1) - w(t - 2) brings t in (1, 2] back to [0, 1]:
// w(t) = 2 (y + 1) w(t - 1) + w(2 - t).
template <int Terms>
WeightPoly SlerpWeight(double t) {
    static_assert(Terms >= 1 && Terms <= kSeriesTerms, "SlerpWeight: 1 to kSeriesTerms terms");
    auto add = [](double x, double scale, double* to) {
        double b = x, x2 = x * x;
        to[0] += scale * b;
        for (size_t i = 1; i <= Terms; ++i) {
            b *= i == kSeriesTerms ? kSeries.uTuned * x2 - kSeries.vTuned : kSeries.u[i] * x2 - kSeries.v[i];
            to[i] += scale * b;
        }
    };
    double c[Terms + 2] = {}, p[Terms + 1] = {};
    double sign = t < 0.0 ? -1.0 : 1.0;
    t = std::fabs(t);
    if (t <= 1.0) {
        add(t, sign, c);
    } else {
        add(t - 1.0, 1.0, p);
        add(2.0 - t, sign, c);
        for (size_t i = 0; i <= Terms; ++i) {
            c[i] += sign * 2.0 * p[i];
            c[i + 1] += sign * 2.0 * p[i];
        }
    }
    WeightPoly w{};
    for (size_t i = 0; i < Terms + 2; ++i) w[i] = static_cast<float>(c[i]);
    return w;
}

// The polynomial by Estrin's scheme: pairs, then pairs of pairs, so that the 14 terms take four
// dependent steps instead of thirteen (the bones' weights are latency bound).
template <class V, class Mul, class Add, class Splat>
inline V Estrin(const WeightPoly& w, V y, Mul mul, Add add, Splat splat) {
    static_assert(kWeightCoeffs == 9, "Estrin: written for 9 coefficients");
    V y2 = mul(y, y), y4 = mul(y2, y2), y8 = mul(y4, y4);
    V p0 = add(splat(w[0]), mul(splat(w[1]), y)), p1 = add(splat(w[2]), mul(splat(w[3]), y));
    V p2 = add(splat(w[4]), mul(splat(w[5]), y)), p3 = add(splat(w[6]), mul(splat(w[7]), y));
    V lo = add(add(p0, mul(p1, y2)), mul(add(p2, mul(p3, y2)), y4));
    return add(lo, mul(splat(w[8]), y8));
}

inline float Weight(const WeightPoly& w, float y) {
    return Estrin(
        w, y, [](float a, float b) { return a * b; }, [](float a, float b) { return a + b; }, [](float a) { return a; });
}

// Called only where SSE2 is missing (the lanes below do the same four at a time).
[[maybe_unused]] inline engine::Quat SlerpOne(const engine::Quat& a, const engine::Quat& bIn, const WeightPoly& wa,
                             const WeightPoly& wb) {
    float d = glm::dot(a, bIn);
    engine::Quat b = d < 0.0f ? -bIn : bIn;
    float y = std::min(std::fabs(d), 1.0f) - 1.0f;
    float ka = Weight(wa, y), kb = Weight(wb, y);
    engine::Quat r(ka * a.w + kb * b.w, ka * a.x + kb * b.x, ka * a.y + kb * b.y, ka * a.z + kb * b.z);
    float n = glm::length(r);
    return n > 1e-12f ? r / n : engine::Identity();
}

#if defined(__SSE2__)
// A weight's coefficients, each in all four lanes once per pose rather than once per block.
struct WeightPoly4 {
    __m128 c[kWeightCoeffs];
    explicit WeightPoly4(const WeightPoly& w, size_t used = kWeightCoeffs) {
        for (size_t i = 0; i < used; ++i) c[i] = _mm_set1_ps(w[i]);
    }
};

// The first Deg + 1 coefficients by Horner's scheme: the short series of close keys.
template <int Deg>
inline __m128 Weight4(const WeightPoly4& w, __m128 y) {
    if constexpr (Deg + 1 < static_cast<int>(kWeightCoeffs)) {
        __m128 r = w.c[Deg];
        for (int i = Deg - 1; i >= 0; --i) r = _mm_add_ps(_mm_mul_ps(r, y), w.c[i]);
        return r;
    }
    // Estrin over indices: splat(i) returns the coefficient already in its lanes.
    WeightPoly index{};
    for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<float>(i);
    return Estrin(
        index, y, [](__m128 a, __m128 b) { return _mm_mul_ps(a, b); }, [](__m128 a, __m128 b) { return _mm_add_ps(a, b); },
        [&w](float i) { return w.c[static_cast<size_t>(i)]; });
}

// SlerpOne for four bones, one per lane (the layout of BlendFour): the full series.
__attribute__((always_inline)) inline void SlerpFour(const engine::Quat* a, const engine::Quat* b, const WeightPoly4& wa, const WeightPoly4& wb,
                      engine::Quat* out) {
    KeyLanes k;
    LoadKeys(a, b, k);
    const __m128 ax = k.ax, ay = k.ay, az = k.az, aw = k.aw, bx = k.bx, by = k.by, bz = k.bz, bw = k.bw, y = k.y;
    const __m128 one = _mm_set1_ps(1.0f);

    __m128 ka = Weight4<kWeightCoeffs - 1>(wa, y), kb = Weight4<kWeightCoeffs - 1>(wb, y);
    __m128 rx = _mm_add_ps(_mm_mul_ps(ka, ax), _mm_mul_ps(kb, bx));
    __m128 ry = _mm_add_ps(_mm_mul_ps(ka, ay), _mm_mul_ps(kb, by));
    __m128 rz = _mm_add_ps(_mm_mul_ps(ka, az), _mm_mul_ps(kb, bz));
    __m128 rw = _mm_add_ps(_mm_mul_ps(ka, aw), _mm_mul_ps(kb, bw));
    __m128 n = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(rw, rw), _mm_mul_ps(rx, rx)),
                                      _mm_add_ps(_mm_mul_ps(ry, ry), _mm_mul_ps(rz, rz))));
    __m128 ok = _mm_cmpgt_ps(n, _mm_set1_ps(1e-12f));
    __m128 inv = _mm_div_ps(one, n);
    rx = _mm_and_ps(ok, _mm_mul_ps(rx, inv));
    ry = _mm_and_ps(ok, _mm_mul_ps(ry, inv));
    rz = _mm_and_ps(ok, _mm_mul_ps(rz, inv));
    rw = _mm_or_ps(_mm_and_ps(ok, _mm_mul_ps(rw, inv)), _mm_andnot_ps(ok, one));
    StoreFour(rx, ry, rz, rw, out);
}
#endif

// Keys close together need few terms of the series: the first `terms` terms stay within 1e-7
// radians of the exact slerp (3e-7 for the last row) while every bone's 1 - |cos theta| is at
// most maxGap, keys 15, 30, 60 and 90 degrees apart. Animation keys are mostly that close.
struct SeriesLevel {
    float maxGap;
    int terms;
};
constexpr SeriesLevel kSeriesLevels[] = {{0.008555f, 1}, {0.034074f, 2}, {0.133975f, 4}, {0.292893f, 5}};

int SeriesTermsFor(float gap) {
    for (const SeriesLevel& level : kSeriesLevels)
        if (gap <= level.maxGap) return level.terms;
    return kSeriesTerms;
}

#if defined(__SSE2__)
constexpr size_t kBones = std::tuple_size<BoneRots>::value;
constexpr size_t kBlocks = (kBones + 3) / 4;
static_assert(kBones >= 4, "SlerpBoneRots: blocks of four bones");
// The last block ends with the last bone and may overlap the one before: an overlapped bone
// is computed twice from the same keys, to the same bits.
constexpr size_t BlockStart(size_t blk) { return std::min(4 * blk, kBones - 4); }

// The short series for close keys, normalised by the estimated reciprocal square root and one
// Newton step (about 23 bits) rather than a square root and a division.
template <int Deg>
void SlerpClose(const KeyLanes* keys, const WeightPoly4& wa, const WeightPoly4& wb, BoneRots& bones) {
    const __m128 half = _mm_set1_ps(0.5f), threeHalves = _mm_set1_ps(1.5f), one = _mm_set1_ps(1.0f);
    for (size_t blk = 0; blk < kBlocks; ++blk) {
        const KeyLanes& k = keys[blk];
        __m128 ka = Weight4<Deg>(wa, k.y), kb = Weight4<Deg>(wb, k.y);
        __m128 rx = _mm_add_ps(_mm_mul_ps(ka, k.ax), _mm_mul_ps(kb, k.bx));
        __m128 ry = _mm_add_ps(_mm_mul_ps(ka, k.ay), _mm_mul_ps(kb, k.by));
        __m128 rz = _mm_add_ps(_mm_mul_ps(ka, k.az), _mm_mul_ps(kb, k.bz));
        __m128 rw = _mm_add_ps(_mm_mul_ps(ka, k.aw), _mm_mul_ps(kb, k.bw));
        __m128 n2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(rw, rw), _mm_mul_ps(rx, rx)),
                               _mm_add_ps(_mm_mul_ps(ry, ry), _mm_mul_ps(rz, rz)));
        __m128 ok = _mm_cmpgt_ps(n2, _mm_set1_ps(1e-24f));
        __m128 inv = _mm_rsqrt_ps(n2);
        inv = _mm_mul_ps(inv, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(half, n2), _mm_mul_ps(inv, inv))));
        rx = _mm_and_ps(ok, _mm_mul_ps(rx, inv));
        ry = _mm_and_ps(ok, _mm_mul_ps(ry, inv));
        rz = _mm_and_ps(ok, _mm_mul_ps(rz, inv));
        rw = _mm_or_ps(_mm_and_ps(ok, _mm_mul_ps(rw, inv)), _mm_andnot_ps(ok, one));
        StoreFour(rx, ry, rz, rw, &bones[BlockStart(blk)]);
    }
}

template <int Terms>
void SlerpCloseTerms(const KeyLanes* keys, double ta, double tb, BoneRots& out) {
    const WeightPoly4 wa(SlerpWeight<Terms>(ta), Terms + 2), wb(SlerpWeight<Terms>(tb), Terms + 2);
    // The recurrence of a factor past 1 adds a degree.
    if (std::fabs(ta) > 1.0 || std::fabs(tb) > 1.0)
        SlerpClose<Terms + 1>(keys, wa, wb, out);
    else
        SlerpClose<Terms>(keys, wa, wb, out);
}

void SlerpBlocks(const BoneRots& a, const BoneRots& b, const WeightPoly4& wa, const WeightPoly4& wb, BoneRots& out) {
    size_t i = 0;
    for (; i + 4 <= out.size(); i += 4) SlerpFour(&a[i], &b[i], wa, wb, &out[i]);
    if (i < out.size()) {
        // As BlendBoneRots: the last bones in one more block, padded with identities.
        engine::Quat ta[4], tb[4], to[4];
        for (size_t k = 0; k < 4; ++k) {
            ta[k] = i + k < out.size() ? a[i + k] : engine::Identity();
            tb[k] = i + k < out.size() ? b[i + k] : engine::Identity();
        }
        SlerpFour(ta, tb, wa, wb, to);
        for (size_t k = 0; i + k < out.size(); ++k) out[i + k] = to[k];
    }
}
#endif

}  // namespace

void SlerpBoneRots(const BoneRots& a, const BoneRots& b, float t, BoneRots& out) {
    t = std::clamp(t, -1.0f, 2.0f);
    const double ta = 1.0 - static_cast<double>(t), tb = t;
#if defined(__SSE2__)
    // The keys once, in lanes; the widest gap between a bone's keys picks the series.
    KeyLanes keys[kBlocks];
    __m128 widest = _mm_setzero_ps();
    for (size_t blk = 0; blk < kBlocks; ++blk) {
        LoadKeys(&a[BlockStart(blk)], &b[BlockStart(blk)], keys[blk]);
        widest = _mm_min_ps(widest, keys[blk].y);
    }
    widest = _mm_min_ps(widest, _mm_shuffle_ps(widest, widest, _MM_SHUFFLE(1, 0, 3, 2)));
    widest = _mm_min_ps(widest, _mm_shuffle_ps(widest, widest, _MM_SHUFFLE(2, 3, 0, 1)));
    const int terms = SeriesTermsFor(-_mm_cvtss_f32(widest));
    if (terms == kSeriesTerms) {
        const WeightPoly4 wa4(SlerpWeight<kSeriesTerms>(ta)), wb4(SlerpWeight<kSeriesTerms>(tb));
        SlerpBlocks(a, b, wa4, wb4, out);
        return;
    }
    switch (terms) {
        case 1: SlerpCloseTerms<1>(keys, ta, tb, out); break;
        case 2: SlerpCloseTerms<2>(keys, ta, tb, out); break;
        case 4: SlerpCloseTerms<4>(keys, ta, tb, out); break;
        default: SlerpCloseTerms<5>(keys, ta, tb, out); break;
    }
#else
    float gap = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) gap = std::max(gap, 1.0f - std::min(std::fabs(glm::dot(a[i], b[i])), 1.0f));
    auto blend = [&](const WeightPoly& wa, const WeightPoly& wb) {
        for (size_t i = 0; i < out.size(); ++i) out[i] = SlerpOne(a[i], b[i], wa, wb);
    };
    switch (SeriesTermsFor(gap)) {
        case 1: blend(SlerpWeight<1>(ta), SlerpWeight<1>(tb)); break;
        case 2: blend(SlerpWeight<2>(ta), SlerpWeight<2>(tb)); break;
        case 4: blend(SlerpWeight<4>(ta), SlerpWeight<4>(tb)); break;
        case 5: blend(SlerpWeight<5>(ta), SlerpWeight<5>(tb)); break;
        default: blend(SlerpWeight<kSeriesTerms>(ta), SlerpWeight<kSeriesTerms>(tb)); break;
    }
#endif
}

void CatmullRomBoneRots(const BoneRots& p0, const BoneRots& p1, const BoneRots& p2, const BoneRots& p3, float t,
                        BoneRots& out) {
    // Weights of the four keys at t.
    const float t2 = t * t, t3 = t2 * t;
    const float w0 = 0.5f * (-t3 + 2.0f * t2 - t);
    const float w1 = 0.5f * (3.0f * t3 - 5.0f * t2 + 2.0f);
    const float w2 = 0.5f * (-3.0f * t3 + 4.0f * t2 + t);
    const float w3 = 0.5f * (t3 - t2);
    for (size_t i = 0; i < out.size(); ++i) {
        // Each key on the hemisphere of its neighbour towards p1, so the curve takes short arcs.
        engine::Quat q1 = p1[i];
        engine::Quat q0 = glm::dot(q1, p0[i]) < 0.0f ? -p0[i] : p0[i];
        engine::Quat q2 = glm::dot(q1, p2[i]) < 0.0f ? -p2[i] : p2[i];
        engine::Quat q3 = glm::dot(q2, p3[i]) < 0.0f ? -p3[i] : p3[i];
        engine::Quat r(w0 * q0.w + w1 * q1.w + w2 * q2.w + w3 * q3.w, w0 * q0.x + w1 * q1.x + w2 * q2.x + w3 * q3.x,
                       w0 * q0.y + w1 * q1.y + w2 * q2.y + w3 * q3.y, w0 * q0.z + w1 * q1.z + w2 * q2.z + w3 * q3.z);
        float n = glm::length(r);
        out[i] = n > 1e-12f ? r / n : q1;
    }
}

engine::Vec3 CatmullRom(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                        const engine::Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace zendra
