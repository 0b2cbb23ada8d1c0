// The scene drawn from a camera: winding and culling, material kinds, textures and their
// orientation, light, sky, render targets and read-back, skinning and blend shapes, GPU caches.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/Light.h"
#include "engine/RenderHost.h"
#include "engine/Screen.h"
#include "render/GpuCache.h"
#include "render/Renderer.h"

using namespace engine;
using namespace zendra::test;

namespace {
// Pixels read back run from 0 to 255, while material colours run from 0 to 1, so a material of
// Vec4(1, 0, 0, 1) is compared with kRed. Blue is the background MakeCamera gives when no colour
// is passed, so a blue pixel in these tests means that nothing was drawn there.
const Vec4 kBlue(0, 0, 255, 255);
const Vec4 kRed(255, 0, 0, 255);

// Adds nothing to RenderTest but a suite name. Each test builds its own scene, draws it with
// Frame() and samples single pixels, with pixel y counted from the bottom of the screen.
class SceneGlTest : public RenderTest {};

TEST_F(SceneGlTest, UnlitQuadShowsItsColourAtTheCentreAndBackgroundElsewhere) {
    MakeCamera(Vec3(0, 0, -5));
    MakeMeshObject("quad", QuadMesh(), "unlit", Vec4(1, 0, 0, 1));
    PixelImage img = Frame();
    ASSERT_EQ(img.width, kShotW);
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2), kRed));
    // Two opposite corners, a couple of pixels in from the edge, show that the quad leaves the
    // background alone on both sides.
    EXPECT_TRUE(ColourNear(At(img, 2, 2), kBlue));
    EXPECT_TRUE(ColourNear(At(img, kShotW - 3, kShotH - 3), kBlue));
    SavePng(img, "unlit_quad");
}

TEST_F(SceneGlTest, ShadersFirstDrawnAfterTheCompilerIsReleasedDrawRight) {
    MakeCamera(Vec3(0, 0, -5));
    GameObject* quad = MakeMeshObject("quad", QuadMesh(), "unlit", Vec4(1, 0, 0, 1));
    // A frame has to be drawn before the release, so that the compiler has already been used once
    // and the later draw really is a second start.
    ASSERT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), kRed));
    render::Renderer::ReleaseShaderCompiler();
    // Another material kind and a lit one: shaders the rasteriser compiles now, with the
    // compiler's code read in again.
    GameObject::Destroy(quad);
    MakeMeshObject("two-sided", QuadMesh(), "twoSided", Vec4(0, 1, 0, 1));
    const PixelImage img = Frame();
    // Only bounds are checked, because a lit material's exact shade depends on the lighting. Low
    // red also shows that the destroyed red quad is gone.
    EXPECT_GT(At(img, kShotW / 2, kShotH / 2).y, 60.0f);
    EXPECT_LT(At(img, kShotW / 2, kShotH / 2).x, 30.0f);
    EXPECT_TRUE(ColourNear(At(img, 2, 2), kBlue));
}

TEST_F(SceneGlTest, EachSubMeshDrawsWithItsOwnMaterialSlot) {
    MakeCamera(Vec3(0, 0, -5));
    // Two quads in one mesh: the left one is sub-mesh 0, the right one sub-mesh 1.
    auto mesh = std::make_shared<Mesh>();
    // The edge at x = 0 is stored twice, as vertices 2 and 3 and again as 4 and 5, so the two
    // quads share no vertex.
    mesh->vertices = {{-2, -1, 0}, {-2, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0, -1, 0}, {0, 1, 0}, {2, 1, 0}, {2, -1, 0}};
    mesh->uv.assign(8, Vec2(0));
    mesh->triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    // Each pair is a start and a count in the index list: indices 0 to 5 make the left quad, 6 to
    // 11 the right one.
    mesh->subMeshes = {{0, 6}, {6, 6}};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    GameObject* go = MakeMeshObject("two", mesh, "unlit", Vec4(1, 0, 0, 1));
    auto green = std::make_shared<Material>();
    green->shader = "unlit";
    green->color = Vec4(0, 1, 0, 1);
    // Slots pair with sub-meshes by position: the red material from MakeMeshObject is slot 0, so
    // the pushed one becomes slot 1.
    go->GetComponent<MeshRenderer>()->materials.push_back(green);
    PixelImage img = Frame();
    // The camera looks along +z, so world -x is on the screen's left.
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2 - kShotW / 8, kShotH / 2), kRed));
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2 + kShotW / 8, kShotH / 2), Vec4(0, 255, 0, 255)));
}

