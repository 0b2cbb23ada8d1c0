// Movie capture control: frame counts, phases, stopping, the saved movie and what the editor
// looks like before, during and after a recording.

#include <filesystem>
#include <fstream>

#include "AviTestSupport.h"
#include "CaptureTestScene.h"
#include "TestSupport.h"
#include "animation/SceneCamera.h"
#include "animation/TimelineClass.h"
#include "core/GameEventManager.h"
#include "core/Settings.h"
#include "engine/Files.h"
#include "tests/animation/AnimTestRig.h"

namespace zendra::test {
namespace {

class CaptureCtrlrTest : public ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        savedW = engine::Screen::width, savedH = engine::Screen::height;
        engine::Screen::width = 64;
        engine::Screen::height = 48;
        engine::Screen::vSyncCount = 1;
        engine::Host::current = &host;
        capture::AviCapture::workerThreads = 2;
        InstallGreyScreenReader();
        SM::EnvStoreDir = storageDir;
        SM::SceneName = "Scene_03";
        rig = CaptureRig::Make();
    }
    void TearDown() override {
        ZendraTest::TearDown();
        engine::Screen::width = savedW, engine::Screen::height = savedH;
        engine::Screen::vSyncCount = 1;
    }

    // A character playing one clip of `frames` key frames `cycles` times with `inbetw` steps.
    AnimsController* Character(int frames, int cycles, int inbetw) {
        AnimsController* c = AddCharacter();
        SetQueue(c, {AddClip("clip" + std::to_string(SM::CharactersCount()), frames)});
        c->AnimStructs[0].CyclesCount = cycles;
        c->AnimStructs[0].InbetwCount = inbetw;
        SM::ValidCharsCount = SM::CharactersCount();
        return c;
    }

    // Runs frames until the recording ends; the number of frames it took (0 = never ended).
    int RecordToTheEnd(int limit = 5000) {
        for (int n = 1; n <= limit; ++n) {
            RunFrame();
            if (!TimelineClass::RecordVideo) return n;
        }
        return 0;
    }

    std::vector<uint8_t> Movie() const {
        auto bytes = engine::Files::ReadAll(storageDir + "/ZendraShots/Scene_03.avi");
        return bytes ? *bytes : std::vector<uint8_t>{};
    }
    static uint32_t MovieFrames(const std::vector<uint8_t>& avi) { return avitest::U32At(avi, 48); }

    RecordingHost host;
    CaptureRig rig;
    int savedW = 0, savedH = 0;
};

TEST_F(CaptureCtrlrTest, EachGrabFilmsItsFrameOfTheSceneCameraAndTheViewComesBack) {
    Character(2, 1, 2);  // 4 frames
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    main->tag = "MainCamera";
    auto* cam = main->AddComponent<engine::Camera>();
    auto* shutter = engine::GameObject::Create("ShutCam", main)->AddComponent<engine::Camera>();
    main->transform().localPosition = engine::Vec3(7, 7, 7);
    CameraKey a, b;
    a.frame = 1;
    a.pose.position = {0, 0, 0};
    a.ease = static_cast<uint8_t>(EaseKind::Linear);
    b.frame = 3;
    b.pose.position = {2, 0, 0};
    b.pose.fieldOfView = 30;
    ASSERT_TRUE(SceneCamera::Load({a, b}));
    std::vector<float> xs, fovs;
    capture::AviCapture::screenReader = [&](capture::FrameBuffer& f) {
        xs.push_back(main->transform().position().x);
        fovs.push_back(shutter->fieldOfView);
        std::fill(f.pixels.begin(), f.pixels.end(), uint8_t{128});
        return true;
    };

    rig.menu->PlayOnce();
    ASSERT_GT(RecordToTheEnd(), 0);
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[0], 0.0f, 1e-5f);
    EXPECT_NEAR(xs[1], 1.0f, 1e-5f);
    EXPECT_NEAR(xs[2], 2.0f, 1e-5f);
    EXPECT_NEAR(xs[3], 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(fovs[1], 45.0f);
    EXPECT_FLOAT_EQ(fovs[3], 30.0f);
    EXPECT_TRUE(VecNear(main->transform().position(), {7, 7, 7}));
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(shutter->fieldOfView, 60.0f);
}

