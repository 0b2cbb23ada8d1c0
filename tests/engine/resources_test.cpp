/*
 * Loads real assets through the static Resources loader and checks what comes back. One test looks
 * at mesh geometry, that triangles wind and face the right way in engine space; the other follows
 * shared handles through the cache until it is empty. The named assets must be reachable when the
 * tests run.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/Resources.h"

using namespace engine;

class ResourcesTest : public zendra::test::ZendraTest {};

TEST_F(ResourcesTest, GlbMeshesFaceOutwardInOurSpace) {
    auto model = Resources::LoadModel("Characters/human_head");
    ASSERT_TRUE(model);
    // Falls back to the first mesh when the name is absent; at(0) throws if the model has none.
    auto mesh = model->MeshOf("head_geo") ? model->MeshOf("head_geo") : model->meshes.at(0);
    ASSERT_GT(mesh->triangleCount(), 0);
    Vec3 centre = mesh->bounds.center();
    int outward = 0;
    // Adding to t, not subtracting from size(), keeps an empty index list from wrapping the
    // unsigned bound.
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        Vec3 a = mesh->vertices[mesh->triangles[t]], b = mesh->vertices[mesh->triangles[t + 1]],
             c = mesh->vertices[mesh->triangles[t + 2]];
        // Clockwise fronts: (b - a) x (c - a) points out of the front face.
        Vec3 n = glm::cross(b - a, c - a);
        // This counts as outward only for shapes whose faces look away from the box centre.
        if (glm::dot(n, (a + b + c) / 3.0f - centre) > 0) ++outward;
    }
    EXPECT_EQ(outward, mesh->triangleCount());
}

TEST_F(ResourcesTest, MaterialsAtlasesAndReleasing) {
    auto mtl = Resources::LoadMaterial("Mtls/mc_skin");
    ASSERT_TRUE(mtl);
    EXPECT_TRUE(mtl->mainTexture);
    EXPECT_EQ(Resources::LoadMaterial("Mtls/mc_skin"), mtl);  // shared while referenced
    auto atlas = Resources::LoadAtlas("Atlases/uiIcons");
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->Has("play"));
    EXPECT_EQ(atlas->sprites["play"].w, 64);
    EXPECT_EQ(Resources::LoadMaterial("Mtls/no_such_material"), nullptr);
    // Both handles must go before the release, as a referenced asset stays cached.
    mtl.reset();
    atlas.reset();
    EXPECT_GT(Resources::ReleaseUnused(), 0);
    EXPECT_EQ(Resources::CachedCount(), 0u);
}
