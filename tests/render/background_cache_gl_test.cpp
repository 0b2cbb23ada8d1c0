// A still camera's land and sky are drawn once and copied into the following frames. Every frame
// must still be the picture a full draw gives: while the characters move, and after anything the
// kept background depends on has changed.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestScene.h"
#include "StandInScene.h"
#include "engine/Light.h"
#include "engine/Resources.h"

using namespace engine;
using namespace zendra::test;

namespace {

class BackgroundCacheGlTest : public RenderTest {
protected:
    void TearDown() override {
        render::Renderer::KeepBackgrounds(true);
        RenderTest::TearDown();
    }
    // The frame as drawn in full, without anything kept.
    PixelImage FullFrame() {
        render::Renderer::KeepBackgrounds(false);
        PixelImage img = Frame();
        render::Renderer::KeepBackgrounds(true);
        return img;
    }
    // Channels off by more than 2 (edges may round differently where depth ties).
    static int Off(const PixelImage& a, const PixelImage& b) {
        EXPECT_EQ(a.pixels.size(), b.pixels.size());
        int off = 0;
        for (size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i)
            off += std::abs(a.pixels[i] - b.pixels[i]) > 2;
        return off;
    }
    static constexpr int kTolerance = kShotW * kShotH * 4 / 1000;
};

TEST_F(BackgroundCacheGlTest, MovingCharactersOverAKeptLandLookAsAFullDraw) {
    Resources::SetRoot(ZENDRA_TEST_RESOURCES);
    zendra::standin::Scene s = zendra::standin::MakeScene(kShotW, kShotH);
    for (int i = 0; i < 5; ++i) {
        zendra::standin::Animate(s, 0.4f * i);
        const PixelImage kept = Frame();  // from the third frame on, over the kept background
        EXPECT_LE(Off(kept, FullFrame()), kTolerance) << "frame " << i;
    }
    // Into a render target as well (the movie's way), where only the pixels the moving things
    // covered in the frame before are restored: a character walking off leaves no trail.
    // A second camera in the same place draws every frame in full into a target of its own.
    auto target = std::make_shared<RenderTexture>(kShotW, kShotH, false);
    auto fullTarget = std::make_shared<RenderTexture>(kShotW, kShotH, false);
    s.camera->targetTexture = target;
    GameObject* twin = GameObject::Create("Twin Camera");
    twin->transform().localPosition = s.camera->transform()->localPosition;
    twin->transform().localRotation = s.camera->transform()->localRotation;
    Camera* full = twin->AddComponent<Camera>();
    full->clearFlags = s.camera->clearFlags;
    full->targetTexture = fullTarget;
    const auto drawn = [](Camera& cam, const std::shared_ptr<RenderTexture>& into) {
        RenderHost::current->RenderCamera(cam);
        PixelImage img;
        EXPECT_TRUE(RenderHost::current->ReadPixels(into.get(), 0, 0, kShotW, kShotH, 4, img));
        return img;
    };
    for (int i = 0; i < 6; ++i) {
        zendra::standin::Animate(s, 2.0f + 0.3f * i);
        s.characters[0].root->transform().localPosition += Vec3(1.2f, 0, 0);
        const PixelImage kept = drawn(*s.camera, target);
        render::Renderer::KeepBackgrounds(false);
        const PixelImage whole = drawn(*full, fullTarget);
        render::Renderer::KeepBackgrounds(true);
        EXPECT_LE(Off(kept, whole), kTolerance) << "target frame " << i;
    }
}

// Each change is made once the background is kept; the next frame must show it.
TEST_F(BackgroundCacheGlTest, AChangeTheBackgroundDependsOnIsShownAtOnce) {
    Resources::SetRoot(ZENDRA_TEST_RESOURCES);
    zendra::standin::Scene s = zendra::standin::MakeScene(kShotW, kShotH);
    Mesh& land = *s.land->GetComponent<MeshFilter>()->mesh;
    Material& landMat = *s.land->GetComponent<MeshRenderer>()->material();
    landMat.mainTexture = std::make_shared<Texture>(*landMat.mainTexture);  // the loaded one is shared
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"land mesh edited", [&] {
             for (size_t i = 1600; i < 1760; ++i) land.vertices[i].y += 0.7f;  // columns mid-screen
             land.MarkChanged();
         }},
        {"land texture repainted", [&] {
             for (auto& p : landMat.mainTexture->mutablePixels()) p = static_cast<uint8_t>(255 - p);
         }},
        {"land texture replaced", [&] { landMat.mainTexture = SolidTexture(4, 4, Vec4(200, 40, 40, 255)); }},
        {"land colour", [&] { landMat.color = Vec4(0.3f, 1.0f, 0.3f, 1.0f); }},
        {"land moved", [&] { s.land->transform().localPosition += Vec3(0.5f, 0.3f, 0); }},
        {"land hidden", [&] { s.land->SetActive(false); }},
        {"camera turned", [&] { s.camera->transform()->localRotation = QuatFromEuler(Vec3(28, 10, 0)); }},
        {"camera moved", [&] { s.camera->transform()->localPosition += Vec3(0.4f, 0, 0); }},
        {"light turned", [&] { Light::active->transform()->localRotation = QuatFromEuler(Vec3(80, -40, 0)); }},
        {"ambient", [&] { RenderSettings::ambientLight = Vec4(0.9f, 0.2f, 0.2f, 1); }},
        {"sky tinted", [&] { RenderSettings::skybox->color = Vec4(1.0f, 0.4f, 0.4f, 1); }},
        {"sky face replaced",
         [&] { RenderSettings::skybox->faces[0] = SolidTexture(4, 4, Vec4(250, 250, 20, 255)); }},
        {"sky off", [&] { s.camera->clearFlags = ClearFlags::SolidColor; }},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) Frame();  // kept from here on
        const PixelImage before = Frame();
        c.change();
        const PixelImage after = Frame();
        EXPECT_GT(Off(before, after), kTolerance) << c.what << ": the change shows nowhere";
        EXPECT_LE(Off(after, FullFrame()), kTolerance) << c.what;
        Frame();
        EXPECT_LE(Off(Frame(), FullFrame()), kTolerance) << c.what << ", kept again";
    }
}

}  // namespace
