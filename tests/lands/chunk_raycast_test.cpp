// Rays on the brick grid hit exactly what rays on the land's mesh hit: the same faces, from the
// front only, the hole floor, nothing under the bottom layer; and the land's collider answers
// with them right after an edit.

#include "lands/ChunkRaycast.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/ColliderBvh.h"
#include "engine/Physics.h"
#include "lands/Chunk.h"
#include "lands/ChunkCollider.h"
#include "lands_fixture.h"

namespace {

using engine::Vec3;
using zendra::ChunkVoxels;
using zendra::MeshArrays;
using zendra::VoxelHit;

// Checks that a ray walked through the brick grid gives the same answer as the same ray tested
// against the triangles meshed from that grid. Land fills a volume from a cell function, Mesh
// turns it into a triangle tree, and the random test compares hit, distance and normal between the
// two. Fixed rays with distances worked by hand cover the front-face rules. The last test goes
// through a Chunk's collider and Physics, where rays are in world space and an edit must show at
// once.
constexpr int W = 20, H = 8;

ChunkVoxels Land(uint8_t (*cell)(int, int, int)) {
    ChunkVoxels v(W, H);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            for (int z = 0; z < W; ++z) v.Set(x, y, z, cell(x, y, z));
    // Surrounds the box with generated ground at world height 0, so the box's outer sides below y
    // = 3 are covered and get no faces.
    v.PadWithGround(0.0f);
    return v;
}
uint8_t Ground(int, int y, int) { return zendra::GroundBrickAt(static_cast<float>(y)); }
// No two solid bricks share a face, so neighbours inside the box hide nothing from the rays.
uint8_t Checker(int x, int y, int z) { return (x + y + z) % 2 == 0 ? 5 : 0; }
// Holes dug to the bottom, towers to the top, caves with open sides.
uint8_t Rough(int x, int y, int z) {
    // A fixed hash keeps the terrain the same on every run. Coordinates stop at 19, and 19 *
    // 83492791 = 1586363029 still fits a signed int; a much wider land would overflow.
    const uint32_t h = static_cast<uint32_t>(x * 73856093 ^ y * 19349663 ^ z * 83492791) % 7u;
    // Ignores y, so the whole column is empty, for example x = 8, z = 1, where 8 + 3 = 11.
    if ((x + 3 * z) % 11 == 0) return 0;
    if (y < 3) return h == 0 ? 0 : 1;
    return h < 2 ? static_cast<uint8_t>(20 + h) : 0;
}

struct Mesh {
    std::vector<Vec3> verts;
    std::vector<uint32_t> tris;
    engine::TriangleBvh bvh;
    explicit Mesh(const ChunkVoxels& v) {
        MeshArrays a;
        zendra::MeshChunk(v, a);
        verts = a.verts;
        tris.assign(a.tris.begin(), a.tris.end());
        bvh.Build(verts, tris);
    }
};

TEST(ChunkRaycast, GridAndMeshAgreeOnRandomRays) {
    struct Case {
        const char* name;
        uint8_t (*cell)(int, int, int);
    };
    for (const Case& c : {Case{"ground", Ground}, Case{"checkerboard", Checker}, Case{"rough", Rough}}) {
        SCOPED_TRACE(c.name);
        const ChunkVoxels v = Land(c.cell);
        const Mesh mesh(v);
        // Seeded afresh for each land, so all three meet the same sequence of rays.
        std::mt19937 rng(7);
        // Origins reach 6 units past the sides, 3 below and 8 above the box, and may also start
        // inside a brick.
        std::uniform_real_distribution<float> around(-6.0f, 26.0f), high(-3.0f, 16.0f), dir(-1.0f, 1.0f);
        int hits = 0, misses = 0;
        for (int i = 0; i < 4000; ++i) {
            const Vec3 o(around(rng), high(rng), around(rng));
            Vec3 d(dir(rng), dir(rng), dir(rng));
            if (i % 4 == 0) d = Vec3(0, -1, 0);  // as shadows and snapping cast them
            // A vector this short has no dependable direction. Normalising the rest makes t a
            // distance, comparable with maxT.
            if (glm::length(d) < 1e-3f) continue;
            d = glm::normalize(d);
            // Every fifth ray is cut short, so both sides must also agree on what lies out of
            // reach.
            const float maxT = i % 5 == 0 ? 6.0f : 100.0f;
            engine::TriangleBvh::Hit want;
            VoxelHit got;
            const bool meshHit = mesh.bvh.Raycast(o, d, maxT, want);
            const bool gridHit = zendra::RaycastVoxels(v, o, d, maxT, got);
            ASSERT_EQ(gridHit, meshHit) << "ray " << i << " from (" << o.x << ", " << o.y << ", " << o.z << ")";
            if (!meshHit) {
                ++misses;
                continue;
            }
            ++hits;
            ASSERT_NEAR(got.t, want.t, 1e-3f) << "ray " << i;
            ASSERT_NEAR(glm::dot(got.normal, want.normal), 1.0f, 1e-4f) << "ray " << i;
        }
        EXPECT_GT(hits, 300);  // both outcomes are well exercised
        EXPECT_GT(misses, 200);
    }
}

TEST(ChunkRaycast, FacesSeenOnlyFromTheirFront) {
    ChunkVoxels v = Land(Ground);
    v.Set(5, 2, 5, 0);
    v.Set(5, 1, 5, 0);
    v.Set(5, 0, 5, 0);  // a hole down to the bottom: its floor shows tile 16 at y = 0
    struct Case {
        const char* name;
        Vec3 origin, direction;
        bool hits;
        float t;
        Vec3 normal;
    };
    // The ground's top is at y = 3, so a ray from 20 travels 17, and one down the hole travels the
    // full 20. Sideways from x = 5.5 the wall at x = 6 is 0.5 away.
    const Case cases[] = {
        {"down onto the ground", {3.5f, 20, 3.5f}, {0, -1, 0}, true, 17.0f, {0, 1, 0}},
        {"down into the hole lands on its floor", {5.5f, 20, 5.5f}, {0, -1, 0}, true, 20.0f, {0, 1, 0}},
        {"from inside a brick up through its top", {3.5f, 2.5f, 3.5f}, {0, 1, 0}, false, 0, {}},
        {"from under the land", {3.5f, -2.0f, 3.5f}, {0, 1, 0}, false, 0, {}},
        {"sideways in the hole onto its wall", {5.5f, 1.5f, 5.5f}, {1, 0, 0}, true, 0.5f, {-1, 0, 0}},
        {"along the ground beside the box (no outer faces below 3)", {-3.0f, 2.5f, 7.5f}, {1, 0, 0}, false, 0, {}},
        {"too short to reach", {3.5f, 20, 3.5f}, {0, -1, 0}, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoxelHit hit;
        // 16.9 stops just short of the ground 17 below.
        const float maxT = std::string(c.name) == "too short to reach" ? 16.9f : 100.0f;
        ASSERT_EQ(zendra::RaycastVoxels(v, c.origin, c.direction, maxT, hit), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.t, c.t, 1e-5f);
        EXPECT_EQ(hit.normal, c.normal);
    }
}

class ChunkColliderTest : public lands_test::LandsFixture {};

TEST_F(ChunkColliderTest, PickAfterAnEditSeesTheNewBrick) {
    auto* go = engine::GameObject::Create("Land");
    go->layer = engine::Physics::kGroundLayer;
    // Shifts the 20-wide land to centre on the origin, so world (0.5, y, 0.5) falls in cell (10,
    // y, 10). A mix-up of world and local space would therefore show.
    go->transform().localPosition = Vec3(-10, 0, -10);
    zendra::Chunk* land = go->AddComponent<zendra::Chunk>();
    land->CalculateMapFromScratch();
    land->CreateVisualMesh();
    ASSERT_NE(dynamic_cast<zendra::ChunkCollider*>(land->meshCollider), nullptr);
    ASSERT_EQ(land->meshCollider->sharedMesh(), land->visualMesh);  // it still holds the mesh

    const engine::Ray down{{0.5f, 20, 0.5f}, {0, -1, 0}};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(down, hit, 100.0f, engine::Physics::kGroundMask));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-5f);
    EXPECT_EQ(hit.collider, land->meshCollider);

    ASSERT_TRUE(land->SetBrick(7, Vec3(0.5f, 3.5f, 0.5f)));
    // No frame runs between the edit and this ray, so SetBrick itself has to bring the collider up
    // to date. The brick fills y 3 to 4, raising the hit from 3 to 4.
    ASSERT_TRUE(engine::Physics::Raycast(down, hit, 100.0f, engine::Physics::kGroundMask));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(hit.normal, Vec3(0, 1, 0)), 1.0f, 1e-6f);

    // Sideways onto the new brick's face towards -x, in world space.
    const engine::Ray side{{-5.0f, 3.5f, 0.5f}, {1, 0, 0}};
    ASSERT_TRUE(engine::Physics::Raycast(side, hit, 100.0f, engine::Physics::kGroundMask));
    // At y = 3.5 the ray clears the ground and meets the brick at local x = 10, which must come
    // back as world x = 0.
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-6f);
}

}  // namespace
