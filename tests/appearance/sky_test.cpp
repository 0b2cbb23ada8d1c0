// The user's sky faces and the panorama picture with its remembered path.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "appearance/SkyController.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "engine/Texture.h"
#include "engine/UILabel.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using zendra::DebugDisplay;
using zendra::SkyController;
using zendra::SM;

// Tests put their files into SkyDir first and then call StartSky, because the outcome is checked
// right after the single frame it runs. `message` and `builtIn` are kept so that tests can read
// the label's text and colour and tell by pointer whether the sky was replaced.
class SkyTest : public zendra::test::ZendraTest {
protected:
    engine::UILabel* message = nullptr;
    std::shared_ptr<engine::Material> builtIn;
    void SetUp() override {
        ZendraTest::SetUp();
        GameObject* line = GameObject::Create("DebugDisplay");
        message = line->AddComponent<engine::UILabel>();
        line->AddComponent<DebugDisplay>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        builtIn = std::make_shared<engine::Material>();
        builtIn->shader = "skybox";
        engine::RenderSettings::skybox = builtIn;
        // One frame passes with the label, display and camera in place before a test body creates
        // its controller.
        engine::World::Frame(0.02f);
    }
    void TearDown() override {
        // RenderSettings::skybox is static and shares ownership, so the material would outlive the
        // test if it were not released here.
        engine::RenderSettings::skybox.reset();
        ZendraTest::TearDown();
    }
    // A w x h PNG of one colour.
    std::string WritePng(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        // The cast comes first so that the whole product is computed as size_t; a 16 x 8 picture
        // takes 512 bytes, four per pixel.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
        auto png = engine::ImageCodec::EncodePng(px.data(), w, h, 4);
        // EXPECT is used because a gtest ASSERT returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(engine::Files::WriteAll(path, png));
        return path;
    }
    SkyController* StartSky() {
        auto* sky = GameObject::Create("Sky")->AddComponent<SkyController>();
        engine::World::Frame(0.02f);
        return sky;
    }
    std::string SkyDir() const { return dataDir + "/Skybox"; }
};

TEST_F(SkyTest, MissingFolderIsCreatedAndTheBuiltInSkyStays) {
    SkyController* sky = StartSky();
    EXPECT_EQ(sky->SkyBoxPath, SkyDir());
    EXPECT_TRUE(engine::Files::IsDirectory(SkyDir()));
    // Both flags are the reverse of what a sky with a face file gives: no change is noted and the
    // controller stays enabled.
    EXPECT_FALSE(sky->sboxChandged);
    EXPECT_EQ(engine::RenderSettings::skybox, builtIn);
    EXPECT_TRUE(sky->enabled());
}

TEST_F(SkyTest, EmptyFolderLeavesTheBuiltInSky) {
    engine::Files::CreateDirectory(SkyDir());
    StartSky();
    EXPECT_EQ(engine::RenderSettings::skybox, builtIn);
}

TEST_F(SkyTest, OnlyUpFaceGivesItOnTopAndBlankFacesElsewhere) {
    engine::Files::CreateDirectory(SkyDir());
    // A width of 16 differs from the 128 of a blank face, so the width alone tells a loaded face
    // from a filled-in one.
    WritePng(SkyDir() + "/up.png", 16, 8, 0, 0, 255);
    SkyController* sky = StartSky();
    EXPECT_TRUE(sky->sboxChandged);
    EXPECT_FALSE(sky->enabled()) << "a set sky switches its controller off";
    auto m = engine::RenderSettings::skybox;
    ASSERT_TRUE(m && m != builtIn);
    EXPECT_EQ(m->shader, "skybox");
    EXPECT_EQ(m->name, "Mobile/Skybox");
    ASSERT_TRUE(m->faces[4]);
    EXPECT_EQ(m->faces[4]->width(), 16);
    EXPECT_EQ(m->faces[4]->GetPixel(3, 3), Vec4(0, 0, 1, 1));
    // The other five slots must hold real textures too, fully transparent ones, and not null
    // pointers.
    for (int i : {0, 1, 2, 3, 5}) {
        ASSERT_TRUE(m->faces[static_cast<size_t>(i)]);
        EXPECT_EQ(m->faces[static_cast<size_t>(i)]->width(), 128);
        EXPECT_EQ(m->faces[static_cast<size_t>(i)]->GetPixel(5, 5).a, 0.0f);
    }
    // The sky is set in two places, the render settings and a Skybox component on the main camera,
    // and both must share one material.
    auto* camSky = engine::Camera::main()->gameObject()->GetComponent<zendra::Skybox>();
    ASSERT_NE(camSky, nullptr);
    EXPECT_EQ(camSky->material, m);
    // One blue face among six blank ones.
    EXPECT_NEAR(engine::RenderSettings::ambientLight.b, 1.0f / 6.0f, 1e-3f);
    EXPECT_NEAR(engine::RenderSettings::ambientLight.r, 0.0f, 1e-6f);
}

