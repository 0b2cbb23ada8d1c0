// Which cells of a land a viewer outside can look into, and the faces the mesher puts last for it.

#include "lands/LandSight.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "lands/ChunkMesher.h"
#include "lands/CutoutTiles.h"

namespace {

using zendra::ChunkVoxels;

constexpr int kW = 20, kH = 8;

size_t Cell(int x, int y, int z) { return (static_cast<size_t>(x) * kH + y) * kW + z; }

// A 3-D checkerboard with the generated ground round it: every empty cell inside is walled in.
ChunkVoxels Checkerboard() {
    ChunkVoxels v(kW, kH);
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y)
            for (int z = 0; z < kW; ++z) v.Set(x, y, z, (x + y + z) % 2 == 0 ? 5 : 0);
    v.PadWithGround(0.0f);
    return v;
}

TEST(LandSightTest, WhatASightLineFromOutsideReaches) {
    ChunkVoxels v = Checkerboard();
    std::vector<uint8_t> seen;
    zendra::SeenCells(v, 0, seen);
    ASSERT_EQ(seen.size(), static_cast<size_t>(kW) * kH * kW);
    struct Case {
        const char* what;
        int x, y, z;
        bool seen;
    };
    const Case cases[] = {
        {"an empty cell deep inside", 9, 4, 10, false},
        {"an empty cell of the top layer, open to the sky", 9, 7, 9, true},
        {"an empty cell on a side above the ground", 0, 5, 10, true},
        // The low sides and the bottom have no faces: a look through a brick there goes on.
        {"an empty cell behind a low side brick", 1, 1, 1, true},
        {"an empty cell over a bottom brick", 9, 1, 9, true},
        {"a bottom brick", 10, 0, 10, true},
        {"a brick whose faces all look into walled-in cells", 10, 4, 10, false},
    };
    for (const Case& c : cases) EXPECT_EQ(seen[Cell(c.x, c.y, c.z)] != 0, c.seen) << c.what;

    // A cut-out brick is a window: the walled-in cell under one in the top layer is seen.
    v.Set(9, 7, 10, 3);
    ASSERT_EQ(v.At(9, 6, 10), 0);
    zendra::SeenCells(v, zendra::TileBit(3), seen);
    EXPECT_TRUE(seen[Cell(9, 6, 10)]);
    zendra::SeenCells(v, 0, seen);
    EXPECT_FALSE(seen[Cell(9, 6, 10)]) << "the same brick without holes";
}

TEST(LandSightTest, ACameraCloseToWalledInCellsSeesTheWholeLand) {
    ChunkVoxels v = Checkerboard();
    std::vector<uint8_t> seen;
    zendra::SeenCells(v, 0, seen);
    EXPECT_TRUE(zendra::ClearOfSealedCells(seen, kW, kH, {10, 20, -15})) << "far outside";
    EXPECT_TRUE(zendra::ClearOfSealedCells(seen, kW, kH, {-3.5f, 1.5f, 10})) << "beside the low side";
    EXPECT_FALSE(zendra::ClearOfSealedCells(seen, kW, kH, {9.5f, 4.5f, 10.5f})) << "inside a walled-in cell";
    EXPECT_FALSE(zendra::ClearOfSealedCells(seen, kW, kH, {10.5f, 8.3f, 10.5f})) << "within a unit of one";
    EXPECT_FALSE(zendra::ClearOfSealedCells(seen, kW, kH, {NAN, 0, 0}));
    EXPECT_FALSE(zendra::ClearOfSealedCells({}, kW, kH, {10, 20, -15})) << "no sight worked out";
}

// With the sight, the mesh holds the same faces; those looking into walled-in cells come last in
// their group, and only those.
TEST(LandSightTest, FacesIntoWalledInCellsGoLast) {
    const ChunkVoxels v = Checkerboard();
    std::vector<uint8_t> seen;
    zendra::SeenCells(v, 0, seen);
    zendra::MeshArrays plain, sorted;
    zendra::MeshChunk(v, plain);
    zendra::MeshRuns runs;
    const size_t solid = zendra::MeshChunk(v, sorted, 0, seen, &runs);
    ASSERT_EQ(sorted.FaceCount(), plain.FaceCount());
    EXPECT_EQ(solid, plain.FaceCount());
    EXPECT_EQ(runs.solid, solid);
    EXPECT_EQ(runs.cut, 0u);
    EXPECT_LT(runs.solidSeen, runs.solid / 2) << "most of a checkerboard is walled in";

    using Key = std::tuple<float, float, float, float, float, float>;
    const auto key = [](const zendra::MeshArrays& m, size_t f) {
        const engine::Vec3 a = m.verts[f * 4], c = m.verts[f * 4 + 2];
        return Key{a.x, a.y, a.z, c.x, c.y, c.z};
    };
    std::multiset<Key> a, b;
    for (size_t f = 0; f < plain.FaceCount(); ++f) a.insert(key(plain, f));
    for (size_t f = 0; f < sorted.FaceCount(); ++f) b.insert(key(sorted, f));
    EXPECT_EQ(a, b);
    // A face looks into the cell on its normal's side, half a unit from its centre.
    for (size_t f = 0; f < sorted.FaceCount(); ++f) {
        const engine::Vec3 centre = (sorted.verts[f * 4] + sorted.verts[f * 4 + 2]) * 0.5f + sorted.normals[f * 4] * 0.5f;
        const int x = static_cast<int>(std::floor(centre.x)), y = static_cast<int>(std::floor(centre.y)),
                  z = static_cast<int>(std::floor(centre.z));
        const bool inBox = x >= 0 && x < kW && y >= 0 && y < kH && z >= 0 && z < kW;
        const bool walledIn = inBox && !seen[Cell(x, y, z)];
        EXPECT_EQ(walledIn, f >= runs.solidSeen) << "face " << f;
    }
}

}  // namespace
