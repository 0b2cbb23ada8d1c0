/*
 * Turns a segment's linear progress into eased progress, and a key's duration into a count of
 * in-betweens. EaseFactor settles both ends first, then splits the kind's number into a family and
 * a direction, and builds the result from InCurve or InOut. Bézier timings go to CubicBezierAt
 * instead, which solves the curve numerically. The names, the family numbers and the picker all
 * rest on the numeric order of EaseKind, so a change there has to be carried through each of them.
 */
#include "animation/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zendra {

namespace {

constexpr double kPi = std::numbers::pi;

// The "in" curve of each Penner family; out and in-out are made from it below, except where the
// family's own in-out formula differs from the mirrored one (expo, elastic).
double Pow(double t, int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Four parabolas of the same width factor, each shifted so that neighbours meet at height 1. At t
// = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1, and the third gives 0.0625 +
// 0.9375 = 1.
double BounceOut(double t) {
    constexpr double n1 = 7.5625, d1 = 2.75;
    if (t < 1.0 / d1) return n1 * t * t;
    if (t < 2.0 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// The family number is the position of the family's three kinds after SineIn, so the cases have to
// follow the enum's order.
double InCurve(int family, double t) {
    switch (family) {
        case 0: return 1.0 - std::cos(t * kPi / 2.0);                      // sine
        case 1: return Pow(t, 2);                                          // quad
        case 2: return Pow(t, 3);                                          // cubic
        case 3: return Pow(t, 4);                                          // quart
        case 4: return Pow(t, 5);                                          // quint
        // This is about 0.001 at t = 0, not 0; the exact ends come from the early returns in
        // EaseFactor.
        case 5: return std::pow(2.0, 10.0 * t - 10.0);                     // expo
        case 6: return 1.0 - std::sqrt(1.0 - t * t);                       // circ
        // Needs t within [-1, 1], or the root is taken of a negative number.
        case 7: return (kBack + 1.0) * t * t * t - kBack * t * t;          // back
        // Dips below 0 before it rises: t = 0.5 gives 0.3377 - 0.4254, about -0.088.
        case 8: return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * (2.0 * kPi / 3.0));  // elastic
        default: return 1.0 - BounceOut(1.0 - t);                          // bounce
    }
}

double InOut(int family, double t) {
    switch (family) {
        case 5:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        // Uses the larger constant kBackInOut, about 2.595, so halving and mirroring InCurve would
        // give a different curve.
        case 7: {
            double u = 2.0 * t;
            return t < 0.5 ? u * u * ((kBackInOut + 1.0) * u - kBackInOut) / 2.0
                           : ((u - 2.0) * (u - 2.0) * ((kBackInOut + 1.0) * (u - 2.0) + kBackInOut) + 2.0) / 2.0;
        }
        case 8: {
            constexpr double c5 = 2.0 * kPi / 4.5;
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * c5)) / 2.0
                           : std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * c5) / 2.0 + 1.0;
        }
        default:
            // The in curve at half size, then its mirror image. For quad, t = 0.25 gives 0.5^2 / 2
            // = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
            return t < 0.5 ? InCurve(family, 2.0 * t) / 2.0 : 1.0 - InCurve(family, 2.0 - 2.0 * t) / 2.0;
    }
}

// Indexed by the kind's numeric value in both directions, so the order has to match EaseKind.
constexpr std::array<std::string_view, kEaseKindCount> kNames{
    "linear",           "hold",
    "smooth",           "ease-in-sine",
    "ease-out-sine",    "ease-in-out-sine",
    "ease-in-quad",     "ease-out-quad",
    "ease-in-out-quad", "ease-in-cubic",
    "ease-out-cubic",   "ease-in-out-cubic",
    "ease-in-quart",    "ease-out-quart",
    "ease-in-out-quart", "ease-in-quint",
    "ease-out-quint",   "ease-in-out-quint",
    "ease-in-expo",     "ease-out-expo",
    "ease-in-out-expo", "ease-in-circ",
    "ease-out-circ",    "ease-in-out-circ",
    "ease-in-back",     "ease-out-back",
    "ease-in-out-back", "ease-in-elastic",
    "ease-out-elastic", "ease-in-out-elastic",
    "ease-in-bounce",   "ease-out-bounce",
    "ease-in-out-bounce", "cubic-bezier",
};

// The cubic 3a(1-s)^2 s + 3b(1-s) s^2 + s^3 of one coordinate with handles a and b.
double Bezier1(double a, double b, double s) {
    double u = 1.0 - s;
    return 3.0 * a * u * u * s + 3.0 * b * u * s * s + s * s * s;
}
// Derivative of Bezier1 with respect to s, the divisor of the Newton step.
double Bezier1Slope(double a, double b, double s) {
    double u = 1.0 - s;
    return 3.0 * a * u * u + 6.0 * (b - a) * u * s + 3.0 * (1.0 - b) * s * s;
}

}  // namespace

int EaseFamilyOf(EaseKind kind) {
    for (size_t f = 0; f < kEaseFamilies.size(); ++f) {
        int first = static_cast<int>(kEaseFamilies[f].first);
        int k = static_cast<int>(kind);
        // CubicOut is 10 and the cubic family covers 9 to 11, so it answers index 5. A value in no
        // family answers 1, linear.
        if (k >= first && k < first + kEaseFamilies[f].kinds) return static_cast<int>(f);
    }
    return 1;
}

