// Ray picking: boxes, meshes, layers, lengths, enabling, and the BVH against brute force.

#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/Collider.h"
#include "engine/ColliderBvh.h"
#include "engine/ColliderMesh.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/World.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::MeshCollider;
using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A unit square in the y = 0 plane facing up (clockwise from above: the front-face rule).
std::shared_ptr<engine::Mesh> UpSquare(float size = 1.0f) {
    auto m = std::make_shared<engine::Mesh>();
    m->vertices = {{0, 0, 0}, {0, 0, size}, {size, 0, size}, {size, 0, 0}};
    // The two triangles share the diagonal from corner 0 to corner 2 and wind the same way, so
    // both face up.
    m->triangles = {0, 1, 2, 2, 3, 0};
    return m;
}

// Fixture that empties the shared world before and after each test, so colliders of one test
// cannot be hit by rays of another.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }

    // Makes a box centred on pos, with a side of 1 unless told otherwise. The returned pointer
    // belongs to the game object in the world, so the caller must not delete it.
    BoxCollider* Box(const Vec3& pos, int layer = 0, const Vec3& size = Vec3(1.0f)) {
        GameObject* go = GameObject::Create("box");
        go->layer = layer;
        go->transform().localPosition = pos;
        auto* b = go->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
};

TEST_F(PhysicsTest, BoxHitGivesNearestFacePointNormalAndDistance) {
    BoxCollider* near = Box({0, 0, 5});
    Box({0, 0, 9});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({Vec3(0, 0, 0), Vec3(0, 0, 1)}, hit));
    EXPECT_EQ(hit.collider, near);
    // The box is centred at 5 and reaches 0.5 either way, so its near face is at 4.5. The second
    // box at 9 must not win.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(hit.transform(), &near->gameObject()->transform());
}

TEST_F(PhysicsTest, LayerMaskMaxLengthAndNonUnitDirectionsAreHonoured) {
    Box({0, 0, 5}, 3);
    BoxCollider* ground = Box({0, 0, 8}, Physics::kGroundLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({Vec3(0), Vec3(0, 0, 10)}, hit, 100.0f, Physics::kGroundMask));
    EXPECT_EQ(hit.collider, ground);
    // The direction has length 10, yet the distance is in world units: 8 - 0.5 = 7.5. The nearer
    // box on layer 3 is passed over because of the mask.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({Vec3(0), Vec3(0, 0, 1)}, hit, 7.4f, Physics::kGroundMask));
    // The greatest length is inclusive: 7.5 just reaches the face, while 7.4 above falls short.
    EXPECT_TRUE(Physics::Raycast({Vec3(0), Vec3(0, 0, 1)}, hit, 7.5f, Physics::kGroundMask));
    EXPECT_FALSE(Physics::Raycast({Vec3(0), Vec3(0, 0, 1)}, hit, 100.0f, 0u));
    // A direction of zero length cannot be normalised, so the call has to report no hit.
    EXPECT_FALSE(Physics::Raycast({Vec3(0), Vec3(0)}, hit));
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    BoxCollider* b = Box({0, 0, 5});
    RaycastHit hit;
    const engine::Ray ray{Vec3(0), Vec3(0, 0, 1)};
    b->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    b->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(ray, hit));
    GameObject* parent = GameObject::Create("parent");
    b->gameObject()->transform().SetParent(&parent->transform());
    // The collider itself stays enabled here. Being under an inactive parent is enough to hide it
    // from rays.
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray, hit));
    // Destroying the parent takes the child box with it, and its collider also leaves the list
    // that Physics keeps.
    GameObject::Destroy(parent);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_TRUE(Physics::Colliders().empty());
}

TEST_F(PhysicsTest, RayStartingInsideABoxDoesNotHitIt) {
    // The box spans -1 to 1 on each axis, so the ray starts at its centre and only meets a face on
    // the way out.
    Box({0, 0, 0}, 0, Vec3(2.0f));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({Vec3(0), Vec3(1, 0, 0)}, hit));
}

TEST_F(PhysicsTest, RotatedScaledBoxKeepsWorldDistancesAndNormals) {
    BoxCollider* b = Box({0, 0, 10});
    b->transform()->localRotation = engine::AngleAxis(90.0f, {0, 1, 0});
    b->transform()->localScale = {4, 1, 1};  // after the turn the long side runs along world z
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({Vec3(0), Vec3(0, 0, 1)}, hit));
    // The long side of 4 now lies along the ray and reaches 2 from the centre, so the near face is
    // at 10 - 2 = 8. The distance must not be left in the box's scaled space.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
}

TEST_F(PhysicsTest, MeshColliderHitsFrontFacesOnly) {
    GameObject* go = GameObject::Create("floor");
    auto* mc = go->AddComponent<MeshCollider>();
    mc->SetSharedMesh(UpSquare());
    RaycastHit hit;
    // The point (0.25, 0.75) lies well inside the first triangle, away from the shared diagonal,
    // where either triangle could answer.
    ASSERT_TRUE(Physics::Raycast({Vec3(0.25f, 20, 0.75f), Vec3(0, -1, 0)}, hit, 100.0f));
    EXPECT_EQ(hit.collider, mc);
    ExpectNear(hit.point, {0.25f, 0, 0.75f});
    ExpectNear(hit.normal, {0, 1, 0});
    EXPECT_GE(hit.triangleIndex, 0);
    // The same spot seen from below shows the back of the triangle, which the ray passes through.
    EXPECT_FALSE(Physics::Raycast({Vec3(0.25f, -5, 0.75f), Vec3(0, 1, 0)}, hit, 100.0f));
}

