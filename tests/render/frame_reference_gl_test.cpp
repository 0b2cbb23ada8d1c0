// The picture a scene makes stays the same when the renderer's draw order and shaders change for
// speed: frames are compared with reference images that the renderer drew before (PNG fixtures
// in tests/fixtures/render). ZENDRA_WRITE_REFERENCE=1 writes the fixtures anew instead.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestScene.h"
#include "StandInScene.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/Resources.h"
#include "lands/Chunk.h"

using namespace engine;
using namespace zendra::test;

namespace {

class FrameReferenceGlTest : public RenderTest {
protected:
    // Compares `img` (bottom-up RGBA read-back) with the fixture `name`.png.
    void CompareWithReference(const PixelImage& img, const std::string& name) {
        const std::string path = std::string(ZENDRA_TEST_FIXTURES) + "/render/" + name + ".png";
        if (std::getenv("ZENDRA_WRITE_REFERENCE")) {
            ASSERT_TRUE(Files::WriteAll(path, ImageCodec::EncodePng(img.pixels.data(), img.width, img.height, 4,
                                                                    !img.topDown)));
            GTEST_SKIP() << "wrote " << path;
        }
        auto bytes = Files::ReadAll(path);
        ASSERT_TRUE(bytes) << path;
        auto ref = ImageCodec::Decode(*bytes);
        ASSERT_TRUE(ref) << path;
        ASSERT_EQ(ref->width, img.width);
        ASSERT_EQ(ref->height, img.height);
        // The reference is stored from the top row down; the read-back runs from the bottom.
        int off = 0, worst = 0;
        double sum = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const Vec4 got = At(img, x, y);
                const size_t r = (static_cast<size_t>(img.height - 1 - y) * ref->width + x) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(static_cast<int>(got[c]) - ref->rgba[r + c]));
                worst = std::max(worst, d);
                sum += d;
                if (d > 8) ++off;
            }
        const int pixels = img.width * img.height;
        SavePng(img, name);
        // Rounding may differ in a few pixels along edges; a changed picture differs in many.
        EXPECT_LE(off, pixels / 500) << "pixels off by more than 8: " << off << ", worst " << worst;
        EXPECT_LT(sum / pixels, 0.5) << "mean difference";
    }

    // The camera over the land, a sun, and an empty land object at (-10, 0, -10) drawn with `mat`.
    zendra::Chunk* MakeLand(const std::shared_ptr<Material>& mat) {
        camera = MakeCamera(Vec3(0, 17, -16), Vec3(40, 0, 0), Vec4(0.3f, 0.4f, 0.9f, 1));
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().localRotation = QuatFromEuler(Vec3(50, 30, 0));
        sun->AddComponent<Light>();
        landObject = GameObject::Create("Land");
        landObject->transform().localPosition = Vec3(-10, 0, -10);
        landObject->AddComponent<MeshFilter>();
        landRenderer = landObject->AddComponent<MeshRenderer>();
        landRenderer->SetMaterial(mat);
        auto* land = landObject->AddComponent<zendra::Chunk>();
        land->map.assign(static_cast<size_t>(land->width) * land->height * land->width, 0);
        return land;
    }
    // Channels off by more than 2 between two frames.
    static int Off(const PixelImage& a, const PixelImage& b) {
        EXPECT_EQ(a.pixels.size(), b.pixels.size());
        int off = 0;
        for (size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i) off += std::abs(a.pixels[i] - b.pixels[i]) > 2;
        return off;
    }

    Camera* camera = nullptr;
    GameObject* landObject = nullptr;
    MeshRenderer* landRenderer = nullptr;
};

