// SDL events through the app's translation into the editor scene: the mouse's touch simulation,
// fingers, routing to the UI and to colliders, and the keyboard shortcuts.

#include "app/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "core/SM.h"
#include "ui/MenuCtrlr.h"
#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "app/EditorScene.h"
#include "app/Shortcuts.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/UIInput.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "ui/Zoomer.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using zendra::app::EditorScene;
using zendra::app::SdlInput;
using zendra::app::Shortcuts;

// Positions are window points counted from the top left, as SDL reports them. The event is zeroed
// first, so fields not set here are 0 and not leftovers from the stack.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// The event's button state stays 0, so a drag has to be recognised from the press that was handled
// before it.
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// A positive y is a turn away from the user. The direction is set to normal so that the sign is
// not to be read as flipped.
SDL_Event Wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as points.
// The touch device is the same for all fingers here, so the finger id alone tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// repeat marks the key-down events the system sends while a key is held. Some shortcuts take them
// and others must ignore them, so tests set it explicitly.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTest : public zendra::test::ZendraTest {
protected:
    EditorScene scene;
    // Input and shortcut state is static, so it is reset before the scene is built and again in
    // TearDown. Window and drawable get the same size here, which makes one window point one
    // pixel; the scale is tested separately.
    void SetUp() override {
        ZendraTest::SetUp();
        zendra::test::UseEditorWindow();
        SdlInput::Reset();
        Shortcuts::Reset();
        SdlInput::SetGeometry(1280, 720, 1280, 720);
        scene = EditorScene::Build();
        engine::World::Frame(0.02f);
    }
    void TearDown() override {
        SdlInput::Reset();
        Shortcuts::Reset();
        ZendraTest::TearDown();
    }
    // Presses at from, moves in equal steps and releases at to. The last move lands on the end
    // point: 640 to 740 in 5 steps gives 660, 680, 700, 720 and 740. Positions are cut to whole
    // points. With steps 0 there would be no motion at all, just a press and a release in
    // different places.
    void Drag(Uint8 button, Vec2 from, Vec2 to, int steps = 5) {
        SdlInput::Handle(Button(SDL_MOUSEBUTTONDOWN, button, static_cast<int>(from.x), static_cast<int>(from.y)));
        for (int i = 1; i <= steps; ++i) {
            Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            SdlInput::Handle(Motion(static_cast<int>(p.x), static_cast<int>(p.y)));
        }
        SdlInput::Handle(Button(SDL_MOUSEBUTTONUP, button, static_cast<int>(to.x), static_cast<int>(to.y)));
    }
    // Read from the rig at the time of the call, so a test keeps the value from before a gesture
    // to compare with.
    float Yaw() const { return scene.camRig->localEulerAngles().y; }
};

TEST_F(SdlInputTest, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    // Two pixels per window point, and y turns over: the window's top left (0, 0) becomes (0,
    // 720). The touch fractions 0.25 and 0.75 give 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180.
    SdlInput::SetGeometry(640, 360, 1280, 720);
    EXPECT_EQ(SdlInput::ToScreen(0, 0), Vec2(0, 720));
    EXPECT_EQ(SdlInput::ToScreen(640, 360), Vec2(1280, 0));
    EXPECT_EQ(SdlInput::TouchToScreen(0.25f, 0.75f), Vec2(320, 180));
}

TEST_F(SdlInputTest, LeftDragTurnsTheViewAndRestartsTheRampOnRelease) {
    const float yaw0 = Yaw();
    Drag(SDL_BUTTON_LEFT, {640, 300}, {740, 300});
    EXPECT_GT(Yaw(), yaw0 + 1.0f) << "dragging right turns the centre";
    EXPECT_EQ(scene.cameraControl->panDelay, 0.0f);
    // The simulated finger must be gone after the release, or the next motion without a button
    // would go on turning the view.
    EXPECT_FALSE(engine::Gestures::oneFinger());
}

