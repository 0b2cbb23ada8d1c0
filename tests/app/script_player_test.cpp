// The player's timing: which events each action puts into SDL's queue on which frame, where
// checks run, and how a failing line ends the session.

#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "TestSupport.h"
#include "app/SdlInput.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"

namespace {

using zendra::app::ScriptPlayer;

bool Ours(Uint32 type) {
    switch (type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_DROPBEGIN:
        case SDL_DROPFILE:
        case SDL_DROPCOMPLETE:
            return true;
        default:
            return false;
    }
}

class ScriptPlayerTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window = SDL_CreateWindow("script", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        zendra::app::SdlInput::SetGeometry(640, 360, 640, 360);
        engine::Screen::width = 640;
        engine::Screen::height = 360;
        engine::Screen::dpiScale = 1.0f;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        ZendraTest::TearDown();
    }
    bool Load(const std::string& text) {
        path = dataDir + "/s.txt";
        std::ofstream(path) << text;
        std::string error;
        const bool ok = player.Load(path, error);
        if (!ok) loadError = error;
        return ok;
    }
    // Plays to the end; the events each frame read, frame 0 being the editor's first.
    std::vector<std::vector<SDL_Event>> Play(int maxFrames = 100) {
        std::vector<std::vector<SDL_Event>> frames;
        for (int f = 0; f < maxFrames; ++f) {
            player.BeginFrame(window);
            std::vector<SDL_Event> got;
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (Ours(e.type)) {
                    got.push_back(e);
                    if (e.type == SDL_DROPFILE) {
                        dropped.push_back(e.drop.file);
                        SDL_free(e.drop.file);
                    }
                }
            frames.push_back(got);
            if (!player.EndFrame(window, [this](const std::string& p, std::string&) {
                    shots.push_back(p);
                    return true;
                }))
                break;
        }
        return frames;
    }
    SDL_Window* window = nullptr;
    ScriptPlayer player;
    std::string path, loadError;
    std::vector<std::string> shots, dropped;
};

TEST_F(ScriptPlayerTest, EachActionTakesItsFrames) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<engine::UIButton>();
    probe->anchor = engine::Anchor::TopLeft;
    probe->offset = engine::Vec2(100.0f, -20.0f);
    probe->size = engine::Vec2(40.0f, 20.0f);  // window points 100..140 x 20..40: centre (120, 30)
    ASSERT_TRUE(
        Load("tap Probe\n"
             "shot a.png\n"
             "drag-at 100 50 30 -9 3 right\n"
             "key ctrl+s\n"
             "wait 2\n"
             "pinch 200 100 2\n"
             "wheel 10 20 -2\n"
             "drop x.png\n"))
        << loadError;
    const auto f = Play();
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_TRUE(player.over());
    ASSERT_EQ(f.size(), 1u + 1 + 5 + 1 + 2 + 12 + 1 + 1);
    EXPECT_TRUE(f[0].empty());  // the editor's first frame comes before the script

    // tap: arrive, press and release within one frame.
    ASSERT_EQ(f[1].size(), 3u);
    EXPECT_EQ(f[1][1].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(f[1][2].type, static_cast<Uint32>(SDL_MOUSEBUTTONUP));
    EXPECT_EQ(f[1][1].button.x, 120);
    EXPECT_EQ(f[1][1].button.y, 30);
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});  // after the tap's frame, no frame of its own

    // drag-at: the press holds a frame, one move a frame, the release on the frame after.
    ASSERT_EQ(f[2].size(), 2u);
    EXPECT_EQ(f[2][1].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(f[2][1].button.button, SDL_BUTTON_RIGHT);
    const int xs[] = {110, 120, 130}, ys[] = {47, 44, 41};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(f[3 + i].size(), 1u);
        EXPECT_EQ(f[3 + i][0].type, static_cast<Uint32>(SDL_MOUSEMOTION));
        EXPECT_EQ(f[3 + i][0].motion.x, xs[i]);
        EXPECT_EQ(f[3 + i][0].motion.y, ys[i]);
    }
    ASSERT_EQ(f[6].size(), 1u);
    EXPECT_EQ(f[6][0].type, static_cast<Uint32>(SDL_MOUSEBUTTONUP));
    EXPECT_EQ(f[6][0].button.x, 130);

    // key: press and release together, with the modifier.
    ASSERT_EQ(f[7].size(), 2u);
    EXPECT_EQ(f[7][0].key.keysym.sym, SDLK_s);
    EXPECT_NE(f[7][0].key.keysym.mod & KMOD_CTRL, 0);
    EXPECT_EQ(f[7][1].type, static_cast<Uint32>(SDL_KEYUP));
    EXPECT_TRUE(f[8].empty() && f[9].empty());  // wait 2

    // pinch: two fingers 100 points apart end 200 apart, on the touch path.
    ASSERT_EQ(f[10].size(), 2u);
    EXPECT_EQ(f[10][0].type, static_cast<Uint32>(SDL_FINGERDOWN));
    EXPECT_FLOAT_EQ((f[10][1].tfinger.x - f[10][0].tfinger.x) * 640.0f, 100.0f);
    ASSERT_EQ(f[21].size(), 2u);
    EXPECT_EQ(f[21][0].type, static_cast<Uint32>(SDL_FINGERUP));
    EXPECT_NEAR((f[21][1].tfinger.x - f[21][0].tfinger.x) * 640.0f, 200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(f[21][0].tfinger.y * 360.0f, 100.0f);

    // wheel: at its own point, whatever the mouse state says.
    ASSERT_EQ(f[22].size(), 2u);
    EXPECT_EQ(f[22][1].wheel.y, -2);
    EXPECT_EQ(f[22][1].wheel.mouseX, 10);
    EXPECT_EQ(f[22][1].wheel.mouseY, 20);

    // drop: relative to the script's folder.
    ASSERT_EQ(f[23].size(), 3u);
    EXPECT_EQ(dropped, std::vector<std::string>{dataDir + "/x.png"});
}

TEST_F(ScriptPlayerTest, AFailingLineEndsTheSessionWithItsNumber) {
    ASSERT_TRUE(Load("wait 1\n\nexpect mode land\nwait 50\n"));
    testing::internal::CaptureStderr();
    const auto f = Play();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.size(), 2u);  // frame 0 and the wait
    EXPECT_EQ(player.exitCode(), 2);
    EXPECT_EQ(err, path + ":3: the mode is posing, expected land\n");

    ScriptPlayer other;
    std::string error;
    const std::string bad = dataDir + "/bad.txt";
    std::ofstream(bad) << "wait 1\ntap\n";
    EXPECT_FALSE(other.Load(bad, error));
    EXPECT_EQ(error, bad + ":2: expected: tap NAME");
}

TEST_F(ScriptPlayerTest, ClosingTheEditorEarlyFailsTheLineThatWasRunning) {
    ASSERT_TRUE(Load("wait 1\ndrag-at 10 10 5 5\nwait 1\n"));
    player.BeginFrame(window);
    ASSERT_TRUE(player.EndFrame(window, nullptr));  // frame 0: the wait starts
    player.BeginFrame(window);
    ASSERT_TRUE(player.EndFrame(window, nullptr));  // the drag starts
    player.BeginFrame(window);                      // its press
    testing::internal::CaptureStderr();
    player.Interrupted();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path + ":2: the editor closed before this line ended\n");
    EXPECT_EQ(player.exitCode(), 2);
}

}  // namespace
