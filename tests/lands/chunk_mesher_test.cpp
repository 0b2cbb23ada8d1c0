// The pure land mesher: face rules, UVs, winding, hole floor, top tiles.

#include "lands/ChunkMesher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/Mesh.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using zendra::ChunkVoxels;
using zendra::MeshArrays;

// A default land at world height 0: two layers of 1, one of 2, empty above; ground around it.
ChunkVoxels DefaultLand(int w = 20, int h = 8) {
    ChunkVoxels v(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            for (int z = 0; z < w; ++z) v.Set(x, y, z, zendra::GroundBrickAt(static_cast<float>(y)));
    v.PadWithGround(0.0f);
    return v;
}

struct Face {
    Vec3 corner;  // first vertex
    Vec3 normal;  // from the winding: (b - a) x (c - a) of the first triangle
    int tile;     // recovered from the first UV
};

int TileOf(const Vec2& uv) {
    // Inverse of the UV rule: e = u / 0.125, and the row term only confirms it.
    const int e = static_cast<int>(std::lround(uv.x / 0.125f));
    EXPECT_FLOAT_EQ(uv.y, 0.875f + 0.125f * static_cast<float>(e / 8));
    return e + 1;
}

std::vector<Face> Faces(const MeshArrays& m) {
    std::vector<Face> faces;
    for (size_t f = 0; f < m.FaceCount(); ++f) {
        const int32_t* t = &m.tris[f * 6];
        const Vec3 n = glm::normalize(glm::cross(m.verts[t[1]] - m.verts[t[0]], m.verts[t[2]] - m.verts[t[0]]));
        faces.push_back({m.verts[f * 4], n, TileOf(m.uvs[f * 4])});
    }
    return faces;
}

// Faces of a mesh keyed by (tile, normal) for order-free comparison.
std::map<std::pair<int, std::tuple<int, int, int>>, int> Census(const MeshArrays& m) {
    std::map<std::pair<int, std::tuple<int, int, int>>, int> c;
    for (const Face& f : Faces(m)) {
        const auto key = std::make_tuple(static_cast<int>(std::lround(f.normal.x)), static_cast<int>(std::lround(f.normal.y)),
                                         static_cast<int>(std::lround(f.normal.z)));
        ++c[{f.tile, key}];
    }
    return c;
}

const std::tuple<int, int, int> kUp{0, 1, 0};

TEST(ChunkMesher, FreshLandIsFourHundredTopFacesOfTileThree) {
    MeshArrays m;
    zendra::MeshChunk(DefaultLand(), m);
    EXPECT_EQ(m.FaceCount(), 400u);
    EXPECT_EQ(m.verts.size(), 1600u);
    EXPECT_EQ(m.uvs.size(), 1600u);
    EXPECT_EQ(m.tris.size(), 2400u);
    const auto census = Census(m);
    ASSERT_EQ(census.size(), 1u);
    EXPECT_EQ((census.at({3, kUp})), 400);
    for (const Face& f : Faces(m)) EXPECT_FLOAT_EQ(f.corner.y, 3.0f);
}

TEST(ChunkMesher, RemovingASurfaceBrickExposesNeighbourSidesAndTheFillerTop) {
    ChunkVoxels v = DefaultLand();
    v.Set(5, 2, 5, 0);
    MeshArrays m;
    zendra::MeshChunk(v, m);
    EXPECT_EQ(m.FaceCount(), 400u - 1 + 4 + 1);
    const auto census = Census(m);
    EXPECT_EQ((census.at({3, kUp})), 399);
    EXPECT_EQ((census.at({1, kUp})), 1);  // the brick below shows its own tile
    // Four sides of ground bricks (code 2) facing into the hole.
    int sides = 0;
    for (auto& [key, n] : census)
        if (key.first == 2) sides += n;
    EXPECT_EQ(sides, 4);
}

TEST(ChunkMesher, AHoleDownToTheBottomShowsTheTileSixteenFloor) {
    ChunkVoxels v = DefaultLand();
    for (int y = 0; y < 3; ++y) v.Set(5, y, 5, 0);
    MeshArrays m;
    zendra::MeshChunk(v, m);
    EXPECT_EQ(m.FaceCount(), 400u - 1 + 12 + 1);
    const auto census = Census(m);
    ASSERT_EQ((census.count({16, kUp})), 1u);
    for (const Face& f : Faces(m)) {
        if (f.tile == 16) {
            EXPECT_EQ(f.corner, Vec3(5, 0, 5));
        }
    }
}

TEST(ChunkMesher, NothingIsDrawnUnderTheBottomLayerAndTheTopLayerGetsATop) {
    ChunkVoxels v(4, 8);  // empty box, empty ring
    v.Set(1, 0, 1, 7);
    v.Set(2, 7, 2, 7);
    MeshArrays m;
    zendra::MeshChunk(v, m);
    // Bottom brick: 5 faces (no underside); top brick: all 6 (open below it, open above the box).
    // The bottom-layer empty cells each get a floor, except the one holding a brick: 15.
    EXPECT_EQ(m.FaceCount(), 5u + 6u + 15u);
    int tops = 0, downs = 0;
    for (const Face& f : Faces(m)) {
        if (f.tile != 7) continue;
        if (f.normal.y > 0.5f) ++tops;
        if (f.normal.y < -0.5f) {
            ++downs;
            EXPECT_FLOAT_EQ(f.corner.y, 7.0f);
        }
    }
    EXPECT_EQ(tops, 2);
    EXPECT_EQ(downs, 1);
}

TEST(ChunkMesher, OneBrickFollowsTheFaceTableInOrderAndWindsClockwiseFromOutside) {
    ChunkVoxels v(3, 3);
    v.Set(1, 1, 1, 9);
    MeshArrays m;
    zendra::MeshChunk(v, m);
    // The bottom empty cells add tile-16 floors; pick the brick's faces by tile.
    std::vector<Face> brick;
    for (const Face& f : Faces(m))
        if (f.tile == 9) brick.push_back(f);
    ASSERT_EQ(brick.size(), 6u);
    const struct {
        Vec3 corner;
        Vec3 normal;
    } expected[6] = {
        {{1, 1, 1}, {-1, 0, 0}}, {{2, 1, 1}, {1, 0, 0}}, {{1, 1, 1}, {0, -1, 0}},
        {{1, 2, 1}, {0, 1, 0}},  {{1, 1, 1}, {0, 0, -1}}, {{1, 1, 2}, {0, 0, 1}},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(brick[i].corner, expected[i].corner);
        EXPECT_NEAR(glm::distance(brick[i].normal, expected[i].normal), 0.0f, 1e-6f);
    }
}

TEST(ChunkMesher, TopFaceSubstitutionsApplyToTopFacesOnly) {
    const struct {
        uint8_t code;
        int top;
    } cases[] = {{2, 3}, {5, 6}, {27, 28}, {22, 21}, {1, 1}, {3, 3}, {21, 21}, {64, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        ChunkVoxels v(3, 3);
        for (int x = 0; x < 3; ++x)
            for (int z = 0; z < 3; ++z) v.Set(x, 0, z, 1);
        v.Set(1, 1, 1, c.code);
        MeshArrays m;
        zendra::MeshChunk(v, m);
        for (const Face& f : Faces(m)) {
            if (f.corner == Vec3(1, 2, 1)) {
                EXPECT_EQ(f.tile, c.top);
            } else if (f.tile != 1) {
                EXPECT_EQ(f.tile, c.code);
            }
        }
    }
}

TEST(ChunkMesher, UvRuleAddressesTheAtlasLayoutUnderRepeatWrapping) {
    for (int k = 1; k <= 64; ++k) {
        SCOPED_TRACE(k);
        const Vec2 uv = zendra::TileUv(static_cast<uint8_t>(k));
        const float wrappedU = uv.x - std::floor(uv.x);
        const float wrappedV = uv.y - std::floor(uv.y);
        const int column = (k - 1) % 8;
        const int row = k <= 8 ? 7 : (k - 9) / 8;  // counted from the bottom
        EXPECT_NEAR(wrappedU, 0.125f * static_cast<float>(column), 1e-5f);
        EXPECT_NEAR(wrappedV, 0.125f * static_cast<float>(row), 1e-5f);
    }
    EXPECT_EQ(zendra::TileUv(1), Vec2(0.0f, 0.875f));
    EXPECT_EQ(zendra::TileUv(16), Vec2(1.875f, 1.0f));
}

TEST(ChunkMesher, FaceUvsRunAroundTheTileFromItsBottomLeft) {
    MeshArrays m;
    zendra::BuildTileFace(10, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, false, m);
    const Vec2 base = zendra::TileUv(10);
    ASSERT_EQ(m.uvs.size(), 4u);
    EXPECT_EQ(m.uvs[0], base);
    EXPECT_EQ(m.uvs[1], base + Vec2(0, 0.125f));
    EXPECT_EQ(m.uvs[2], base + Vec2(0.125f, 0.125f));
    EXPECT_EQ(m.uvs[3], base + Vec2(0.125f, 0));
    EXPECT_EQ(m.tris, (std::vector<int32_t>{1, 0, 2, 3, 2, 0}));
    zendra::BuildTileFace(10, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, true, m);
    EXPECT_EQ(std::vector<int32_t>(m.tris.begin() + 6, m.tris.end()), (std::vector<int32_t>{4, 5, 6, 6, 7, 4}));
}

TEST(ChunkMesher, OuterSidesAboveTheGeneratedGroundAreBuilt) {
    ChunkVoxels v = DefaultLand();
    v.Set(0, 3, 4, 7);   // on the -x edge, world height 3: the ground beside is empty
    v.Set(19, 1, 4, 0);  // an edge cell at height 1 dug out: the ground beside is solid
    MeshArrays m;
    zendra::MeshChunk(v, m);
    bool outward = false;
    for (const Face& f : Faces(m))
        if (f.tile == 7 && f.normal.x < -0.5f) outward = true;
    EXPECT_TRUE(outward);
    // Brick (0,3,4): 5 faces (it rests on the ground) and hides one top. Hole (19,1,4): the five
    // bricks around it inside the box face into it; the solid ground outside builds nothing.
    EXPECT_EQ(m.FaceCount(), 400u - 1 + 5 + 5);
}

}  // namespace

namespace {

// The mesher writes the normals a flat face has, so the land needs no RecalculateNormals.
TEST(ChunkMesher, NormalsAreWhatTheMeshWouldRecalculate) {
    ChunkVoxels v = DefaultLand();
    v.Set(4, 2, 4, 0);
    v.Set(4, 1, 4, 0);
    v.Set(4, 0, 4, 0);
    v.Set(9, 7, 9, 22);
    MeshArrays m;
    zendra::MeshChunk(v, m);
    engine::Mesh mesh;
    mesh.vertices = m.verts;
    mesh.triangles.assign(m.tris.begin(), m.tris.end());
    mesh.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), mesh.normals.size());
    for (size_t i = 0; i < m.normals.size(); ++i) ASSERT_EQ(m.normals[i], mesh.normals[i]) << "vertex " << i;
}

}  // namespace