TEST_F(SceneGlTest, BackFacesAreCulledUnlessTwoSided) {
    struct Case {
        const char* name;
        bool reversed;
        const char* shader;
        bool twoSidedFlag;
        bool visible;
    };
    // A face can be made two-sided by the material kind or by the flag on the material, so each
    // way has its own row. The transparent row shows that blending alone does not turn culling
    // off.
    const Case cases[] = {
        {"front face opaque", false, "opaque", false, true},
        {"back face opaque", true, "opaque", false, false},
        {"back face twoSided kind", true, "twoSided", false, true},
        {"back face with twoSided flag", true, "unlit", true, true},
        {"back face transparent", true, "transparent", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the camera and quad of the case before. Otherwise a visible quad left over from
        // one row could colour the centre in the next.
        World::Reset();
        MakeCamera(Vec3(0, 0, -5));
        GameObject* q = MakeMeshObject("quad", QuadMesh(1, c.reversed), c.shader, Vec4(1, 0, 0, 1));
        q->GetComponent<MeshRenderer>()->material()->twoSided = c.twoSidedFlag;
        PixelImage img = Frame();
        Vec4 centre = At(img, kShotW / 2, kShotH / 2);
        // The kinds differ in how they are lit, so a visible face need only show some red, which
        // the blue background has none of. A culled face must leave exactly the background.
        if (c.visible)
            EXPECT_GT(centre.r, 40.0f);
        else
            EXPECT_TRUE(ColourNear(centre, kBlue));
    }
}

TEST_F(SceneGlTest, TextureBottomRowIsAtUvZeroAndOffsetRepeats) {
    MakeCamera(Vec3(0, 0, -2.0f));
    // Top row red, bottom row green, as the engine stores rows (from the top).
    auto tex = std::make_shared<Texture>(1, 2);
    // Point filtering keeps the two rows as flat bands. Smoothing between them would mix red and
    // green at the sampled heights.
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Vec4(1, 0, 0, 1));
    tex->SetPixel(0, 1, Vec4(0, 1, 0, 1));
    // A white material colour leaves the texture's own colours unchanged.
    GameObject* q = MakeMeshObject("quad", QuadMesh(2.0f), "unlit", Vec4(1));
    auto mat = q->GetComponent<MeshRenderer>()->material();
    mat->mainTexture = tex;
    PixelImage img = Frame();
    // Three quarters of the height is the upper half of the screen, as y counts from the bottom,
    // while SetPixel's row 0 is the top row of the texture.
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH * 3 / 4), Vec4(255, 0, 0, 255))) << "top shows the top row";
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 4), Vec4(0, 255, 0, 255)));
    // Half a texture up: repeat wrapping brings the other row into each half.
    mat->mainTextureOffset = Vec2(0, 0.5f);
    img = Frame();
    // Worked through: a point at v 0.25 now reads 0.75, the red top row, and one at v 0.75 reads
    // 1.25, which wraps to 0.25, the green bottom row.
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH * 3 / 4), Vec4(0, 255, 0, 255)));
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 4), Vec4(255, 0, 0, 255)));
}

TEST_F(SceneGlTest, DirectionalLightBrightensFacesTurnedToIt) {
    MakeCamera(Vec3(0, 0, -5));
    // White under white light, so the red channel alone gives the light level.
    MakeMeshObject("quad", QuadMesh(), "opaque", Vec4(1));
    RenderSettings::ambientLight = Vec4(0.2f, 0.2f, 0.2f, 1);
    GameObject* lightObj = GameObject::Create("light");
    auto* light = lightObj->AddComponent<Light>();
    light->color = Vec4(1);
    // Shining along +z: onto the quad's front (which faces -z).
    lightObj->transform().localRotation = QuatFromEuler(Vec3(0, 0, 0));
    float lit = At(Frame(), kShotW / 2, kShotH / 2).r;
    // Half a turn about y makes the light shine along -z, onto the quad's back, so the face the
    // camera sees gets nothing from it.
    lightObj->transform().localRotation = QuatFromEuler(Vec3(0, 180, 0));
    float behind = At(Frame(), kShotW / 2, kShotH / 2).r;
    EXPECT_NEAR(lit, 255.0f, 4.0f);
    // An ambient level of 0.2 gives 0.2 * 255 = 51.
    EXPECT_NEAR(behind, 0.2f * 255.0f, 4.0f) << "only ambient from behind";
}