TEST_F(SkyTest, DamagedFaceIsReportedInRedAndStaysBlank) {
    engine::Files::CreateDirectory(SkyDir());
    engine::Files::WriteText(SkyDir() + "/front.png", "not a picture");
    StartSky();
    // The line has begun fading in; its colour is red.
    EXPECT_EQ(Vec3(message->color), Vec3(1, 0, 0));
    EXPECT_EQ(DebugDisplay::DisplayTime, 3.0f);
    // A file that cannot be decoded does not stop the sky from being built; slot 0, the front,
    // gets the same 128-wide blank as a face without a file.
    ASSERT_TRUE(engine::RenderSettings::skybox->faces[0]);
    EXPECT_EQ(engine::RenderSettings::skybox->faces[0]->width(), 128);
}

// Adds a backdrop to the sky fixture: a FreeProp parent whose child "Object" carries the renderer.
// No SkyController is started here.
class PanoramaTest : public SkyTest {
protected:
    GameObject* backdrop = nullptr;
    std::shared_ptr<engine::Material> shared;
    void SetUp() override {
        SkyTest::SetUp();
        GameObject* prop = GameObject::Create("FreeProp");
        backdrop = GameObject::Create("Object", prop);
        shared = std::make_shared<engine::Material>();
        backdrop->AddComponent<engine::MeshRenderer>()->SetMaterial(shared);
        // The panorama calls are static and are given no object, so this pointer is the test's
        // link to the backdrop.
        SM::FreeProp = prop;
    }
    std::string Note() const { return dataDir + "/pImage.txt"; }
    // Reads through the renderer and not through `shared`, since the two materials part once a
    // picture is set.
    std::shared_ptr<engine::Texture> Shown() const {
        return backdrop->GetComponent<engine::MeshRenderer>()->material()->mainTexture;
    }
};

TEST_F(PanoramaTest, WidePictureScalesTheBackdropAndIsRemembered) {
    const std::string pic = WritePng(storageDir + "/wide.png", 2000, 1000, 10, 20, 30);
    SM::SetPanoramaImage(pic);
    // The width stays at 1 and the height becomes height / width, here 1000 / 2000 = 0.5.
    EXPECT_TRUE(zendra::test::VecNear(backdrop->transform().localScale, Vec3(1, 0.5f, 1)));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->width(), 2000);
    EXPECT_EQ(shared->mainTexture, nullptr) << "the shared material keeps its own texture";
    // value_or turns a missing note into a plain mismatch instead of reading an empty optional.
    EXPECT_EQ(engine::Files::ReadText(Note()).value_or(""), pic);
}

TEST_F(PanoramaTest, NoNoteAsksForAPictureInGreen) {
    SM::ReadPanoramaInfo();
    EXPECT_EQ(message->text(), "Select image to");
    EXPECT_EQ(message->color, Vec4(0, 1, 0, 1));
    EXPECT_EQ(DebugDisplay::DisplayTime, 3.0f);
    EXPECT_FALSE(Shown());
}

TEST_F(PanoramaTest, NoteIsReadBack) {
    const std::string pic = WritePng(storageDir + "/tall.png", 10, 30, 1, 2, 3);
    // The line ending must be cut off before the path is opened, and the check below expects the
    // note to hold the bare path afterwards.
    engine::Files::WriteText(Note(), pic + "\r\n");
    SM::ReadPanoramaInfo();
    // 30 / 10 = 3, so a tall picture stretches the backdrop beyond its width.
    EXPECT_TRUE(zendra::test::VecNear(backdrop->transform().localScale, Vec3(1, 3, 1)));
    EXPECT_EQ(engine::Files::ReadText(Note()).value_or(""), pic);
}

TEST_F(PanoramaTest, MovedPictureIsAnErrorAndThePathStaysRemembered) {
    const std::string gone = storageDir + "/gone.png";
    engine::Files::WriteText(Note(), gone);
    SM::ReadPanoramaInfo();
    EXPECT_EQ(message->color, Vec4(1, 0, 0, 1));
    // A failed load neither clears nor rewrites the note, and the backdrop keeps its scale and
    // stays without a texture.
    EXPECT_EQ(engine::Files::ReadText(Note()).value_or(""), gone);
    EXPECT_EQ(backdrop->transform().localScale, Vec3(1.0f));
    EXPECT_FALSE(Shown());
}

}  // namespace
