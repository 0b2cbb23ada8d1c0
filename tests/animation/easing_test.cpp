// Easing factors against the published formulas, the CSS cubic-bezier solver against known curves,
// and the eased rotation blends against exact slerp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "TestSupport.h"
#include "animation/Easing.h"
#include "animation/PoseBlend.h"

namespace zendra::test {
namespace {

// Tests the easing code in layers: single factors, then the curve with free handles, then
// in-between counts and the order of kinds, and last the quaternion blends that such factors
// drive. The expected side is worked out in double precision, by reference formulas or by glm's
// slerp on widened quaternions, while the blends under test work on floats. Tolerances follow from
// that: 1e-12 for double against double, 1e-6 to 2e-5 where floats take part. Factors at the ends
// of a segment are compared exactly, because a key must be reached without a residue. The tests
// share no changing state, so their order does not matter.
constexpr double kPi = std::numbers::pi;

// Four parabolas of the same steepness, each shifted to its own centre and lifted so that it meets
// the next at height 1: the first ends at x = 1/2.75, where 7.5625 * x * x is 1. For x = 0.5 the
// second applies: u = 0.5 - 1.5/2.75 = -0.04545, so the result is 0.015625 + 0.75 = 0.765625.
// BounceIn and BounceInOut in the table mirror and halve this one.
double BounceOutRef(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    double u = x < 2 / d1 ? x - 1.5 / d1 : x < 2.5 / d1 ? x - 2.25 / d1 : x - 2.625 / d1;
    return n1 * u * u + (x < 2 / d1 ? 0.75 : x < 2.5 / d1 ? 0.9375 : 0.984375);
}

// Each formula written out as published, not derived from another kind as the code does.
struct Formula {
    EaseKind kind;
    std::function<double(double)> f;
};

// The table is built on the first call and kept for the whole run. The Back and Elastic lambdas
// must capture by value, because c1 to c5 are locals that are gone once this call returns. Hold,
// Smooth and Bezier have no row: a row needs a closed formula of x alone that is not constant up
// to the end.
const std::vector<Formula>& Formulas() {
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    static const std::vector<Formula> table = {
        {EaseKind::Linear, [](double x) { return x; }},
        {EaseKind::SineIn, [](double x) { return 1 - std::cos(x * kPi / 2); }},
        {EaseKind::SineOut, [](double x) { return std::sin(x * kPi / 2); }},
        {EaseKind::SineInOut, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
        {EaseKind::QuadIn, [](double x) { return x * x; }},
        {EaseKind::QuadOut, [](double x) { return 1 - (1 - x) * (1 - x); }},
        {EaseKind::QuadInOut, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
        {EaseKind::CubicIn, [](double x) { return x * x * x; }},
        {EaseKind::CubicOut, [](double x) { return 1 - std::pow(1 - x, 3); }},
        {EaseKind::CubicInOut, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
        {EaseKind::QuartIn, [](double x) { return std::pow(x, 4); }},
        {EaseKind::QuartOut, [](double x) { return 1 - std::pow(1 - x, 4); }},
        {EaseKind::QuartInOut, [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
        {EaseKind::QuintIn, [](double x) { return std::pow(x, 5); }},
        {EaseKind::QuintOut, [](double x) { return 1 - std::pow(1 - x, 5); }},
        {EaseKind::QuintInOut, [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
        {EaseKind::ExpoIn, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
        {EaseKind::ExpoOut, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
        {EaseKind::ExpoInOut,
         [](double x) {
             // The ends need their own cases: at x = 0 the power alone would give 2^-10 / 2, about
             // 0.0005, instead of 0.
             return x == 0 ? 0 : x == 1 ? 1 : x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
         }},
        {EaseKind::CircIn, [](double x) { return 1 - std::sqrt(1 - x * x); }},
        {EaseKind::CircOut, [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
        {EaseKind::CircInOut,
         [](double x) {
             return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
         }},
        {EaseKind::BackIn, [=](double x) { return c3 * x * x * x - c1 * x * x; }},
        {EaseKind::BackOut, [=](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
        {EaseKind::BackInOut,
         [=](double x) {
             // Both halves meet at 0.5 whatever c2 is: at x = 0.5 the lower branch has 2 * x - 2 =
             // -1, so it gives (-(c2 + 1) + c2 + 2) / 2 = 0.5.
             return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                            : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
         }},
        {EaseKind::ElasticIn,
         [=](double x) { return x == 0 ? 0 : x == 1 ? 1 : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4); }},
        {EaseKind::ElasticOut,
         [=](double x) { return x == 0 ? 0 : x == 1 ? 1 : std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1; }},
        {EaseKind::ElasticInOut,
         [=](double x) {
             // The phase is chosen so that the halves join: at x = 0.5 the sine's argument is
             // -1.125 * c5 = -pi/2, the sine is -1, and the last branch gives -1/2 + 1 = 0.5.
             return x == 0   ? 0
                    : x == 1 ? 1
                    : x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                              : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
         }},
        {EaseKind::BounceIn, [](double x) { return 1 - BounceOutRef(1 - x); }},
        {EaseKind::BounceOut, [](double x) { return BounceOutRef(x); }},
        {EaseKind::BounceInOut,
         [](double x) { return x < 0.5 ? (1 - BounceOutRef(1 - 2 * x)) / 2 : (1 + BounceOutRef(2 * x - 1)) / 2; }},
    };
    return table;
}

TEST(EasingTest, EveryFamilyFollowsItsFormulaAndEndsExactly) {
    ASSERT_EQ(Formulas().size(), 31u);  // linear and ten families of three
    for (const Formula& row : Formulas()) {
        const std::string name(EaseName(row.kind));
        // Exact on purpose. A formula alone can miss its end: cos(pi/2) in doubles is about 6e-17
        // rather than 0, which leaves SineIn a little under 1.
        EXPECT_EQ(EaseFactor(row.kind, 0.0), 0.0) << name;
        EXPECT_EQ(EaseFactor(row.kind, 1.0), 1.0) << name;
        // 0.5 is where the InOut kinds change branch; 0.25 and 0.75 test one point on either side
        // of it.
        for (double t : {0.25, 0.5, 0.75}) EXPECT_NEAR(EaseFactor(row.kind, t), row.f(t), 1e-12) << name << " at " << t;
        EXPECT_EQ(EaseFromName(name), row.kind) << name;
    }
    // Hold keeps the key until the segment's end; factors outside [0, 1] are the ends.
    EXPECT_EQ(EaseFactor(EaseKind::Hold, 0.75), 0.0);
    EXPECT_EQ(EaseFactor(EaseKind::Hold, 1.0), 1.0);
    // BackOut shows whether the input is limited, since its formula runs far off outside the
    // range: about -4.29 at -0.5 and 1.76 at 1.5.
    EXPECT_EQ(EaseFactor(EaseKind::BackOut, -0.5), 0.0);
    EXPECT_EQ(EaseFactor(EaseKind::BackOut, 1.5), 1.0);
    // NaN fails every ordered comparison, so plain checks against 0 and 1 would let it through
    // into the pose. It must count as the start of the segment.
    EXPECT_EQ(EaseFactor(EaseKind::QuadIn, std::nan("")), 0.0);
}

TEST(EasingTest, BezierSolverMatchesKnownCssCurves) {
    struct Case {
        const char* name;
        // In CSS order x1, y1, x2, y2; the curve's end points are fixed at (0, 0) and (1, 1).
        std::array<float, 4> handles;
        double at25, at50, at75;
    };
    // The rows also check each other: ease-out is ease-in turned half round, so 0.093464651 at
    // 0.25 and 0.906535349 at 0.75 add up to 1, as do the outer values of ease-in-out.
    const Case cases[] = {
        {"ease", {0.25f, 0.1f, 0.25f, 1.0f}, 0.408510591, 0.802403388, 0.960458978},
        {"ease-in", {0.42f, 0.0f, 1.0f, 1.0f}, 0.093464651, 0.315356813, 0.621861869},
        {"ease-out", {0.0f, 0.0f, 0.58f, 1.0f}, 0.378138131, 0.684643187, 0.906535349},
        {"ease-in-out", {0.42f, 0.0f, 0.58f, 1.0f}, 0.129161931, 0.5, 0.870838069},
        {"linear", {0.0f, 0.0f, 1.0f, 1.0f}, 0.25, 0.5, 0.75},
    };
    for (const Case& c : cases) {
        // The handles are floats: the references are of the float values, close to 1e-6.
        EXPECT_NEAR(CubicBezierAt(c.handles, 0.25), c.at25, 2e-6) << c.name;
        EXPECT_NEAR(CubicBezierAt(c.handles, 0.5), c.at50, 2e-6) << c.name;
        EXPECT_NEAR(CubicBezierAt(c.handles, 0.75), c.at75, 2e-6) << c.name;
        EXPECT_EQ(CubicBezierAt(c.handles, 0.0), 0.0) << c.name;
        EXPECT_EQ(CubicBezierAt(c.handles, 1.0), 1.0) << c.name;
    }
    // Flat ends (x handles at 0 and 1, where Newton's slope vanishes) and overshooting y.
    EXPECT_NEAR(CubicBezierAt({1.0f, 0.0f, 0.0f, 1.0f}, 0.5), 0.5, 1e-6);
    // Here x = 0.5 falls at curve parameter 0.5, so y = 0.375 * 1.8 + 0.375 * 1.4 + 0.125 = 1.325.
    // Limiting y to 1 would flatten the overshoot.
    EXPECT_GT(CubicBezierAt({0.3f, 1.8f, 0.7f, 1.4f}, 0.5), 1.0);
    // Bezier goes through the KeyTiming overload, because the kind by itself does not carry the
    // handles.
    KeyTiming t;
    t.ease = EaseKind::Bezier;
    EXPECT_NEAR(EaseFactor(t, 0.5), 0.802403388, 2e-6);  // the default handles are CSS's "ease"
}

TEST(EasingTest, SegmentInbetweensScaleWithTheDuration) {
    struct Case {
        int entry;
        float duration;
        int expected;
    };
    // The product is rounded: 7 * 0.5 = 3.5 gives 4. Duration 20 gives no more than duration 8
    // does, an entry of 0 stays 0, and a NaN duration leaves the entry's count as it is.
    const Case cases[] = {{7, 1.0f, 7}, {7, 2.0f, 14}, {7, 0.5f, 4}, {2, 0.25f, 1}, {5, 8.0f, 40},
                          {5, 20.0f, 40}, {0, 3.0f, 0}, {4, std::nanf(""), 4}};
    for (const Case& c : cases)
        EXPECT_EQ(SegmentInbetweens(c.entry, c.duration), c.expected) << c.entry << " x " << c.duration;
}

TEST(EasingTest, NextKindWalksEveryKindOnceInPickerOrder) {
    EaseKind k = EaseKind::Hold;
    // Indexed by the enum's value, so the kinds must be numbered from 0 without gaps.
    std::vector<bool> seen(kEaseKindCount, false);
    for (int i = 0; i < kEaseKindCount; ++i) {
        EXPECT_FALSE(seen[static_cast<size_t>(k)]) << EaseName(k);
        seen[static_cast<size_t>(k)] = true;
        EaseKind next = NextEaseKind(k);
        // A step back has to undo each step forward, including the one that wraps round.
        EXPECT_EQ(NextEaseKind(next, -1), k);
        k = next;
    }
    // No repeats in kEaseKindCount steps and a return to the start together prove one single
    // cycle; a shorter loop would have failed in the body.
    EXPECT_EQ(k, EaseKind::Hold);
    EXPECT_EQ(kEaseFamilies[static_cast<size_t>(EaseFamilyOf(EaseKind::BounceOut))].name, "bounce");
}

TEST(EasingTest, EasedBlendsMatchExactSlerpAndCatmullRomPassesItsKeys) {
    BoneRots a, b;
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = engine::QuatFromEuler(engine::Vec3(5.0f * i, -3.0f * i, 2.0f));
        // Angles from none to nearly opposite, one bone on the far hemisphere.
        b[i] = engine::QuatFromEuler(engine::Vec3(5.0f * i + 9.0f * i, 40.0f, 2.0f + 7.0f * i));
    }
    // A negated quaternion is the same rotation, but its dot product with a[3] changes sign, so
    // the blend has to choose the short way for this bone.
    b[3] = -b[3];
    // Equal keys have an angle of 0, where the plain slerp formula divides by sin(0).
    b[7] = a[7];
    // Factors below 0 and above 1 do occur: the Back and Elastic kinds overshoot.
    for (float t : {-0.4f, 0.0f, 0.3f, 0.5f, 1.0f, 1.3f}) {
        BoneRots out;
        SlerpBoneRots(a, b, t, out);
        for (size_t i = 0; i < a.size(); ++i) {
            // The reference gets the short arc made explicit.
            engine::Quat bb = glm::dot(a[i], b[i]) < 0.0f ? -b[i] : b[i];
            // glm's slerp extrapolates with the same formula outside [0, 1].
            glm::dquat ref = glm::slerp(glm::dquat(a[i]), glm::dquat(bb), static_cast<double>(t));
            // Component by component, so that a result off the unit sphere fails too.
            glm::dquat got(out[i]);
            // Both signs mean the same rotation, so they are aligned before the components are
            // compared.
            if (glm::dot(got, ref) < 0.0) got = -got;
            double worst = std::max({std::fabs(got.x - ref.x), std::fabs(got.y - ref.y), std::fabs(got.z - ref.z),
                                     std::fabs(got.w - ref.w)});
            EXPECT_LT(worst, 2e-5) << "bone " << i << " t " << t;
        }
    }
    // The outer keys repeat the inner ones, as for a segment with no neighbours. At factors 0 and
    // 1 the curve must give the inner keys exactly, apart from rounding.
    BoneRots p0 = a, p3 = b, out;
    CatmullRomBoneRots(p0, a, b, p3, 0.0f, out);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(QuatNear(out[i], a[i], 1e-5f)) << i;
    CatmullRomBoneRots(p0, a, b, p3, 1.0f, out);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(QuatNear(out[i], b[i], 1e-5f)) << i;
    // Evenly spaced points lie on a straight line: (-0 + 9 * 1 + 9 * 2 - 3) / 16 = 1.5.
    EXPECT_TRUE(VecNear(CatmullRom(engine::Vec3(0), engine::Vec3(1), engine::Vec3(2), engine::Vec3(3), 0.5f),
                        engine::Vec3(1.5f)));
}

// Close keys take a shorter series; each row's widest bone sits just under or over one of its
// limits (15, 30, 60, 90 degrees), the others spread below it.
TEST(EasingTest, SlerpOfCloseKeysStaysOnTheExactArc) {
    for (double widest : {0.5, 14.9, 15.1, 29.9, 59.9, 60.1, 89.9, 90.1, 179.0}) {
        BoneRots a, b;
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = engine::QuatFromEuler(engine::Vec3(5.0f * i, -3.0f * i, 2.0f));
            // A different axis for each bone; the x part is at least 1, so there is no zero vector
            // to normalise.
            glm::dvec3 axis = glm::normalize(glm::dvec3(1.0 + i, 2.0 - 0.3 * i, 0.5 * i - 3.0));
            // Bone 11 alone takes the full angle. Bone 0 takes a twentieth of it, 3.005 degrees in
            // the 60.1 row, so small and wide turns are blended in the same call.
            double angle = glm::radians(widest) * (i == 11 ? 1.0 : (i + 1.0) / 20.0);
            // The product is formed in doubles and narrowed once, which keeps the angle on its
            // intended side of the limit.
            b[i] = engine::Quat(glm::dquat(a[i]) * glm::angleAxis(angle, axis));
        }
        b[3] = -b[3];
        b[8] = a[8];
        // From a whole arc before the first key to a whole arc past the second, where the error of
        // a short series grows.
        for (float t : {-1.0f, -0.4f, 0.0f, 0.3f, 0.5f, 0.77f, 1.0f, 1.3f, 2.0f}) {
            BoneRots out;
            SlerpBoneRots(a, b, t, out);
            for (size_t i = 0; i < a.size(); ++i) {
                engine::Quat bb = glm::dot(a[i], b[i]) < 0.0f ? -b[i] : b[i];
                glm::dquat ref = glm::slerp(glm::dquat(a[i]), glm::dquat(bb), static_cast<double>(t));
                glm::dquat got(out[i]);
                if (glm::dot(got, ref) < 0.0) got = -got;
                double worst = std::max({std::fabs(got.x - ref.x), std::fabs(got.y - ref.y),
                                         std::fabs(got.z - ref.z), std::fabs(got.w - ref.w)});
                // Only the 179 degree row gets the wider bound; all others must stay within 1e-6.
                EXPECT_LT(worst, widest < 100.0 ? 1e-6 : 2e-5) << widest << " deg, bone " << i << " t " << t;
            }
        }
    }
}

}  // namespace
}  // namespace zendra::test