TEST_F(SceneGlTest, TransparentQuadsBlendBackToFrontOverOpaque) {
    MakeCamera(Vec3(0, 0, -5));
    // An opaque black wall behind both quads gives the blend a known base. Over the blue
    // background the expected sum would need a blue part.
    MakeMeshObject("wall", QuadMesh(3), "unlit", Vec4(0, 0, 0, 1), Vec3(0, 0, 2));
    // Created near first: the sort, not creation order, must put the far one first.
    MakeMeshObject("near", QuadMesh(), "ghost", Vec4(1, 0, 0, 0.5f), Vec3(0, 0, -1));
    MakeMeshObject("far", QuadMesh(), "ghost", Vec4(0, 1, 0, 0.5f), Vec3(0, 0, 0));
    // The order can be read from the result: drawn the wrong way round, green would lie on top and
    // give about (64, 128, 0), far outside the tolerance of 8.
    Vec4 c = At(Frame(), kShotW / 2, kShotH / 2);
    // far green over black = 0.5 green; near red over that = 0.5 red + 0.25 green.
    EXPECT_TRUE(ColourNear(c, Vec4(128, 64, 0, 255), 8.0f));
}

TEST_F(SceneGlTest, SkyFacesSurroundTheCamera) {
    auto sky = std::make_shared<Material>();
    sky->shader = "skybox";
    // Six different colours, so that any two swapped faces show up as a wrong colour.
    const Vec4 colours[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                             {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    for (int f = 0; f < 6; ++f) sky->faces[static_cast<size_t>(f)] = SolidTexture(4, 4, colours[f]);
    RenderSettings::skybox = sky;
    // The camera stands away from the origin on purpose: the sky must surround it wherever it is,
    // so only its rotation may change what is seen.
    Camera* cam = MakeCamera(Vec3(3, 1, 2), Vec3(0), Vec4(0, 0, 0, 1));
    cam->clearFlags = ClearFlags::Skybox;
    struct Case {
        const char* name;
        Vec3 euler;
        int face;
    };
    // The last number is the index into both faces and colours. A pitch of -90 looks up and +90
    // looks down.
    const Case cases[] = {{"front", {0, 0, 0}, 0},  {"back", {0, 180, 0}, 1}, {"left", {0, -90, 0}, 2},
                          {"right", {0, 90, 0}, 3}, {"up", {-90, 0, 0}, 4},   {"down", {90, 0, 0}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->transform()->localRotation = QuatFromEuler(c.euler);
        EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), colours[c.face]));
    }
    // Looking ahead, the top of the screen still shows the sky (not the clear colour).
    cam->transform()->localRotation = Identity();
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH - 2), colours[0]));
    // Without a sky material the clear colour shows.
    RenderSettings::skybox.reset();
    // The camera still asks for a skybox here, so this covers the fallback to its background
    // colour, which is opaque black.
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), Vec4(0, 0, 0, 255)));
}

TEST_F(SceneGlTest, TransparentTargetKeepsAlphaZeroWhereNothingIsDrawn) {
    // The background has alpha 0, so any pixel that the quad does not cover must come back fully
    // transparent.
    Camera* cam = MakeCamera(Vec3(0, 0, -5), Vec3(0), Vec4(0, 0, 0, 0));
    cam->targetTexture = std::make_shared<RenderTexture>(64, 48, true);
    MakeMeshObject("quad", QuadMesh(), "unlit", Vec4(0, 1, 0, 1));
    RenderHost::current->RenderCamera(*cam);
    PixelImage rgba, rgb;
    ASSERT_TRUE(RenderHost::current->ReadPixels(cam->targetTexture.get(), 0, 0, 64, 48, 4, rgba));
    EXPECT_EQ(rgba.pixels.size(), 64u * 48u * 4u);
    EXPECT_TRUE(ColourNear(At(rgba, 1, 1), Vec4(0, 0, 0, 0)));
    EXPECT_TRUE(ColourNear(At(rgba, 32, 24), Vec4(0, 255, 0, 255)));
    // A part of the target, read without alpha. The rectangle starts at (30, 20), so its pixel (2,
    // 4) is the target's (32, 24), the centre that was green above.
    ASSERT_TRUE(RenderHost::current->ReadPixels(cam->targetTexture.get(), 30, 20, 4, 8, 3, rgb));
    // Three bytes a pixel with no padding between rows: 4 * 8 * 3 = 96.
    EXPECT_EQ(rgb.pixels.size(), 4u * 8u * 3u);
    EXPECT_TRUE(ColourNear(At(rgb, 2, 4), Vec4(0, 255, 0, 255)));
}

