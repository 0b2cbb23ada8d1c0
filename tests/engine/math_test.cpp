/*
 * Checks the engine's rotation helpers: Euler angles in degrees to quaternions and back, look
 * rotations, blending and angle wrapping. Results are mostly compared as rotations or as turned
 * vectors, because different angles can describe the same rotation.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/MathUtil.h"

using namespace engine;
using zendra::test::QuatNear;
using zendra::test::VecNear;

TEST(EulerTest, RoundTripOverAGridKeepsTheRotationAndLimitsX) {
    for (float x = -180; x <= 180; x += 30)
        for (float y = -180; y <= 180; y += 45)
            for (float z = -180; z <= 180; z += 45) {
                Quat q = QuatFromEuler(Vec3(x, y, z));
                Vec3 e = EulerFromQuat(q);
                // Input x runs to 180 but comes back within 90, with a little room for rounding.
                // An x of 120 can return as (60, 180, 180), which is the same rotation.
                EXPECT_GE(e.x, -90.0001f);
                EXPECT_LE(e.x, 90.0001f);
                EXPECT_TRUE(QuatNear(QuatFromEuler(e), q, 1e-5f)) << x << " " << y << " " << z;
            }
}

TEST(EulerTest, OrderIsZThenXThenYAboutFixedAxes) {
    // A turn of 90 about z then 90 about x then 90 about y, applied to +x.
    Quat q = QuatFromEuler(Vec3(90, 90, 90));
    // The innermost turn comes first: +x goes to +y about z, to +z about x, and back to +x about
    // y.
    Vec3 expected = AngleAxis(90, Vec3(0, 1, 0)) * (AngleAxis(90, Vec3(1, 0, 0)) * (AngleAxis(90, Vec3(0, 0, 1)) * Vec3(1, 0, 0)));
    EXPECT_TRUE(VecNear(q * Vec3(1, 0, 0), expected));
    // Left-handed: a positive turn about y takes +z toward +x.
    EXPECT_TRUE(VecNear(QuatFromEuler(Vec3(0, 90, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0)));
}

TEST(EulerTest, GimbalLockStillRoundTrips) {
    // At these angles y and z turn about the same line, so only the combined rotation can be
    // recovered.
    for (float x : {90.0f, -90.0f}) {
        Quat q = QuatFromEuler(Vec3(x, 30, 40));
        EXPECT_TRUE(QuatNear(QuatFromEuler(EulerFromQuat(q)), q, 1e-5f));
    }
}

TEST(MathTest, LookRotationPointsZAtForward) {
    struct Case {
        const char* name;
        Vec3 forward, up;
    } cases[] = {{"right", {1, 0, 0}, {0, 1, 0}}, {"back-down", {0, -1, -1}, {0, 1, 0}}, {"straight up", {0, 1, 0}, {0, 1, 0}}};
    for (auto& c : cases) {
        // In the last case forward and up are parallel, so their cross product is zero and gives
        // no side direction.
        Quat q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(VecNear(q * Vec3(0, 0, 1), glm::normalize(c.forward))) << c.name;
    }
    EXPECT_TRUE(VecNear(LookRotation(Vec3(1, 0, 0)) * Vec3(0, 1, 0), Vec3(0, 1, 0)));
}

TEST(MathTest, NlerpClampsItsFactorAndTakesTheShortArc) {
    Quat a = Identity(), b = AngleAxis(90, Vec3(0, 1, 0));
    EXPECT_TRUE(QuatNear(Nlerp(a, b, 2.0f), b));
    EXPECT_TRUE(QuatNear(Nlerp(a, b, -1.0f), a));
    // -b is the same rotation as b, so halfway must still be 45 degrees.
    EXPECT_NEAR(AngleBetween(Nlerp(a, -b, 0.5f), a), 45.0f, 1e-3f);
}

TEST(MathTest, AngleHelpers) {
    EXPECT_FLOAT_EQ(Repeat360(-90), 270);
    EXPECT_FLOAT_EQ(Repeat360(720), 0);
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_TRUE(QuatNear(AngleAxis(30, Vec3(0, 0, 0)), Identity()));
    // Opposite vectors have many possible turning axes, so only the end result is checked.
    EXPECT_TRUE(VecNear(FromToRotation(Vec3(1, 0, 0), Vec3(-1, 0, 0)) * Vec3(1, 0, 0), Vec3(-1, 0, 0)));
}