// A cut-out quad (alpha holes), a rigid box and a two-sided quad beside the stand-in scene:
// skinned characters, translucent ghosts, a land, a light and the sky behind them all.
TEST_F(FrameReferenceGlTest, StandInSceneLooksAsBefore) {
    Resources::SetRoot(ZENDRA_TEST_RESOURCES);
    zendra::standin::Scene s = zendra::standin::MakeScene(kShotW, kShotH);
    zendra::standin::Animate(s, 0.7f);

    auto holes = std::make_shared<Texture>(8, 8);
    holes->filterMode = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            holes->SetPixel(x, y, (x + y) % 3 == 0 ? Vec4(1, 1, 1, 0) : Vec4(0.9f, 0.5f, 0.2f, 1));
    GameObject* cut = MakeMeshObject("cut-out", QuadMesh(0.8f), "cutout", Vec4(1), Vec3(3.0f, 3.5f, 1.0f));
    cut->GetComponent<MeshRenderer>()->material()->mainTexture = holes;
    GameObject* leaf = MakeMeshObject("two-sided", QuadMesh(0.6f), "twoSided", Vec4(0.3f, 0.9f, 0.3f, 1),
                                      Vec3(-3.0f, 3.5f, 1.0f));
    leaf->GetComponent<MeshRenderer>()->material()->mainTexture = holes;

    auto box = std::make_shared<Mesh>();
    zendra::standin::AddBox(*box, Vec3(0), Vec3(0.5f), 1, 0);
    box->boneWeights.clear();
    box->RecalculateBounds();
    GameObject* crate = MakeMeshObject("box", box, "opaque", Vec4(0.8f, 0.7f, 0.5f, 1), Vec3(0.0f, 3.8f, 0.5f));
    crate->transform().localRotation = QuatFromEuler(Vec3(20, 35, 0));

    CompareWithReference(Frame(), "stand_in_scene");
}

// A cut-out land draws the faces of tiles without holes in an opaque pass: the picture is the one
// the whole land drawn cut out gives.
TEST_F(FrameReferenceGlTest, CutOutLandSplitIntoTwoPassesLooksTheSame) {
    Resources::SetRoot(ZENDRA_TEST_RESOURCES);
    auto atlas = std::make_shared<Texture>(64, 64);
    atlas->filterMode = FilterMode::Point;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Holes in every other texel of the top-left tile (tile 1) and of tile 5.
            const bool hole = y < 8 && (x < 8 || (x >= 32 && x < 40)) && (x + y) % 2 == 0;
            atlas->SetPixel(x, y, hole ? Vec4(0, 0, 0, 0) : Vec4(0.2f + x / 128.0f, 0.5f, 0.3f + y / 128.0f, 1));
        }
    auto mat = std::make_shared<Material>();
    mat->shader = "twoSided";
    mat->twoSided = true;
    mat->mainTexture = atlas;
    zendra::Chunk* land = MakeLand(mat);
    for (int x = 0; x < land->width; ++x)
        for (int y = 0; y < land->height; ++y)
            for (int z = 0; z < land->width; ++z)
                if ((x + y + z) % 3 == 0) land->map[(static_cast<size_t>(x) * land->height + y) * land->width + z] =
                    static_cast<uint8_t>(1 + (x + z) % 6);
    land->CreateVisualMesh();
    ASSERT_EQ(land->visualMesh->subMeshes.size(), 2u);
    ASSERT_GT(land->visualMesh->subMeshes[0].indexCount, 0u);
    const PixelImage split = Frame();

    // The same mesh as one cut-out draw.
    land->visualMesh->subMeshes.clear();
    land->visualMesh->MarkChanged();
    landRenderer->SetMaterial(mat);
    const PixelImage whole = Frame();
    SavePng(split, "cut_out_land_split");
    EXPECT_LE(Off(split, whole), static_cast<int>(split.pixels.size() / 1000)) << "channels off by more than 2";
}