TEST_F(CaptureCtrlrTest, EightKeysTwoCyclesFiveInbetweensGiveEightyFrames) {
    Character(8, 2, 5);
    // An older movie of the scene is replaced.
    std::filesystem::create_directories(storageDir + "/ZendraShots");
    std::ofstream(storageDir + "/ZendraShots/Scene_03.avi") << "old";

    rig.menu->PlayOnce();
    EXPECT_TRUE(rig.capture->gameObject()->activeSelf());
    const int frames = RecordToTheEnd();
    EXPECT_EQ(rig.capture->framesInScene, 80);
    // One pass to start, two per frame, the last step that is not grabbed, and the stop.
    EXPECT_EQ(frames, 2 * 80 + 3);
    const auto avi = Movie();
    ASSERT_GT(avi.size(), 334u);
    EXPECT_EQ(MovieFrames(avi), 80u);
    EXPECT_EQ(avitest::U32At(avi, 64), 64u);  // the screen's size
    EXPECT_EQ(avitest::U32At(avi, 68), 48u);
    // No audio output on this machine: the empty audio stream still declares a usable rate.
    EXPECT_EQ(avitest::U32At(avi, 256), 48000u);
    // The movie grew in the output folder under a temporary name, now gone.
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(storageDir + "/ZendraShots")) entries += e.exists();
    EXPECT_EQ(entries, 1u);
    EXPECT_TRUE(LogHas("[000077]avi saved to " + storageDir + "/ZendraShots\nopen it by [FFFF00]VLC player"));
}

TEST_F(CaptureCtrlrTest, LongestActiveQueueDecidesAndInactiveCharactersDoNotCount) {
    Character(8, 2, 5);                              // 80
    AnimsController* b = Character(12, 2, 5);        // 120
    AnimsController* hidden = Character(10, 5, 10);  // 500, but hidden
    hidden->gameObject()->SetActive(false);
    rig.menu->PlayOnce();
    RecordToTheEnd();
    EXPECT_EQ(rig.capture->framesInScene, 120);
    EXPECT_EQ(MovieFrames(Movie()), 120u);
    // Every character took one step per frame, plus the last step that is not grabbed: 121 steps
    // of 6 (5 in-betweens + 1) per segment is 20 segments and one step into the next.
    EXPECT_EQ(b->currFrameInd, 8);
}

TEST_F(CaptureCtrlrTest, RecordButtonWhileRecordingStopsAndSavesTheFramesGrabbed) {
    Character(8, 2, 5);
    rig.menu->PlayOnce();
    while (capture::AviCapture::frameIndex + 1 < 10) RunFrame();
    // The press comes between frames: a grab may be pending, it is not part of the movie.
    engine::World::Frame(0.02f);
    rig.menu->PlayOnce();
    EXPECT_FALSE(TimelineClass::RecordVideo);
    engine::World::EndOfFrame();
    const auto avi = Movie();
    ASSERT_FALSE(avi.empty());
    EXPECT_EQ(MovieFrames(avi), 10u);
    EXPECT_EQ(avi.size(), avitest::U32At(avi, 4) + 8u);
}

// Two taps on the record button before the controller's next pass: the recording never
// started, so what is saved is an empty movie of this scene in the output folder, not the frames
// of the previous recording.
TEST_F(CaptureCtrlrTest, StopBeforeTheFirstPassSavesAnEmptyMovieOfThisScene) {
    Character(2, 1, 1);
    SM::SceneName = "Scene_02";
    rig.menu->PlayOnce();
    RecordToTheEnd();
    ASSERT_GT(capture::AviCapture::sizes.size(), 0u);

    SM::SceneName = "Scene_03";
    rig.menu->PlayOnce();
    rig.menu->PlayOnce();
    EXPECT_FALSE(TimelineClass::RecordVideo);
    const auto avi = Movie();
    EXPECT_EQ(avi.size(), 334u);
    EXPECT_EQ(rig.capture->lastMoviePath, storageDir + "/ZendraShots/Scene_03.avi");
    EXPECT_TRUE(rig.uiCam->activeSelf());
    EXPECT_EQ(engine::Screen::vSyncCount, 1);
}

// Stopping and starting again within one frame: the grab still pending from the stopped
// recording must not skip the new recording's start.
TEST_F(CaptureCtrlrTest, RestartInTheFrameOfTheStopStartsAFreshRecording) {
    Character(2, 1, 1);  // 2 frames
    rig.menu->PlayOnce();
    RunFrame();                   // start
    RunFrame();                   // step
    engine::World::Frame(0.02f);  // capture pass: a grab is pending
    ASSERT_EQ(TimelineClass::PhaseOfRecord, RecordPhase::none);
    rig.menu->PlayOnce();  // stop
    rig.menu->PlayOnce();  // and record again
    engine::World::EndOfFrame();
    EXPECT_EQ(TimelineClass::PhaseOfRecord, RecordPhase::start);
    RecordToTheEnd();
    EXPECT_EQ(rig.capture->framesInScene, 2);
    EXPECT_EQ(MovieFrames(Movie()), 2u);
}

