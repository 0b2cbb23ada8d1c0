// Screenshots and frame images: naming, folders, the alpha path, the hot key, the colour button.

#include "CaptureTestScene.h"
#include "TestSupport.h"
#include "animation/TimelineClass.h"
#include "ui/RenderScreenColorBtn.h"
#include "capture/ScreenShot.h"
#include "capture/ScreenShutBtn.h"
#include "capture/ScreenshutByHotkey.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Renderers.h"
#include "engine/UISprite.h"
#include "platform/KeyEvents.h"
#include "rig/TargsHider.h"
#include "tests/animation/AnimTestRig.h"

namespace zendra::test {
namespace {

// The index counts from zero and the name from one, so index 4 gives "05" and 63 gives "64". A
// one-digit number is padded with a zero; the extension is passed with its dot.
TEST(ShotFileName, NumbersFramesFromOneWithAtLeastTwoDigits) {
    struct Case {
        const char* name;
        int frameIndex;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"first key frame", 0, ".jpg", "Scene_03_fr_01.jpg"},
        {"fifth key frame", 4, ".jpg", "Scene_03_fr_05.jpg"},
        {"last key frame of a full clip", 63, ".png", "Scene_03_fr_64.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShotFileName("Scene_03", c.frameIndex, c.ext), c.expected) << c.name;
}

// Fixture for a scene with one character, a main camera and a separate, switched-off shut camera.
// Host and renderer are fakes, so the tests can ask which camera drew, which target was read and
// what reached the gallery.
class ScreenshotTest : public ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        savedW = engine::Screen::width, savedH = engine::Screen::height;
        // Small sizes keep the images cheap, and unequal sides would show a swapped width and
        // height when the decoded image is measured.
        engine::Screen::width = 32;
        engine::Screen::height = 24;
        engine::Host::current = &host;
        engine::RenderHost::current = &render;
        SM::EnvStoreDir = storageDir;
        SM::SceneName = "Scene_03";
        auto* camGo = engine::GameObject::Create("Main Camera");
        mainCam = camGo->AddComponent<engine::Camera>();
        // The alpha test expects this mask to drop to 0 during the shot and to return as exactly
        // this value.
        mainCam->cullingMask = 0x1234u;
        shutCam = engine::GameObject::Create("ShutCam");
        shutCam->AddComponent<engine::Camera>();
        // Starts inactive, so that a test can see the shot switch it on and then off again.
        shutCam->SetActive(false);
        character = AddCharacter();
        SetQueue(character, {AddClip("clip", 8)});
        SM::ValidCharsCount = 1;
    }
    // The global render host points at a member of this fixture, so it is cleared before the
    // fixture goes away. The real screen size is put back last, for tests that run later in the
    // same process.
    void TearDown() override {
        engine::RenderHost::current = nullptr;
        ZendraTest::TearDown();
        engine::Screen::width = savedW, engine::Screen::height = savedH;
    }
    // The camera and both flags are set before the frame runs, because Start runs inside that
    // frame. The button is ready to be tapped on return.
    ScreenShutBtn* Button(bool withAlpha, bool toPNG) {
        auto* b = engine::GameObject::Create("ScreenShutBtn")->AddComponent<ScreenShutBtn>();
        b->ShutCam = shutCam;
        b->WithAlpha = withAlpha;
        b->toPNG = toPNG;
        RunFrame();  // its Start fetches the cameras
        return b;
    }
    // Gives an empty result when the file can't be read, so a test asserts on the result before it
    // looks at the size or pixels.
    std::optional<engine::Image> Decode(const std::string& path) {
        auto bytes = engine::Files::ReadAll(path);
        if (!bytes) return std::nullopt;
        return engine::ImageCodec::Decode(*bytes);
    }