TEST_F(SdlInputTest, RightOrMiddleDragCarriesTheGroundUnderThePointerWithoutTurning) {
    for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
        // Taken anew for each button, because the second pass starts from where the first drag
        // left the camera.
        const engine::Quat rot = scene.camRig->localRotation;
        engine::RaycastHit hit;
        // The ray fixes the world point under the pointer before the drag. The same point,
        // projected again afterwards, has to lie under the pointer's new place. A miss would leave
        // nothing to follow, hence the ASSERT.
        ASSERT_TRUE(engine::Physics::Raycast(scene.camera->ScreenPointToRay(SdlInput::ToScreen(640, 400)), hit, 500.0f,
                                             engine::Physics::kGroundMask));
        Drag(button, {640, 400}, {600, 330});
        const Vec3 seen = scene.camera->WorldToScreenPoint(hit.point);
        // The camera projects to pixels from the bottom left, so the point goes back to window
        // coordinates before it is compared with the drag's end. One point of tolerance covers the
        // rounding.
        const Vec2 at = SdlInput::ToWindow(Vec2(seen.x, seen.y));
        EXPECT_NEAR(at.x, 600.0f, 1.0f);
        EXPECT_NEAR(at.y, 330.0f, 1.0f);
        EXPECT_TRUE(zendra::test::QuatNear(scene.camRig->localRotation, rot));
    }
}

TEST_F(SdlInputTest, WheelZoomsAndTwoFingerSpreadZoomsToo) {
    const float z0 = scene.camera->transform()->localPosition.z;
    SdlInput::Handle(Wheel(1));
    const float z1 = scene.camera->transform()->localPosition.z;
    // The camera sits at a negative z behind the orbit centre, so dividing brings it nearer: with
    // z -10 and a step of 0.1 it would land at about -9.09. That is also why a greater z below
    // means nearer.
    EXPECT_NEAR(z1, z0 / (1.0f + engine::Gestures::wheelScaleStep), 1e-4f) << "nearer by one step";
    EXPECT_EQ(zendra::zoomer::TypeOfPan, zendra::PanType::Pan);

    SdlInput::Handle(Finger(SDL_FINGERDOWN, 7, 0.4f, 0.4f));
    SdlInput::Handle(Finger(SDL_FINGERDOWN, 9, 0.6f, 0.4f));
    // The gap between the fingers grows from 0.2 to 0.3 of the width. Two fingers put the pan type
    // on Transformation, and it has to return to Pan once both are lifted.
    SdlInput::Handle(Finger(SDL_FINGERMOTION, 9, 0.7f, 0.4f));
    EXPECT_GT(scene.camera->transform()->localPosition.z, z1) << "spreading brings the camera nearer";
    EXPECT_EQ(zendra::zoomer::TypeOfPan, zendra::PanType::Transformation);
    SdlInput::Handle(Finger(SDL_FINGERUP, 9, 0.7f, 0.4f));
    SdlInput::Handle(Finger(SDL_FINGERUP, 7, 0.4f, 0.4f));
    EXPECT_EQ(zendra::zoomer::TypeOfPan, zendra::PanType::Pan);
    EXPECT_EQ(engine::Input::pointersDown(), 0);
}

TEST_F(SdlInputTest, PressOnAJoystickGoesToTheUiAndDoesNotTurnTheView) {
    zendra::MenuCtrlr::Current()->ChangeEditMode(true);  // the joysticks fly the camera in the paths mode
    const float yaw0 = Yaw();
    // The left pad: 120 points wide, 30 from the bottom-left corner; SDL's y counts from the top.
    SdlInput::Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 90, 720 - 90));
    // The press is at (90, 90) from the bottom left, the middle of the pad. From here on pointer 0
    // belongs to the UI, which keeps its motion away from the view.
    EXPECT_TRUE(engine::UIInput::Owns(0));
    EXPECT_EQ(zendra::zoomer::TypeOfPan, zendra::PanType::Transformation);
    // 50 points to the right of the pad's centre. The turn itself happens in the frame that
    // follows and not in the event, so without that frame before the release the yaw would not
    // change.
    SdlInput::Handle(Motion(140, 720 - 90));
    engine::World::Frame(0.02f);  // the held joystick turns the rig about its vertical axis
    SdlInput::Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 720 - 90));
    EXPECT_GT(Yaw(), yaw0) << "the left joystick turns the rig";
    EXPECT_NEAR(Yaw() - yaw0, 2.0f, 0.05f) << "one frame at full tilt, not a drag orbit";
    EXPECT_EQ(zendra::zoomer::TypeOfPan, zendra::PanType::Pan);
}