TEST_F(CaptureCtrlrTest, NoActiveCharacterWritesAnEmptyMovieAtOnce) {
    rig.menu->PlayOnce();
    EXPECT_EQ(RecordToTheEnd(10), 3);  // start, the step, the stop
    const auto avi = Movie();
    EXPECT_EQ(avi.size(), 334u);
    EXPECT_EQ(MovieFrames(avi), 0u);
}

TEST_F(CaptureCtrlrTest, RecordingHidesTheEditorAndTheControlsReturnLater) {
    AnimsController* c = Character(2, 1, 1);
    Character(2, 1, 1);
    rig.menu->PlayOnce();
    std::vector<int> showPaths;
    GameEventManager::ShowPaths += [&](int v) { showPaths.push_back(v); };
    RunFrame();  // the start pass
    EXPECT_FALSE(rig.uiCam->activeSelf());
    EXPECT_FALSE(c->CharNumText && c->CharNumText->activeSelf());
    EXPECT_EQ(engine::Screen::vSyncCount, 0);
    EXPECT_EQ(showPaths, std::vector<int>{0});
    RecordToTheEnd();

    EXPECT_TRUE(rig.uiCam->activeSelf());
    EXPECT_EQ(engine::Screen::vSyncCount, 1);
    EXPECT_EQ(showPaths, (std::vector<int>{0, 1}));
    // The orientation was held as it was at the start, then freed.
    ASSERT_FALSE(host.orientations.empty());
    EXPECT_EQ(host.orientations.front(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(host.orientations.back(), engine::ScreenOrientation::AutoRotation);
    EXPECT_FALSE(rig.menu->NavigatPanel->activeSelf());
    EXPECT_FALSE(rig.menu->PathsModeBtns->activeSelf());

    // 2.5 s later the controls are back and the controller is idle again.
    for (int i = 0; i < 120; ++i) RunFrame();  // 2.4 s
    EXPECT_FALSE(rig.menu->NavigatPanel->activeSelf());
    EXPECT_TRUE(rig.capture->gameObject()->activeSelf());
    for (int i = 0; i < 10; ++i) RunFrame();
    EXPECT_TRUE(rig.menu->NavigatPanel->activeSelf());
    EXPECT_TRUE(rig.menu->PathsModeBtns->activeSelf());
    EXPECT_FALSE(rig.capture->gameObject()->activeSelf());
}

TEST_F(CaptureCtrlrTest, FailedWriteIsReportedInRedAndNotAsSaved) {
    Character(2, 1, 1);
    // The output folder's place is taken by a file.
    std::ofstream(storageDir + "/ZendraShots") << "x";
    rig.menu->PlayOnce();
    RecordToTheEnd();
    EXPECT_FALSE(rig.capture->lastSave.ok);
    EXPECT_TRUE(LogHas("message: movie not saved"));
    EXPECT_FALSE(LogHas("avi saved to"));
}

TEST_F(CaptureCtrlrTest, TheChosenFormatRecordsPngFramesWithTheSameStepsAsTheMovie) {
    Character(2, 1, 3);  // 6 frames
    zendra::Settings::RecordFormat = "png";
    rig.menu->PlayOnce();
    RecordToTheEnd();
    ASSERT_TRUE(rig.capture->lastSave.ok) << rig.capture->lastSave.error;
    const std::string folder = storageDir + "/ZendraShots/Scene_03_frames";
    EXPECT_EQ(CaptureCtrlr::lastMoviePath, folder);
    EXPECT_EQ(engine::Files::List(folder, ".png").size(), 6u);
    EXPECT_TRUE(engine::Files::Exists(folder + "/Scene_03_0006.png"));
    EXPECT_FALSE(engine::Files::Exists(storageDir + "/ZendraShots/Scene_03.avi"));
    EXPECT_TRUE(LogHas("frames saved to " + folder));
}

TEST_F(CaptureCtrlrTest, AnMp4ThatCannotBeStartedEndsAtOnceInRed) {
    Character(2, 1, 3);
    zendra::Settings::RecordFormat = "mp4";
    std::ofstream(storageDir + "/ZendraShots") << "x";
    rig.menu->PlayOnce();
    EXPECT_LT(RecordToTheEnd(), 10);
    EXPECT_FALSE(rig.capture->lastSave.ok);
    EXPECT_TRUE(LogHas("message: movie not saved"));
    EXPECT_FALSE(LogHas("mp4 saved to"));
}

}  // namespace
}  // namespace zendra::test
