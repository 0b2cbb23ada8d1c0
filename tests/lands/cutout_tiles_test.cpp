// Tiles of the block atlas with holes, and the land that draws their faces in a pass of its own
// when its material cuts texels out, so that every other face is drawn without dropping any.

#include "lands/CutoutTiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/Texture.h"
#include "lands/Chunk.h"
#include "lands/ChunkMesher.h"
#include "lands_fixture.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// A 16 x 16 atlas (2 x 2 texels a tile), opaque but for one texel in each of `holes`.
std::shared_ptr<engine::Texture> Atlas(std::initializer_list<int> holes) {
    auto t = std::make_shared<engine::Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t->SetPixel(x, y, Vec4(0.5f, 0.6f, 0.4f, 1));
    for (int tile : holes) {
        const int e = tile - 1, column = e % 8;
        const int rowFromBottom = e < 8 ? 7 : (e / 8) - 1;
        t->SetPixel(column * 2 + 1, (7 - rowFromBottom) * 2, Vec4(0, 0, 0, 0.2f));  // y from the top
    }
    return t;
}

TEST(CutoutTiles, FindsTheTilesWithTransparentTexels) {
    EXPECT_EQ(zendra::CutoutTiles(*Atlas({})), 0u);
    // Tile 1 is top left, 9 bottom left, 16 (the hole floor) bottom right, 64 in the second row.
    EXPECT_EQ(zendra::CutoutTiles(*Atlas({1, 9, 16, 64})),
              (uint64_t{1} << 0) | (uint64_t{1} << 8) | (uint64_t{1} << 15) | (uint64_t{1} << 63));
    auto half = Atlas({});
    half->SetPixel(5, 5, Vec4(1, 1, 1, 0.51f));  // at least half alpha stays
    EXPECT_EQ(zendra::CutoutTiles(*half), 0u);
    EXPECT_EQ(zendra::TileBit(1), 1u);
    EXPECT_EQ(zendra::TileBit(64), uint64_t{1} << 63);
}

TEST(CutoutTiles, MesherPutsTheirFacesLastAndKeepsEveryFace) {
    zendra::ChunkVoxels v(6, 4);
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 6; ++z) {
            v.Set(x, 0, z, 1);
            v.Set(x, 1, z, (x + z) % 2 ? 7 : 2);  // tops of 2 show tile 3
        }
    v.Set(3, 1, 3, 0);
    v.Set(3, 0, 3, 0);  // a hole to the bottom: a tile-16 floor
    v.PadWithGround(0.0f);
    zendra::MeshArrays plain, split;
    const size_t all = zendra::MeshChunk(v, plain);
    EXPECT_EQ(all, plain.FaceCount());
    const uint64_t cut = zendra::TileBit(7) | zendra::TileBit(16);
    const size_t firstCut = zendra::MeshChunk(v, split, cut);
    ASSERT_EQ(split.FaceCount(), plain.FaceCount());
    ASSERT_LT(firstCut, split.FaceCount());

    // The same faces (corner, normal, first uv), the cut-out ones after the rest.
    auto faceOf = [](const zendra::MeshArrays& m, size_t f) {
        return std::make_tuple(m.verts[4 * f].x, m.verts[4 * f].y, m.verts[4 * f].z, m.normals[4 * f].x,
                               m.normals[4 * f].y, m.normals[4 * f].z, m.uvs[4 * f].x, m.uvs[4 * f].y);
    };
    std::multiset<decltype(faceOf(plain, 0))> a, b;
    for (size_t f = 0; f < plain.FaceCount(); ++f) a.insert(faceOf(plain, f));
    for (size_t f = 0; f < split.FaceCount(); ++f) b.insert(faceOf(split, f));
    EXPECT_EQ(a, b);
    for (size_t f = 0; f < split.FaceCount(); ++f) {
        const engine::Vec2 uv = split.uvs[4 * f];
        const bool tile7 = std::abs(uv.x - 0.75f) < 1e-6f && std::abs(uv.y - 0.875f) < 1e-6f;
        const bool tile16 = std::abs(uv.x - 1.875f) < 1e-6f && std::abs(uv.y - 1.0f) < 1e-6f;
        EXPECT_EQ(f >= firstCut, tile7 || tile16) << "face " << f;
        // Each face's triangles use its own four vertices.
        EXPECT_EQ(split.tris[6 * f + 5], static_cast<int32_t>(4 * f));
    }
}

class CutoutLandTest : public lands_test::LandsFixture {
protected:
    zendra::Chunk* MakeLand(const std::string& shader, std::shared_ptr<engine::Texture> atlas) {
        auto* go = engine::GameObject::Create("Land");
        go->AddComponent<engine::MeshFilter>();
        auto* r = go->AddComponent<engine::MeshRenderer>();
        auto m = std::make_shared<engine::Material>();
        m->shader = shader;
        m->mainTexture = std::move(atlas);
        r->SetMaterial(m);
        renderer = r;
        base = m;
        zendra::Chunk* c = go->AddComponent<zendra::Chunk>();
        c->CalculateMapFromScratch();
        c->map[(5 * c->height + 2) * c->width + 5] = 7;  // one brick of a tile with holes
        c->CreateVisualMesh();
        return c;
    }
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Material> base;
};

TEST_F(CutoutLandTest, CutOutMaterialDrawsOnlyTilesWithHolesCutOut) {
    zendra::Chunk* land = MakeLand("twoSided", Atlas({7}));
    const engine::Mesh& m = *land->visualMesh;
    ASSERT_EQ(renderer->materials.size(), 2u);
    EXPECT_EQ(renderer->materials[0], base);  // the block map still goes onto the land's own material
    const engine::Material& solid = *renderer->materials[1];
    EXPECT_FALSE(solid.IsCutout());
    EXPECT_TRUE(solid.twoSided);  // the land's culling choice stays
    EXPECT_EQ(solid.mainTexture, base->mainTexture);
    ASSERT_EQ(m.subMeshes.size(), 2u);
    EXPECT_EQ(m.subMeshes[0].indexCount, 6u);  // the top of the one brick of tile 7
    EXPECT_EQ(m.subMeshes[0].indexCount + m.subMeshes[1].indexCount, m.triangles.size());

    // A block map without holes: nothing is cut out, every face draws solid.
    base->mainTexture = Atlas({});
    land->CreateVisualMesh();
    EXPECT_EQ(m.subMeshes[0].indexCount, 0u);
    EXPECT_EQ(m.subMeshes[1].indexCount, m.triangles.size());
}

TEST_F(CutoutLandTest, OpaqueMaterialKeepsOneSubMesh) {
    zendra::Chunk* land = MakeLand("opaque", Atlas({7}));
    EXPECT_EQ(renderer->materials.size(), 1u);
    EXPECT_TRUE(land->visualMesh->subMeshes.empty());
}

}  // namespace
