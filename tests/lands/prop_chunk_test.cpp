// Pixel props: opacity map, voxel faces, UVs per pixel, rotation and scaling.

#include "lands/PropChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/Texture.h"
#include "lands/MapCtrlr.h"
#include "lands_fixture.h"

namespace {

using engine::Vec3;
using zendra::ByteMap2D;
using zendra::MapCtrlr;
using zendra::PropChunk;

// Follows a pixel prop from picture to mesh: MapCtrlr turns the picture into a square map of zeros
// and ones, PropChunk builds cube faces from the map, and the mesh is then scaled or turned in
// place. Most tests feed one stage by hand, and the last runs the whole path through
// ReadAndCreatePrChunk. The static uvStep is shared state that CreateVisualMesh reads, so tests
// that build a mesh directly set it first.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A picture with the listed pixels (x from the left, y from the bottom) at the given alpha.
engine::Texture Picture(int w, int h, std::initializer_list<std::pair<int, int>> pixels, float alpha = 1.0f) {
    engine::Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, {0, 0, 0, 0});
    // Texture rows count from the top but the listed pixels count from the bottom, hence the flip:
    // in a 4 x 4 picture, (1, 0) is written to row 3.
    for (auto [x, y] : pixels) t.SetPixel(x, h - 1 - y, {1, 0, 0, alpha});
    return t;
}

ByteMap2D Full(int n) {
    ByteMap2D m(n);
    for (auto& c : m.cells) c = 1;
    return m;
}

// Faces share no vertices, so four vertices make one face.
size_t Faces(const ByteMap2D& m) { return PropChunk::CreateVisualMesh(m)->vertices.size() / 4; }

TEST(PropChunk, OpacityMapIsColumnByRowFromTheBottomWithAlphaAboveOneTenth) {
    engine::Texture t = Picture(4, 4, {{1, 0}, {3, 2}});
    const ByteMap2D m = MapCtrlr::DoByteMapFromTexture(t);
    ASSERT_EQ(m.n, 4);
    EXPECT_EQ(m.At(1, 0), 1);
    EXPECT_EQ(m.At(3, 2), 1);
    EXPECT_EQ(m.At(0, 1), 0);
    int opaque = 0;
    // Cells are 0 or 1, so their sum is the number of opaque pixels.
    for (auto c : m.cells) opaque += c;
    EXPECT_EQ(opaque, 2);

    const struct {
        uint8_t alpha;
        int expected;
    } cases[] = {{25, 0}, {26, 1}, {0, 0}, {255, 1}};  // 25/255 < 0.1 < 26/255
    for (const auto& c : cases) {
        engine::Texture one(1, 1);
        // Byte 3 is the alpha of the single RGBA pixel. Writing it directly tests the exact byte
        // on each side of the threshold.
        one.mutablePixels()[3] = c.alpha;
        EXPECT_EQ(MapCtrlr::DoByteMapFromTexture(one).At(0, 0), c.expected) << int(c.alpha);
    }
}

// The map is square with the picture's width as its side, so a 4 x 2 picture leaves rows 2 and 3
// without pixels.
TEST(PropChunk, PictureShorterThanWideReadsMissingRowsAsTransparent) {
    engine::Texture t = Picture(4, 2, {{0, 0}, {0, 1}});
    const ByteMap2D m = MapCtrlr::DoByteMapFromTexture(t);
    ASSERT_EQ(m.n, 4);
    EXPECT_EQ(m.At(0, 0), 1);
    EXPECT_EQ(m.At(0, 1), 1);
    EXPECT_EQ(m.At(0, 2), 0);
    EXPECT_EQ(m.At(0, 3), 0);
}

// Each opaque pixel has a top and a bottom face, plus one side face wherever its neighbour is
// empty or off the map. A full 16 x 16 map gives 512 + 4 * 16 = 576; two touching pixels give 2 *
// 6 - 2 = 10.
TEST(PropChunk, FaceCountsFollowTheOutlineRule) {
    PropChunk::uvStep = 1.0f / 16.0f;
    EXPECT_EQ(Faces(ByteMap2D(16)), 0u);  // fully transparent: empty mesh
    EXPECT_EQ(Faces(Full(16)), 576u);     // 256 x 2 faces plus 64 outline faces
    EXPECT_EQ(PropChunk::CreateVisualMesh(Full(16))->vertices.size(), 2304u);
    ByteMap2D two(16);
    two.Set(3, 5, 1);
    two.Set(4, 5, 1);  // side by side in x: no face between them
    EXPECT_EQ(Faces(two), 10u);
}