TEST_F(PhysicsTest, MeshColliderFollowsItsTransformAndMeshChanges) {
    GameObject* go = GameObject::Create("floor");
    go->transform().localPosition = {10, 2, 0};
    go->transform().localScale = {2, 2, 2};
    auto* mc = go->AddComponent<MeshCollider>();
    auto mesh = UpSquare();
    mc->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({Vec3(11.5f, 20, 1.5f), Vec3(0, -1, 0)}, hit));
    // Scale 2 and position (10, 2, 0) put the square over x 10 to 12 and z 0 to 2 at height 2, so
    // the ray from 20 travels 18.
    EXPECT_NEAR(hit.distance, 18.0f, 1e-4f);
    // Lift the mesh in place; the version bump makes the collider rebuild.
    for (auto& v : mesh->vertices) v.y = 1.0f;
    mesh->MarkChanged();
    ASSERT_TRUE(Physics::Raycast({Vec3(11.5f, 20, 1.5f), Vec3(0, -1, 0)}, hit));
    // The lift of 1 is doubled by the scale, so the surface is at 2 + 2 = 4 and the ray travels
    // 16.
    EXPECT_NEAR(hit.distance, 16.0f, 1e-4f);
    mc->SetSharedMesh(nullptr);
    // With its mesh taken away the collider stays in place but offers nothing to hit.
    EXPECT_FALSE(Physics::Raycast({Vec3(11.5f, 20, 1.5f), Vec3(0, -1, 0)}, hit));
}

// Compares the tree with a plain loop over all triangles, which serves as the reference for both
// hit or miss and the nearest distance.
TEST(TriangleBvh, AgreesWithBruteForceOnARandomSoup) {
    // The fixed seed makes the number sequence repeatable, so a failing ray can be run again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-10.0f, 10.0f), off(-1.0f, 1.0f);
    std::vector<Vec3> verts;
    std::vector<uint32_t> tris;
    for (uint32_t t = 0; t < 2000; ++t) {
        const Vec3 c(pos(rng), pos(rng), pos(rng));
        for (int k = 0; k < 3; ++k) verts.push_back(c + Vec3(off(rng), off(rng), off(rng)));
        // Triangle t owns vertices 3t to 3t + 2. The reference loop below relies on this layout
        // and does not read the index list.
        tris.insert(tris.end(), {3 * t, 3 * t + 1, 3 * t + 2});
    }
    tris.insert(tris.end(), {0, 1, 99999});  // an index past the vertices is left out
    engine::TriangleBvh bvh;
    bvh.Build(verts, tris);
    EXPECT_EQ(bvh.triangleCount(), 2000u);

    int hits = 0;
    for (int r = 0; r < 500; ++r) {
        // Origins spread over twice the range of the triangle centres, so rays start both inside
        // and outside the soup. Each aims at a point within that range.
        const Vec3 o(pos(rng) * 2, pos(rng) * 2, pos(rng) * 2);
        const Vec3 d = glm::normalize(Vec3(pos(rng), pos(rng), pos(rng)) - o);
        float best = 1e30f;
        for (uint32_t t = 0; t < 2000; ++t) {
            const Vec3 a = verts[3 * t], e1 = verts[3 * t + 1] - a, e2 = verts[3 * t + 2] - a;
            const Vec3 p = glm::cross(d, e2);
            const float det = glm::dot(e1, p);
            // A negative determinant means the triangle is seen from behind, and one near zero
            // that the ray runs along its plane. Both are skipped, which gives the reference the
            // front-face rule.
            if (det <= 1e-12f) continue;
            const Vec3 s = o - a;
            const float u = glm::dot(s, p) / det;
            const Vec3 q = glm::cross(s, e1);
            const float v = glm::dot(d, q) / det;
            const float tt = glm::dot(e2, q) / det;
            // u and v locate the point within the triangle, and tt is a true distance because d
            // has unit length. Hits behind the origin are dropped.
            if (u >= 0 && v >= 0 && u + v <= 1 && tt >= 0) best = std::min(best, tt);
        }
        engine::TriangleBvh::Hit h;
        const bool got = bvh.Raycast(o, d, 1e30f, h);
        EXPECT_EQ(got, best < 1e30f) << "ray " << r;
        if (got && best < 1e30f) {
            // Distances are compared, not triangle indices, so two triangles hit at almost the
            // same depth cannot fail the test.
            EXPECT_NEAR(h.t, best, 1e-3f) << "ray " << r;
            ++hits;
        }
    }
    // Guards against a run in which nearly all rays miss and the two methods agree without testing
    // much.
    EXPECT_GT(hits, 50);
}

}  // namespace