EaseKind NextEaseKind(EaseKind kind, int direction) {
    // Picker order: every family's kinds in turn.
    std::array<EaseKind, kEaseKindCount> order{};
    // The kinds of the table have to add up to kEaseKindCount, as the fill below writes without a
    // bounds check.
    size_t n = 0;
    for (const EaseFamily& f : kEaseFamilies)
        for (int i = 0; i < f.kinds; ++i) order[n++] = static_cast<EaseKind>(static_cast<int>(f.first) + i);
    size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), kind) - order.begin());
    // Stepping back adds 33 modulo 34, which keeps the unsigned index from going below 0: from
    // hold at 0 it reaches bezier at 33.
    int step = direction < 0 ? kEaseKindCount - 1 : 1;
    return order[(at + static_cast<size_t>(step)) % order.size()];
}

std::string_view EaseName(EaseKind kind) {
    size_t k = static_cast<size_t>(kind);
    return k < kNames.size() ? kNames[k] : std::string_view("linear");
}

std::optional<EaseKind> EaseFromName(std::string_view name) {
    for (size_t k = 0; k < kNames.size(); ++k)
        if (kNames[k] == name) return static_cast<EaseKind>(k);
    return std::nullopt;
}

double EaseFactor(EaseKind kind, double t) {
    // Written as a negation so that a t that is not a number also gives 0.
    if (!(t > 0.0)) return 0.0;
    if (t >= 1.0) return 1.0;
    int k = static_cast<int>(kind);
    switch (kind) {
        case EaseKind::Linear:
        case EaseKind::Smooth:
        case EaseKind::Bezier: return t;
        case EaseKind::Hold: return 0.0;
        default: break;
    }
    // QuadOut is 7 and SineIn 3, so 4 / 3 = 1 picks quad and 4 % 3 = 1 picks out.
    int family = (k - static_cast<int>(EaseKind::SineIn)) / 3;
    switch ((k - static_cast<int>(EaseKind::SineIn)) % 3) {
        case 0: return InCurve(family, t);
        // The out curve is the in curve turned by half a turn: quad at t = 0.25 gives 1 - 0.75^2 =
        // 0.4375.
        case 1: return 1.0 - InCurve(family, 1.0 - t);
        default: return InOut(family, t);
    }
}

double CubicBezierAt(const std::array<float, 4>& h, double t) {
    if (!(t > 0.0)) return 0.0;
    if (t >= 1.0) return 1.0;
    double x1 = std::clamp(static_cast<double>(h[0]), 0.0, 1.0), y1 = h[1];
    double x2 = std::clamp(static_cast<double>(h[2]), 0.0, 1.0), y2 = h[3];
    // x(s) rises monotonically on [0, 1] when both x handles lie in [0, 1]: Newton from s = t,
    // and bisection where the slope is too flat for Newton to be trusted.
    constexpr double kTolerance = 1e-7;
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double err = Bezier1(x1, x2, s) - t;
        if (std::fabs(err) < kTolerance) return Bezier1(y1, y2, s);
        double slope = Bezier1Slope(x1, x2, s);
        // Handles x1 = 1 and x2 = 0 have slope 0 at s = 0.5; dividing by a slope near that would
        // throw s far off.
        if (std::fabs(slope) < 1e-6) break;
        s -= err / slope;
        if (s < 0.0 || s > 1.0) break;
    }
    // Starts over from s = t, as Newton may have left [0, 1]. x(0) = 0 and x(1) = 1 enclose the
    // solution, and each round keeps the half that holds it.
    double lo = 0.0, hi = 1.0;
    s = t;
    for (int i = 0; i < 60; ++i) {
        double x = Bezier1(x1, x2, s);
        if (std::fabs(x - t) < kTolerance) break;
        (x < t ? lo : hi) = s;
        s = 0.5 * (lo + hi);
    }
    return Bezier1(y1, y2, s);
}

double EaseFactor(const KeyTiming& timing, double t) {
    return timing.ease == EaseKind::Bezier ? CubicBezierAt(timing.bezier, t) : EaseFactor(timing.ease, t);
}

int SegmentInbetweens(int entryInbetweens, float duration) {
    // An entry count of 0 stays 0 here and is not raised to 1 below.
    if (duration == 1.0f || entryInbetweens <= 0) return entryInbetweens;
    // Halves round away from zero: 5 in-betweens at duration 1.5 give 7.5 and so 8. One at 0.25
    // rounds to 0 and is raised to 1.
    long n = std::lround(static_cast<double>(entryInbetweens) * ClampDuration(duration));
    return static_cast<int>(std::max(1L, n));
}

float ClampDuration(float duration) {
    // Tested first because std::clamp would pass NaN through. Infinity also becomes 1, not the
    // maximum.
    if (!std::isfinite(duration)) return 1.0f;
    return std::clamp(duration, KeyTiming::kMinDuration, KeyTiming::kMaxDuration);
}

}  // namespace zendra