    RecordingHost host;
    FakeRenderHost render;
    engine::Camera* mainCam = nullptr;
    engine::GameObject* shutCam = nullptr;
    AnimsController* character = nullptr;
    int savedW = 0, savedH = 0;
};

// A tap only begins the shot: the flag stays up and the file is written at the end of the frame.
// Frame index 4 therefore ends up as "fr_05" in the scene's folder under the storage directory.
TEST_F(ScreenshotTest, JpegOfTheCurrentFrameGoesToTheScenesImageFolderAndTheGallery) {
    ScreenShutBtn* b = Button(false, false);
    character->currFrameInd = 4;
    b->Tap();
    EXPECT_TRUE(SM::ScreenshotMaking);  // until the end of the frame
    EXPECT_TRUE(LogHas("message: RENDERING ..."));
    engine::World::EndOfFrame();
    EXPECT_FALSE(SM::ScreenshotMaking);

    const std::string path = storageDir + "/ZendraShots/Scene_03_imgs/Scene_03_fr_05.jpg";
    EXPECT_EQ(SM::ScreenshotPath, path);
    EXPECT_EQ(b->ext, ".jpg");
    EXPECT_EQ(host.gallery, std::vector<std::string>{path});
    EXPECT_TRUE(LogHas("message: image saved to ZendraShots/Scene_03_imgs/Scene_03_fr_05.jpg"));
    // The main camera drew once more for the image and was read as RGB from its own target.
    ASSERT_EQ(render.rendered.size(), 1u);
    EXPECT_EQ(render.rendered[0], mainCam);
    auto image = Decode(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 24);
}

// Hiding has to happen in the tap itself, before the frame is drawn, or the handles would be in
// the picture. The end of the frame brings the mirror sign back.
TEST_F(ScreenshotTest, TheCharactersHandlesHideForTheShotAndComeBack) {
    auto* hider = character->gameObject()->AddComponent<TargsHider>();
    character->TargsHiderScript = hider;
    hider->MirrorSign = engine::GameObject::Create("MirrorSign");
    engine::GameObject* body = engine::GameObject::Create("BodyTarg");
    hider->BodyTargs = {body};
    ScreenShutBtn* b = Button(false, false);
    b->Tap();
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(hider->MirrorSign->activeSelf());
    engine::World::EndOfFrame();
    EXPECT_TRUE(hider->MirrorSign->activeSelf());
}

TEST_F(ScreenshotTest, WithAlphaRendersThroughTheShutCameraIntoATransparentPng) {
    ScreenShutBtn* b = Button(true, true);
    b->Tap();
    // In the frame of the press the scene camera draws nothing and the shut camera is on.
    EXPECT_EQ(mainCam->cullingMask, 0u);
    EXPECT_TRUE(shutCam->activeSelf());
    engine::World::EndOfFrame();
    EXPECT_EQ(mainCam->cullingMask, 0x1234u);
    EXPECT_FALSE(shutCam->activeSelf());
    // Exactly one read, and from the button's own alpha texture, not from the main camera's
    // target.
    ASSERT_EQ(render.readTargets.size(), 1u);
    EXPECT_EQ(render.readTargets[0], b->alphaCamRenderTexture.get());

    auto image = Decode(storageDir + "/ZendraShots/Scene_03_imgs/Scene_03_fr_01.png");
    ASSERT_TRUE(image);
    // Rows from the top: the opaque corner is bottom left, the background clear.
    auto alphaAt = [&](int x, int yFromBottom) {
        // Decoded rows run from the top, so the row is flipped before indexing; 4 is the bytes per
        // pixel and 3 the offset of alpha. In a 32 by 24 image, (1, 1) from the bottom is row 22,
        // pixel 22 * 32 + 1 = 705, alpha at byte 2823.
        return image->rgba[(static_cast<size_t>(image->height - 1 - yFromBottom) * image->width + x) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(1, 1), 255);
    EXPECT_EQ(alphaAt(20, 20), 0);
}

TEST_F(ScreenshotTest, ShootingDuringPlaybackStopsPlaybackFirst) {
    ScreenShutBtn* b = Button(false, true);
    TimelineClass::Play = true;
    b->Tap();
    // Playback is already off when the tap returns, before the end of the frame in which the image
    // is written.
    EXPECT_FALSE(TimelineClass::Play);
    engine::World::EndOfFrame();
    EXPECT_TRUE(engine::Files::Exists(storageDir + "/ZendraShots/Scene_03_imgs/Scene_03_fr_01.png"));
}

TEST_F(ScreenshotTest, UnreadableScreenSavesNothingAndKeepsTheLastImage) {
    ScreenShutBtn* b = Button(false, false);
    // Makes the fake renderer's read fail. The flag must still be cleared at the end of the frame,
    // while the path keeps "c:", the value it has before a first shot.
    render.fail = true;
    b->Tap();
    engine::World::EndOfFrame();
    EXPECT_EQ(SM::ScreenshotPath, "c:");
    EXPECT_TRUE(host.gallery.empty());
    EXPECT_FALSE(SM::ScreenshotMaking);
    EXPECT_FALSE(LogHas("image saved to"));
    EXPECT_TRUE(engine::Files::List(storageDir + "/ZendraShots/Scene_03_imgs").empty());
}

TEST_F(ScreenshotTest, NumberPadPlusWritesIntoTheDataFolderOnly) {
    auto* k = engine::GameObject::Create("Hotkey")->AddComponent<ScreenshutByHotkey>();
    RunFrame();
    character->currFrameInd = 1;
    // The shot is triggered by the release of the key, and the release must be reported before the
    // frame that is to see it. EndFrame then drops it, so the second frame below finds no key and
    // the read count stays at 1.
    platform::KeyEvents::NotifyReleased(platform::Key::KeypadPlus);
    RunFrame();
    platform::KeyEvents::EndFrame();
    // Index 1 becomes "02", under the data directory instead of the storage one. The shared
    // screenshot path and the gallery stay untouched.
    EXPECT_EQ(k->lastPath, dataDir + "/Scene_03_imgs/Scene_03_fr_02.jpg");
    EXPECT_TRUE(engine::Files::Exists(k->lastPath));
    EXPECT_EQ(SM::ScreenshotPath, "c:");
    EXPECT_TRUE(host.gallery.empty());
    // No key, no image.
    RunFrame();
    EXPECT_EQ(render.readTargets.size(), 1u);
}

TEST_F(ScreenshotTest, ColourButtonAppliesTheColourItShowsThenOffersTheNext) {
    SM::FreeProp = engine::GameObject::Create("FreeProp");
    // The renderer sits on a child of the prop, so the button has to reach the parts below it.
    auto* part = engine::GameObject::Create("part0", SM::FreeProp);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(std::make_shared<engine::Material>());
    auto* go = engine::GameObject::Create("ColorBtn");
    auto* sprite = go->AddComponent<engine::UISprite>();
    auto* btn = go->AddComponent<RenderScreenColorBtn>();
    const engine::Vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    btn->Colors = {red, green, blue};

    // With three colours, tap n applies colour n % 3 and then shows colour (n + 1) % 3. The fourth
    // tap (n = 3) proves the wrap: red is applied again and green is offered next.
    const engine::Vec4 applied[] = {red, green, blue, red};
    const engine::Vec4 shown[] = {green, blue, red, green};
    for (int tap = 0; tap < 4; ++tap) {
        btn->Tap();
        EXPECT_EQ(renderer->material()->color, applied[tap]) << "tap " << tap;
        EXPECT_EQ(sprite->color, shown[tap]) << "tap " << tap;
    }
}

}  // namespace
}  // namespace zendra::test
