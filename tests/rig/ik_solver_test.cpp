#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/GameObject.h"
#include "rig/IKSolverTwo.h"

using namespace zendra;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

// A leg: hip at (0, 2, 0) under a turned parent, knee one unit down, foot one unit below the knee.
class IkSolver : public test::ZendraTest {
protected:
    GameObject *parent, *hip, *knee, *foot, *goal;
    IKSolverTwo* solver;
    void SetUp() override {
        ZendraTest::SetUp();
        parent = GameObject::Create("hips");
        parent->transform().localPosition = Vec3(0, 2, 0);
        parent->transform().SetLocalEulerAngles(Vec3(0, 30, 0));
        hip = GameObject::Create("thigh", parent);
        knee = GameObject::Create("shin", hip);
        knee->transform().localPosition = Vec3(0, -1, 0);
        foot = GameObject::Create("foot", knee);
        foot->transform().localPosition = Vec3(0, -1, 0);
        goal = GameObject::Create("footTarg");
        solver = parent->AddComponent<IKSolverTwo>();
        solver->joints = {&hip->transform(), &knee->transform(), &foot->transform()};
        solver->target = goal;
    }
};

}  // namespace

TEST_F(IkSolver, TargetAtTheEndPointStopsAtOnceWithoutTurning) {
    goal->transform().SetPosition(foot->transform().position());
    const CcdResult r = solver->Solve();
    EXPECT_TRUE(r.arrived);
    EXPECT_EQ(r.tries, 0);
    EXPECT_TRUE(test::QuatNear(hip->transform().localRotation, engine::Identity(), 0.0f));
    EXPECT_TRUE(test::QuatNear(knee->transform().localRotation, engine::Identity(), 0.0f));
}

TEST_F(IkSolver, ReachableTargetIsReachedWithinTheSmallestTurn) {
    // Turns under 0.26 degrees (cosine 0.99999) are skipped, so the end stops within about a
    // hundredth of a unit of the target on two unit bones.
    goal->transform().SetPosition(Vec3(0.6f, 0.7f, 0.5f));
    const CcdResult r = solver->Solve();
    EXPECT_LE(r.tries, IKSolverTwo::MAX_IK_TRIES);
    EXPECT_GT(r.turns, 2);
    EXPECT_TRUE(test::VecNear(foot->transform().position(), goal->transform().position(), 1e-2f));
    // Bone lengths are kept: only rotations change.
    EXPECT_TRUE(test::VecNear(knee->transform().localPosition, Vec3(0, -1, 0), 0.0f));
    EXPECT_NEAR(glm::length(knee->transform().position() - hip->transform().position()), 1.0f, 1e-4f);
}

TEST_F(IkSolver, OutOfReachStraightensTowardsTheTargetAfterSixtyTries) {
    const Vec3 far(5.0f, 2.0f, 3.0f);
    goal->transform().SetPosition(far);
    const CcdResult r = solver->Solve();
    EXPECT_FALSE(r.arrived);
    EXPECT_EQ(r.tries, 60);
    const Vec3 h = hip->transform().position();
    const Vec3 toTarget = glm::normalize(far - h);
    EXPECT_TRUE(test::VecNear(foot->transform().position(), h + toTarget * 2.0f, 1e-2f));
    EXPECT_TRUE(test::VecNear(knee->transform().position(), h + toTarget * 1.0f, 1e-2f));
}

TEST_F(IkSolver, ChainThatIsNotAParentLineIsLeftAlone) {
    solver->joints = {&hip->transform(), &foot->transform()};
    goal->transform().SetPosition(Vec3(1, 1, 1));
    EXPECT_EQ(solver->Solve().tries, 0);
    EXPECT_TRUE(test::QuatNear(hip->transform().localRotation, engine::Identity(), 0.0f));
}

TEST(SolveCcd, TriesVisitTheEndPointFirstThenWalkBackToTheRoot) {
    // Straight chain along +x; the target lies on the far side of the root so every joint turns.
    std::vector<Vec3> pos = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    std::vector<Quat> rot(3, engine::Identity());
    const CcdResult one = SolveCcd(pos, rot, Vec3(0, 1.5f, 0), 1, 1e-7f);
    EXPECT_EQ(one.tries, 1);
    EXPECT_EQ(one.turns, 0);  // the end point cannot turn itself
    const CcdResult two = SolveCcd(pos, rot, Vec3(0, 1.5f, 0), 2, 1e-7f);
    EXPECT_EQ(two.turns, 1);  // the middle joint
    EXPECT_TRUE(test::VecNear(pos[1], Vec3(1, 0, 0)));
    EXPECT_NEAR(glm::length(pos[2] - pos[1]), 1.0f, 1e-5f);
    EXPECT_TRUE(test::VecNear(glm::normalize(pos[2] - pos[1]), glm::normalize(Vec3(-1, 1.5f, 0))));
}