// A land full of sealed cells leaves their faces out while a camera is clear of them: from every
// place a camera can stand (above, beside the faceless low sides, under the land, inside a sealed
// cell, just over the top) the picture is the one the whole mesh gives.
TEST_F(FrameReferenceGlTest, SealedCellsLeftOutLookAsTheWholeLand) {
    Resources::SetRoot(ZENDRA_TEST_RESOURCES);
    auto atlas = std::make_shared<Texture>(64, 64);
    atlas->filterMode = FilterMode::Point;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Holes in tile 3 (the see-through lid below).
            const bool hole = y < 8 && x >= 16 && x < 24 && (x + y) % 2 == 0;
            atlas->SetPixel(x, y, hole ? Vec4(0, 0, 0, 0) : Vec4(0.2f + x / 128.0f, 0.6f - y / 160.0f, 0.3f, 1));
        }
    auto mat = std::make_shared<Material>();
    mat->shader = "cutout";
    mat->mainTexture = atlas;
    zendra::Chunk* land = MakeLand(mat);
    const auto at = [&](int x, int y, int z) -> uint8_t& {
        return land->map[(static_cast<size_t>(x) * land->height + y) * land->width + z];
    };
    for (int x = 0; x < land->width; ++x)
        for (int y = 0; y < land->height; ++y)
            for (int z = 0; z < land->width; ++z) at(x, y, z) = (x + y + z) % 2 == 0 ? 5 : 0;
    // A solid block with a sealed cell, and a cell under a see-through lid.
    for (int x = 12; x < 18; ++x)
        for (int y = 3; y < 8; ++y)
            for (int z = 12; z < 18; ++z) at(x, y, z) = 4;
    at(14, 5, 14) = 0;
    at(15, 6, 15) = 0;
    at(15, 7, 15) = 3;
    land->CreateVisualMesh();
    uint32_t sealed = 0;
    for (const SubMesh& sm : land->visualMesh->subMeshes) sealed += sm.sealedCount;
    ASSERT_GT(sealed, 0u);

    struct Place {
        const char* name;
        Vec3 position, euler;
        bool leavesOut;  // whether this camera is clear of the sealed cells
    };
    const Place places[] = {
        {"above", {0, 17, -16}, {40, 0, 0}, true},
        {"beside the low sides", {-14, 1.5f, 0.3f}, {0, 90, 0}, true},
        {"under the land", {0.2f, -3, 0.3f}, {-80, 10, 0}, true},
        {"inside a sealed cell", {-0.5f, 4.5f, 0.5f}, {10, 30, 0}, false},
        // Within a unit of bricks no sight line reaches, the near plane could cut into them.
        {"just over the top", {-5.5f, 8.3f, -5.5f}, {60, 20, 0}, false},
    };
    for (const Place& p : places) {
        camera->transform()->localPosition = p.position;
        camera->transform()->localRotation = QuatFromEuler(p.euler);
        const Vec3 eye = Vec3(glm::inverse(landObject->transform().localToWorldMatrix()) * Vec4(p.position, 1));
        EXPECT_EQ(land->visualMesh->clearOfSealed(eye), p.leavesOut) << p.name;
        const PixelImage culled = Frame();
        auto keep = land->visualMesh->clearOfSealed;
        land->visualMesh->clearOfSealed = nullptr;
        const PixelImage whole = Frame();
        land->visualMesh->clearOfSealed = keep;
        EXPECT_LE(Off(culled, whole), static_cast<int>(culled.pixels.size() / 1000))
            << p.name << ": channels off by more than 2";
    }

    // The near plane counts in the land's own units: a land shrunk to a model on a table, seen
    // from a few of its bricks away, is drawn whole.
    const auto triangles = [&] {
        Frame();
        return render::Renderer::lastFrame().triangles;
    };
    camera->transform()->localPosition = places[0].position;
    camera->transform()->localRotation = QuatFromEuler(places[0].euler);
    const auto leftOut = triangles();
    landObject->transform().localScale = Vec3(0.05f);
    camera->transform()->localPosition = Vec3(0, 0.85f, -0.8f);
    const auto shrunk = triangles();
    EXPECT_GT(shrunk, leftOut) << "the sealed faces are drawn when the near plane could cut into them";
}

}  // namespace
