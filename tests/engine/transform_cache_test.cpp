// The cached world placement of transforms: it follows every local change above it and every
// re-parenting, and equals the uncached chain of parents to the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "TestSupport.h"
#include "engine/GameObject.h"

using namespace engine;
using zendra::test::QuatNear;
using zendra::test::VecNear;

namespace {

// The world placement computed afresh from the chain of parents, as before the cache.
Mat4 ChainMatrix(const Transform* t) {
    // Built from the root down as (root * mid) * leaf. Float products depend on their grouping, so
    // the cache has to multiply in this same order to match to the bit.
    Mat4 local = TRS(t->localPosition, t->localRotation, t->localScale);
    return t->parent() ? ChainMatrix(t->parent()) * local : local;
}
Vec3 ChainPosition(const Transform* t) {
    // Goes through the parent's full matrix, while a root returns its local position with no
    // arithmetic that could round it.
    return t->parent() ? Vec3(ChainMatrix(t->parent()) * Vec4(t->localPosition.value(), 1.0f)) : t->localPosition.value();
}
Quat ChainRotation(const Transform* t) {
    // The product is not normalised, so the transform must not normalise its own either, or the
    // bits would differ.
    return t->parent() ? ChainRotation(t->parent()) * t->localRotation.value() : t->localRotation.value();
}
Vec3 ChainScale(const Transform* t) {
    // Scales multiply axis by axis and take no account of rotation.
    return t->parent() ? ChainScale(t->parent()) * t->localScale.value() : t->localScale.value();
}

// Stricter than ==, as 0.0 and -0.0 differ here, while a NaN equals one with the same bits. T must
// have no padding, whose bytes would be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

::testing::AssertionResult MatchesChain(const Transform* t) {
    // Compares the five world queries in turn and names the first that differs. The reads also
    // leave the transform cached, which the first test checks right after calling this.
    if (!SameBits(t->localToWorldMatrix(), ChainMatrix(t))) return ::testing::AssertionFailure() << "matrix";
    // A bitwise match holds only if the transform inverts the same matrix by the same method.
    if (!SameBits(t->worldToLocalMatrix(), glm::inverse(ChainMatrix(t)))) return ::testing::AssertionFailure() << "inverse";
    if (!SameBits(t->position(), ChainPosition(t))) return ::testing::AssertionFailure() << "position";
    if (!SameBits(t->rotation(), ChainRotation(t))) return ::testing::AssertionFailure() << "rotation";
    if (!SameBits(t->lossyScale(), ChainScale(t))) return ::testing::AssertionFailure() << "scale";
    return ::testing::AssertionSuccess();
}

class TransformCacheTest : public zendra::test::ZendraTest {};

TEST_F(TransformCacheTest, MovingAParentMovesItsDescendants) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    mid->transform().localPosition = Vec3(0, 1, 0);
    leaf->transform().localPosition = Vec3(0, 0, 2);
    EXPECT_TRUE(VecNear(leaf->transform().position(), Vec3(0, 1, 2)));
    ASSERT_TRUE(MatchesChain(&leaf->transform()));
    // Establishes that the cache was filled, without which the stale check after the next edit
    // would prove nothing.
    EXPECT_TRUE(leaf->transform().worldCached());

    // Assigning to the field is enough to make a transform two levels below stale; no update call
    // is needed.
    root->transform().localPosition = Vec3(5, 0, 0);
    EXPECT_FALSE(leaf->transform().worldCached());
    EXPECT_TRUE(VecNear(leaf->transform().position(), Vec3(5, 1, 2)));
    // The parent refreshed on its own, then changed again: the child, still stale from the
    // first change, must not be left behind.
    root->transform().localRotation = QuatFromEuler(Vec3(0, 90, 0));
    // Reads mid alone, which leaves it fresh above a stale leaf.
    EXPECT_TRUE(QuatNear(mid->transform().rotation(), QuatFromEuler(Vec3(0, 90, 0))));
    root->transform().localScale = Vec3(2.0f);
    // The compound assignment has to count as a change just as a plain one does.
    mid->transform().localPosition += Vec3(0, 1, 0);
    // mid is at (0, 2, 0) and leaf at (0, 0, 2) within it, together (0, 2, 2). The root's scale of
    // 2 makes that (0, 4, 4), which is then turned and moved by (5, 0, 0).
    EXPECT_TRUE(VecNear(leaf->transform().position(), Vec3(5, 0, 0) + QuatFromEuler(Vec3(0, 90, 0)) * Vec3(0, 4, 4)));
    EXPECT_TRUE(MatchesChain(&leaf->transform()));
}