// Records the pointer hooks it gets and whether one finger was down at the press.
class Handle : public engine::Component {
public:
    // Hook names in the order they arrive; the test compares the whole sequence, so a missing,
    // doubled or misplaced call shows up.
    std::vector<std::string> calls;
    bool oneFingerAtPress = false;
    void OnPress(const engine::PointerEvent&) override {
        calls.push_back("press");
        // Read inside the hook, because after the release the finger is up again and the answer
        // would be lost.
        oneFingerAtPress = engine::Gestures::oneFinger();
        // The flag is shared with the rest of the program, so OnRelease has to lower it again or
        // it would stay up after the drag.
        zendra::SM::wasTransform = true;
    }
    void OnDrag(const engine::PointerEvent&) override { calls.push_back("drag"); }
    void OnRelease(const engine::PointerEvent&) override {
        calls.push_back("release");
        zendra::SM::wasTransform = false;
    }
    void OnClick(const engine::PointerEvent&) override { calls.push_back("click"); }
};

TEST_F(SdlInputTest, PressOnAColliderReachesItsObjectAndTheDragDoesNotTurnTheView) {
    // A handle box right at the orbit centre, in front of the land.
    GameObject* h = GameObject::Create("Handle");
    h->layer = engine::Physics::kHandleLayer;
    h->transform().SetPosition(scene.camRig->position());
    h->AddComponent<engine::BoxCollider>()->size = Vec3(1.0f);
    auto* rec = h->AddComponent<Handle>();
    const Vec3 s = scene.camera->WorldToScreenPoint(scene.camRig->position());
    // The projected y counts from the bottom and SDL's from the top, so a screen y of 300 is sent
    // as 420.
    const int x = static_cast<int>(s.x), y = 720 - static_cast<int>(s.y);
    const float yaw0 = Yaw();
    SdlInput::Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
    SdlInput::Handle(Motion(x + 20, y));
    // Back to the point of the press, so the release happens over the same object and is followed
    // by a click.
    SdlInput::Handle(Motion(x, y));
    SdlInput::Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"press", "drag", "drag", "release", "click"}));
    EXPECT_TRUE(rec->oneFingerAtPress);
    EXPECT_NEAR(Yaw(), yaw0, 1e-4f);
}

TEST_F(SdlInputTest, LandIsShownAndPickable) {
    ASSERT_NE(zendra::Chunk::LandChunk(), nullptr);
    EXPECT_GT(zendra::Chunk::LandChunk()->FaceCount(), 0u);
    engine::RaycastHit hit;
    // Straight down from 20 above the land, with the mask limiting the ray to the ground.
    EXPECT_TRUE(engine::Physics::Raycast(Vec3(5, 20, 5), Vec3(0, -1, 0), hit, 100.0f, engine::Physics::kGroundMask));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);  // the top of the generated ground
}

TEST_F(SdlInputTest, ShortcutsRaiseTheSameEventsAsTheButtons) {
    // The handlers hold references to these local vectors, so the events must not be raised once
    // the test body has ended.
    std::vector<int> steps, undos, undoBtn;
    zendra::GameEventManager::ChangeFrame += [&](int v) { steps.push_back(v); };
    zendra::GameEventManager::UnDo += [&](int v) { undos.push_back(v); };
    zendra::GameEventManager::ShowUndoBtn += [&](int v) { undoBtn.push_back(v); };
    SdlInput::Handle(Key(SDLK_LEFT));
    SdlInput::Handle(Key(SDLK_RIGHT, KMOD_NONE, true));  // held arrows step on
    SdlInput::Handle(Key(SDLK_z, KMOD_LCTRL));        // the history's undo, not the button's
    SdlInput::Handle(Key(SDLK_z, KMOD_LCTRL, true));  // a held Ctrl+Z undoes once
    SdlInput::Handle(Key(SDLK_z));                    // plain z is no shortcut
    // Left steps back by one and right forward by one. The second event was a repeat and still
    // counted.
    EXPECT_EQ(steps, (std::vector<int>{-1, 1}));
    EXPECT_TRUE(undos.empty());
    EXPECT_TRUE(undoBtn.empty());

    // Space is the play button: the menu starts playback (path handles hidden), and stops it.
    std::vector<int> paths;
    zendra::GameEventManager::ShowPaths += [&](int v) { paths.push_back(v); };
    SdlInput::Handle(Key(SDLK_SPACE));
    EXPECT_TRUE(zendra::TimelineClass::Play);
    SdlInput::Handle(Key(SDLK_SPACE));
    EXPECT_FALSE(zendra::TimelineClass::Play);
    // Starting playback raises 0, which hides the path handles, and stopping raises 1, which shows
    // them again.
    EXPECT_EQ(paths, (std::vector<int>{0, 1}));
    int plays = 0;
    // Wire finds the shortcut by its label and returns false if it cannot, so a renamed label
    // fails here and not at the count below.
    ASSERT_TRUE(Shortcuts::Wire("Play / pause", [&] { ++plays; }));
    SdlInput::Handle(Key(SDLK_SPACE));
    EXPECT_EQ(plays, 1);
}