// Column 4 starts at x = 0 and column 0 at -0.16, so a pixel's near corner is (column - 4) * 0.04.
// The thickness is centred on y = 0.
TEST(PropChunk, SinglePixelIsOneCubeOfSixFacesPointZeroFourOnASide) {
    ByteMap2D m(16);
    m.Set(4, 4, 1);
    PropChunk::uvStep = 1.0f / 16.0f;
    auto mesh = PropChunk::CreateVisualMesh(m);
    ASSERT_EQ(mesh->vertices.size(), 24u);
    ExpectNear(mesh->bounds.min, {0, -0.02f, 0}, 1e-6f);
    ExpectNear(mesh->bounds.max, {0.04f, 0.02f, 0.04f}, 1e-6f);
}

TEST(PropChunk, EveryFaceOfACubeShowsItsOwnPixelUnderRepeatWrapping) {
    ByteMap2D m(16);
    m.Set(5, 9, 1);
    PropChunk::uvStep = 1.0f / 16.0f;
    auto mesh = PropChunk::CreateVisualMesh(m);
    ASSERT_EQ(mesh->uv.size(), 24u);
    for (size_t f = 0; f < 6; ++f) {
        const engine::Vec2 uv = mesh->uv[f * 4];
        const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
        EXPECT_NEAR(u, 5.0f / 16.0f, 1e-5f);  // column x
        EXPECT_NEAR(v, 9.0f / 16.0f, 1e-5f);  // row z
        // Vertices 0 and 2 are opposite corners of a face, so their u values differ by one whole
        // pixel.
        EXPECT_NEAR(mesh->uv[f * 4 + 2].x - uv.x, 1.0f / 16.0f, 1e-6f);
    }
}

TEST(PropChunk, HolderRotationTakesTheAxesToTheirImages) {
    const engine::Quat q = PropChunk::HolderRotation();
    const float h = std::sqrt(0.5f);
    ExpectNear(q * Vec3(1, 0, 0), {0, h, -h});
    ExpectNear(q * Vec3(0, 1, 0), {-1, 0, 0});
    ExpectNear(q * Vec3(0, 0, 1), {0, h, h});
    // Within 0.02 degrees of Euler (-45, 0, 90) in the engine's convention.
    EXPECT_LT(engine::AngleBetween(q, engine::QuatFromEuler({-45, 0, 90})), 0.02f);
}

// (1, 0, 0) is scaled to 1.5 and then turned onto +y; (0, 3, 0) turns to (-3, 0, 0). The largest
// corner is therefore (0, 1.5, 0), which holds only if the bounds are worked out again after the
// turn.
TEST(PropChunk, RotateAndScaleWorkInPlaceOnEveryVertex) {
    engine::Mesh m;
    m.vertices = {{1, 0, 0}, {0, 2, 0}};
    PropChunk::ScaleMesh(m, 1.5f);
    ExpectNear(m.vertices[0], {1.5f, 0, 0});
    ExpectNear(m.vertices[1], {0, 3, 0});
    PropChunk::RotateMesh(m, engine::AngleAxis(90, {0, 0, 1}));
    ExpectNear(m.vertices[0], {0, 1.5f, 0});
    ExpectNear(m.bounds.max, {0, 1.5f, 0});
}

class PropHolderTest : public lands_test::LandsFixture {};

// The x extent tells whether the turn was applied the right way: the 0.04 thickness lies along x,
// while the 45 degree tilt spreads the cube to about 0.057 along y and z.
TEST_F(PropHolderTest, ReadAndCreateShowsTheTurnedMeshAndThePicture) {
    auto* go = engine::GameObject::Create("holder");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(std::make_shared<engine::Material>());
    auto pic = std::make_shared<engine::Texture>(Picture(16, 16, {{0, 0}}));
    PropChunk::ReadAndCreatePrChunk(filter, pic);
    ASSERT_NE(filter->mesh, nullptr);
    EXPECT_EQ(filter->mesh->vertices.size(), 24u);
    EXPECT_FLOAT_EQ(PropChunk::uvStep, 1.0f / 16.0f);
    EXPECT_EQ(renderer->material()->mainTexture, pic);
    // Cube (0,0) spans x, z in [-0.16, -0.12] before the turn; after it the thin y lies along -x.
    EXPECT_NEAR(filter->mesh->bounds.max.x - filter->mesh->bounds.min.x, 0.04f, 1e-4f);
}

}  // namespace