TEST_F(SceneGlTest, ReadPixelsRefusesWhatCannotBeRead) {
    Camera* cam = MakeCamera(Vec3(0, 0, -5));
    PixelImage img;
    auto never = std::make_shared<RenderTexture>(8, 8, true);
    EXPECT_FALSE(RenderHost::current->ReadPixels(never.get(), 0, 0, 8, 8, 4, img)) << "never drawn into";
    // Drawn into once, so the refusals that follow come from the arguments and not from an empty
    // target.
    cam->targetTexture = std::make_shared<RenderTexture>(16, 16, true);
    RenderHost::current->RenderCamera(*cam);
    // The rectangle would end at 8 + 16 = 24 in a target 16 pixels wide and high. It is refused,
    // not clipped.
    EXPECT_FALSE(RenderHost::current->ReadPixels(cam->targetTexture.get(), 8, 8, 16, 16, 4, img)) << "outside";
    EXPECT_FALSE(RenderHost::current->ReadPixels(cam->targetTexture.get(), 0, 0, 16, 16, 2, img)) << "channels";
    EXPECT_FALSE(RenderHost::current->ReadPixels(nullptr, -1, 0, 4, 4, 4, img));
    // The same target with a fitting rectangle and 4 channels can be read, which confirms that the
    // target was not the reason for the refusals.
    EXPECT_TRUE(RenderHost::current->ReadPixels(cam->targetTexture.get(), 0, 0, 16, 16, 4, img));
}

TEST_F(SceneGlTest, CulledLayersAndInactiveObjectsAreNotDrawn) {
    Camera* cam = MakeCamera(Vec3(0, 0, -5));
    GameObject* q = MakeMeshObject("quad", QuadMesh(), "unlit", Vec4(1, 0, 0, 1));
    q->layer = 12;
    // The mask has one bit per layer. This one lets through every layer but 12, and the next one
    // layer 12 alone.
    cam->cullingMask = ~(1u << 12);
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), kBlue));
    cam->cullingMask = 1u << 12;
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), kRed));
    GameObject* parent = GameObject::Create("parent");
    q->transform().SetParent(&parent->transform());
    // The quad's own active flag is not touched and the mask still admits its layer, so it
    // disappears only because its parent is inactive.
    parent->SetActive(false);
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), kBlue));
}

// One quad weighted fully to bone 0, another half-way between bones 0 and 1.
std::shared_ptr<Mesh> SkinnedQuad() {
    // All four vertices follow bone 0 with full weight, so the quad moves rigidly with that bone.
    auto m = QuadMesh(0.5f);
    m->boneWeights.resize(4);
    for (auto& w : m->boneWeights) {
        w.index[0] = 0;
        w.weight[0] = 1;
    }
    return m;
}

TEST_F(SceneGlTest, SkinnedMeshFollowsItsBoneAndBindPose) {
    MakeCamera(Vec3(0, 0, -5));
    GameObject* body = GameObject::Create("body");
    GameObject* bone = GameObject::Create("bone", body);
    auto* smr = body->AddComponent<SkinnedMeshRenderer>();
    smr->sharedMesh = SkinnedQuad();
    // Bone indices in the mesh's weights refer to positions in this list, so index 0 is the bone
    // object.
    smr->bones = {&bone->transform()};
    auto mat = std::make_shared<Material>();
    mat->shader = "unlit";
    mat->color = Vec4(1, 0, 0, 1);
    smr->SetMaterial(mat);
    // Without bind poses the bone matrix is the bone's own placement.
    PixelImage img = Frame();
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2), kRed));
    bone->transform().localPosition = Vec3(1.5f, 0, 0);
    img = Frame();
    EXPECT_TRUE(ColourNear(At(img, kShotW / 2, kShotH / 2), kBlue)) << "moved away from the centre";
    // The point is projected to find the pixel to sample, so the check does not depend on the
    // field of view or the picture size.
    Vec3 screen = Camera::main()->WorldToScreenPoint(Vec3(1.5f, 0, 0));
    EXPECT_TRUE(ColourNear(At(img, static_cast<int>(screen.x), static_cast<int>(screen.y)), kRed));
    SavePng(img, "skinned_moved");
    // A bind pose of the bone at (1.5, 0, 0) cancels the move.
    smr->sharedMesh->bindPoses = {glm::inverse(TRS(Vec3(1.5f, 0, 0), Identity(), Vec3(1)))};
    // The bind poses were edited in place on a mesh that has already been drawn. Marking it
    // changed tells the renderer that its copy is out of date.
    smr->sharedMesh->MarkChanged();
    // The bone still stands at x = 1.5, but the inverse bind pose first moves the vertices by
    // -1.5, so they end up at the centre again.
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), kRed));
}