TEST_F(SdlInputTest, TypingIntoAFieldIsNoShortcut) {
    std::vector<int> steps;
    zendra::GameEventManager::ChangeFrame += [&](int v) { steps.push_back(v); };
    auto* field = GameObject::Create("Name", scene.uiRoot)->AddComponent<engine::UITextInput>();
    // Focus alone decides this: the same left arrow that steps a frame in the test above must
    // raise nothing while a text field has it.
    engine::UIInput::Focus(field);
    SdlInput::Handle(Key(SDLK_LEFT));
    EXPECT_TRUE(steps.empty());
}

TEST_F(SdlInputTest, QuitAndWindowCloseEndTheLoop) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    // Handle returns false when the main loop should end. The plain motion at the end checks that
    // false is not its usual answer.
    EXPECT_FALSE(SdlInput::Handle(q));
    SDL_Event c{};
    c.type = SDL_WINDOWEVENT;
    c.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(SdlInput::Handle(c));
    EXPECT_TRUE(SdlInput::Handle(Motion(1, 1)));
}

}  // namespace

TEST_F(SdlInputTest, DraggingAHandTargetPosesWithoutTurningTheViewAndTheKeysUndoAndRedoIt) {
    // Half a second of frames, so that the scene is in place before the hand's position is read.
    for (int i = 0; i < 15; ++i) engine::World::Frame(1.0f / 30.0f);  // the first scene
    zendra::AnimsController* c = zendra::SM::CurrAnimController();
    ASSERT_NE(c, nullptr);
    // The hand: the item strip lies over the feet in this view.
    engine::Transform* hand = c->transform()->FindDeep("armTarg_R");
    ASSERT_NE(hand, nullptr);
    const Vec3 s = scene.camera->WorldToScreenPoint(hand->position());
    const Vec2 from(s.x, 720.0f - s.y);
    // The check takes the point from the bottom left, unlike the flipped one used for the drag. If
    // a widget covered the hand, the UI would take the press and the pose would never change.
    ASSERT_FALSE(engine::UIInput::IsOverUI(Vec2(s)));
    // Looks up the current clip and frame at each call, so it also sees what undo and redo put
    // back. It returns the product by value, so a result kept from before the drag does not change
    // with the clip.
    auto frame = [&] {
        const auto& f = c->CurrClip()->RotsFramesList[static_cast<size_t>(c->currFrameInd)];
        return f[6] * f[8];  // upper arm and forearm together
    };
    const engine::Quat before = frame();
    const float yaw0 = Yaw();
    // The drag goes 40 points right and 30 up, since y counts down in window points, and in 8
    // steps, so the pose follows several moves.
    Drag(SDL_BUTTON_LEFT, from, from + Vec2(40.0f, -30.0f), 8);
    const engine::Quat posed = frame();
    EXPECT_FALSE(zendra::test::QuatNear(posed, before, 1e-4f));
    EXPECT_NEAR(Yaw(), yaw0, 1e-4f);  // the press was the handle's, not the camera's
    SdlInput::Handle(Key(SDLK_z, KMOD_LCTRL));
    EXPECT_TRUE(zendra::test::QuatNear(frame(), before));
    SdlInput::Handle(Key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT));
    EXPECT_TRUE(zendra::test::QuatNear(frame(), posed));
    // Undone once more so that Ctrl+Y has something to redo; Ctrl+Shift+Z has already been tried
    // above.
    SdlInput::Handle(Key(SDLK_z, KMOD_LCTRL));
    SdlInput::Handle(Key(SDLK_y, KMOD_LCTRL));
    EXPECT_TRUE(zendra::test::QuatNear(frame(), posed));
}
