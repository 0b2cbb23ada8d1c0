#pragma once
// Helpers for the GL tests: one hidden GL context for the whole test program, and small scenes
// (a camera, flat quads, plain-colour textures) whose read-back pixels are easy to predict.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "render/HeadlessGl.h"
#include "render/Renderer.h"

#include <cmath>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/World.h"
#include "engine/RenderHost.h"
#include "engine/Screen.h"

namespace zendra::test {

constexpr int kShotW = 320;
constexpr int kShotH = 240;

class RenderTest : public ZendraTest {
protected:
    static void SetUpTestSuite() { StartGl(kShotW, kShotH); }
    // One hidden GL window of this size for the suite (the offscreen driver cannot resize).
    static void StartGl(int width, int height);
    static void TearDownTestSuite();
    void SetUp() override;

    // Camera at `position` looking along +z turned by Euler `euler` (degrees), solid background.
    engine::Camera* MakeCamera(const engine::Vec3& position, const engine::Vec3& euler = engine::Vec3(0),
                               const engine::Vec4& background = engine::Vec4(0, 0, 1, 1));
    // Object with a MeshRenderer showing `mesh` with a material of `shader` and `colour`.
    engine::GameObject* MakeMeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                       const std::string& shader, const engine::Vec4& colour,
                                       const engine::Vec3& position = engine::Vec3(0));
    // Draws a frame and reads the screen back as RGBA.
    engine::PixelImage Frame();
    // Pixel (x, y) of a bottom-up RGBA or RGB image.
    static engine::Vec4 At(const engine::PixelImage& img, int x, int y);
    // Saves a read-back image as PNG (for looking at by eye); returns the path.
    static std::string SavePng(const engine::PixelImage& img, const std::string& name);

    static inline std::unique_ptr<render::HeadlessGl> gl;
};

// (Header only: every *_gl_test.cpp includes it and the test folders build only *_test.cpp files.)

// A 2 x 2 quad in the z = 0 plane facing -z (towards a camera behind it looking +z): clockwise
// seen from the front. uv v = 0 at the bottom. `reversed` winds it the other way.
std::shared_ptr<engine::Mesh> QuadMesh(float half = 1.0f, bool reversed = false);
// A w x h texture of one colour (0 to 255), point filtered.
std::shared_ptr<engine::Texture> SolidTexture(int w, int h, const engine::Vec4& colour);
// Near in every channel, 0-255 scale.
::testing::AssertionResult ColourNear(const engine::Vec4& got, const engine::Vec4& want, float tol = 6.0f);

// The definitions below use the engine's names unqualified.
using namespace engine;

inline void RenderTest::StartGl(int width, int height) {
    if (gl) return;
    std::string error;
    gl = render::HeadlessGl::Create(width, height, &error);
    ASSERT_TRUE(gl) << error;
    ASSERT_TRUE(render::Renderer::Init(gl->window(), gl->context(), &error)) << error;
}

inline void RenderTest::TearDownTestSuite() {
    render::Renderer::Shutdown();
    gl.reset();
}

inline void RenderTest::SetUp() {
    ZendraTest::SetUp();
    ASSERT_TRUE(gl);
    Screen::dpiScale = 1.0f;
    RenderSettings::skybox.reset();
    RenderSettings::ambientLight = Vec4(0.45f, 0.45f, 0.5f, 1.0f);
}

inline Camera* RenderTest::MakeCamera(const Vec3& position, const Vec3& euler, const Vec4& background) {
    GameObject* go = GameObject::Create("Camera");
    go->transform().localPosition = position;
    go->transform().localRotation = QuatFromEuler(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = background;
    return cam;
}

inline GameObject* RenderTest::MakeMeshObject(const std::string& name, std::shared_ptr<Mesh> mesh, const std::string& shader,
                                       const Vec4& colour, const Vec3& position) {
    GameObject* go = GameObject::Create(name);
    go->transform().localPosition = position;
    go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    auto mat = std::make_shared<Material>();
    mat->shader = shader;
    mat->color = colour;
    go->AddComponent<MeshRenderer>()->SetMaterial(mat);
    return go;
}

inline PixelImage RenderTest::Frame() {
    render::Renderer::RenderFrame();
    PixelImage img;
    EXPECT_TRUE(RenderHost::current->ReadPixels(nullptr, 0, 0, Screen::width, Screen::height, 4, img));
    return img;
}

inline Vec4 RenderTest::At(const PixelImage& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return Vec4(-1);
    size_t i = (static_cast<size_t>(y) * img.width + x) * img.channels;
    Vec4 c(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2], img.channels == 4 ? img.pixels[i + 3] : 255);
    return c;
}

inline std::string RenderTest::SavePng(const PixelImage& img, const std::string& name) {
    std::string dir = std::string(ZENDRA_TEST_BINARY_DIR) + "/test-shots";
    std::filesystem::create_directories(dir);
    std::string path = dir + "/" + name + ".png";
    auto png = ImageCodec::EncodePng(img.pixels.data(), img.width, img.height, img.channels, !img.topDown);
    Files::WriteAll(path, png);
    return path;
}

inline std::shared_ptr<Mesh> QuadMesh(float half, bool reversed) {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    m->vertices = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Seen from -z (x right, y up): bottom-left, top-left, top-right is clockwise.
    m->triangles = reversed ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

inline std::shared_ptr<Texture> SolidTexture(int w, int h, const Vec4& c) {
    auto t = std::make_shared<Texture>(w, h);
    t->filterMode = FilterMode::Point;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c / 255.0f);
    return t;
}

inline ::testing::AssertionResult ColourNear(const Vec4& got, const Vec4& want, float tol) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > tol)
            return ::testing::AssertionFailure() << "colour (" << got.r << ", " << got.g << ", " << got.b << ", "
                                                 << got.a << ") vs (" << want.r << ", " << want.g << ", " << want.b
                                                 << ", " << want.a << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace zendra::test