TEST_F(TransformCacheTest, ReparentingFollowsTheNewParentOnly) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* child = GameObject::Create("child", a);
    a->transform().localPosition = Vec3(1, 0, 0);
    b->transform().localPosition = Vec3(0, 0, 10);
    child->transform().localPosition = Vec3(0, 1, 0);
    ASSERT_TRUE(VecNear(child->transform().position(), Vec3(1, 1, 0)));

    // The local (0, 1, 0) is kept, so under b it lands at (0, 1, 10).
    child->transform().SetParent(&b->transform(), false);
    EXPECT_TRUE(VecNear(child->transform().position(), Vec3(0, 1, 10)));
    // The child has left a, so this must no longer reach it.
    a->transform().localPosition = Vec3(-7, 0, 0);
    EXPECT_TRUE(VecNear(child->transform().position(), Vec3(0, 1, 10)));
    b->transform().localRotation = QuatFromEuler(Vec3(0, 0, 90));
    EXPECT_TRUE(MatchesChain(&child->transform()));

    // Keeping the world placement, then to the root.
    Vec3 before = child->transform().position();
    child->transform().SetParent(&a->transform(), true);
    // Near and not equal, because the new local values are worked out from the world ones and
    // round on the way.
    EXPECT_TRUE(VecNear(child->transform().position(), before));
    child->transform().SetParent(nullptr, true);
    // The child sits at the root by now; a leftover link to a would shift it by 107 along x.
    a->transform().localPosition = Vec3(100, 0, 0);
    EXPECT_TRUE(VecNear(child->transform().position(), before));
    EXPECT_TRUE(MatchesChain(&child->transform()));
}

TEST_F(TransformCacheTest, RandomEditsAndQueriesAgreeWithTheChainToTheBit) {
    // A fixed seed repeats the same run on a given build, so the step number in a failure can be
    // reached again.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    std::vector<Transform*> nodes;
    for (int i = 0; i < 10; ++i) {
        // The parent is picked from the nodes made so far, which gives a random tree with no
        // cycles.
        GameObject* parent = i == 0 ? nullptr : nodes[static_cast<size_t>(rng() % static_cast<unsigned>(i))]->gameObject();
        nodes.push_back(&GameObject::Create("n" + std::to_string(i), parent)->transform());
    }
    auto pick = [&] { return nodes[rng() % nodes.size()]; };
    for (int op = 0; op < 3000; ++op) {
        Transform* t = pick();
        switch (rng() % 7) {
        case 0: t->localPosition = Vec3(u(rng), u(rng), u(rng)); break;
        case 1: t->localRotation = QuatFromEuler(Vec3(u(rng), u(rng), u(rng)) * 60.0f); break;
        // The factor stays between 0.7 and 1.3, never near zero, so the matrices remain
        // invertible.
        case 2: t->localScale = Vec3(1.0f + 0.1f * u(rng)); break;
        case 3: t->localPosition += Vec3(u(rng), 0, 0); break;
        // pick() may return t itself or one of its descendants, so this step leans on SetParent
        // refusing cycles. One that got through would make ChainMatrix recurse without end.
        case 4: t->SetParent(rng() % 5 == 0 ? nullptr : pick(), rng() % 2 == 0); break;
        case 5: t->SetPosition(Vec3(u(rng), u(rng), u(rng))); break;
        // About one step in seven checks a node, so several edits usually pile up between checks.
        default: {
            // Queries leave some transforms refreshed and others stale.
            Transform* q = pick();
            ASSERT_TRUE(MatchesChain(q)) << "op " << op << " " << q->gameObject()->name;
        }
        }
    }
    // The closing pass also covers nodes that the random queries left stale.
    for (Transform* t : nodes) EXPECT_TRUE(MatchesChain(t)) << t->gameObject()->name;
}

}  // namespace