TEST_F(SceneGlTest, BlendShapeZeroMovesVerticesByItsWeight) {
    MakeCamera(Vec3(0, 0, -5));
    GameObject* body = GameObject::Create("body");
    auto* smr = body->AddComponent<SkinnedMeshRenderer>();
    auto mesh = QuadMesh(0.5f);
    // One offset per vertex, all the same, so the shape slides the whole quad two units along x.
    // The renderer has no bones in this test.
    mesh->blendShapes.push_back({"shift", std::vector<Vec3>(4, Vec3(2, 0, 0)), {}});
    smr->sharedMesh = mesh;
    auto mat = std::make_shared<Material>();
    mat->shader = "unlit";
    mat->color = Vec4(1, 0, 0, 1);
    smr->SetMaterial(mat);
    Camera* cam = Camera::main();
    // Draws a new frame on every call, so a weight set just before it is already in the pixel
    // returned.
    auto colourAt = [&](const Vec3& world) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return At(Frame(), static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_TRUE(ColourNear(colourAt(Vec3(0, 0, 0)), kRed));
    smr->SetBlendShapeWeight(0, 100);
    EXPECT_TRUE(ColourNear(colourAt(Vec3(0, 0, 0)), kBlue));
    EXPECT_TRUE(ColourNear(colourAt(Vec3(2, 0, 0)), kRed));
    // Weights run from 0 to 100 and scale the offsets: 50 gives half of 2, so the quad is centred
    // on x = 1. The blue pixel at x = -0.4 shows that it moved and did not stretch.
    smr->SetBlendShapeWeight(0, 50);
    EXPECT_TRUE(ColourNear(colourAt(Vec3(1, 0, 0)), kRed));
    EXPECT_TRUE(ColourNear(colourAt(Vec3(-0.4f, 0, 0)), kBlue));
}

TEST_F(SceneGlTest, ChangedMeshesAreUploadedAgainAndDeadOnesFreed) {
    MakeCamera(Vec3(0, 0, -5));
    GameObject* q = MakeMeshObject("quad", QuadMesh(0.5f), "unlit", Vec4(1, 0, 0, 1));
    // This shared pointer keeps the mesh alive besides the MeshFilter, so it has to be reset below
    // before the mesh can die.
    auto mesh = q->GetComponent<MeshFilter>()->mesh;
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), kRed));
    for (auto& v : mesh->vertices) v.x += 2.0f;
    // The vertices were changed inside the same Mesh object, so the change has to be announced for
    // the next frame to upload them again.
    mesh->MarkChanged();
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), kBlue));
    size_t before = render::Renderer::cache()->meshCount();
    GameObject::Destroy(q);
    mesh.reset();
    // The count is read only after one more frame, which gives the renderer the chance to drop the
    // entry of the dead mesh.
    Frame();
    EXPECT_EQ(render::Renderer::cache()->meshCount(), before - 1);
}

TEST_F(SceneGlTest, InconsistentMeshIsSkippedNotDrawnOutOfBounds) {
    MakeCamera(Vec3(0, 0, -5));
    auto bad = QuadMesh();
    // The quad's own two triangles stay valid and would paint the centre red. Blue there shows
    // that one bad index makes the renderer skip the whole mesh, not just the bad triangle.
    bad->triangles.push_back(0);
    bad->triangles.push_back(1);
    bad->triangles.push_back(99);  // no vertex 99
    MakeMeshObject("bad", bad, "unlit", Vec4(1, 0, 0, 1));
    EXPECT_TRUE(ColourNear(At(Frame(), kShotW / 2, kShotH / 2), kBlue));
}

}  // namespace
