// The on-screen joysticks and the camera flight they drive, and the button that aims the camera.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "animation/AnimsController.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UIButton.h"
#include "engine/World.h"
#include "ui/NavigateByJoystick.h"
#include "ui/TargetCamBtn.h"
#include "ui/UIJoystick.h"
#include "ui/Zoomer.h"

namespace {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;
using engine::Vec3;
using zendra::PanType;
using zendra::UIJoystick;
using zendra::zoomer;
using zendra::test::VecNear;

// Presses, drags and releases an on-screen stick by calling its pointer handlers, then checks the
// offset it reports and what listens to it. A press fixes the origin, drags set the offset from
// it, and frames raise the moved event while the stick is held. The stick shares the static pan
// type with the camera control, so holding it blocks turning. Navigation listens to the same event
// and turns the offset into motion of a rig. The last test covers the button that puts the orbit
// centre on the active character.
class JoystickTest : public zendra::test::ZendraTest {
protected:
    UIJoystick* stick = nullptr;
    engine::UIWidget* knob = nullptr;
    std::vector<Vec2> events;
    // Pad centred at (100, 100) points on a 1280 x 720 screen at density 1.
    void SetUp() override {
        ZendraTest::SetUp();
        zendra::test::UseEditorWindow();
        GameObject* pad = GameObject::Create("Joystick");
        auto* area = pad->AddComponent<engine::UIButton>();
        area->anchor = engine::Anchor::BottomLeft;
        area->offset = Vec2(40, 40);
        area->size = Vec2(120, 120);
        knob = GameObject::Create("Knob", pad)->AddComponent<engine::UIButton>();
        knob->interactive = false;
        knob->size = Vec2(40, 40);
        stick = pad->AddComponent<UIJoystick>();
        stick->target = knob;
        // Keeps the origin at the pad's own centre, 40 + 120 / 2 = 100 on both axes, so the
        // expected offsets can be read straight from the pointer positions. The test for centring
        // turns it back on.
        stick->centerOnPress = false;
        // Records what listeners receive, in order. The lambda holds the fixture pointer, so the
        // stick must not raise the event after the fixture is gone.
        stick->JoystickMovedEvent += [this](Vec2 p) { events.push_back(p); };
    }
    static PointerEvent At(float x, float y) {
        PointerEvent e;
        e.position = Vec2(x, y);
        return e;
    }
};

// Pulling 100 points to the right is cut to the radius of 40. The next drag, (10, 20), has length
// 22.4 and passes unchanged, which shows that an offset is taken from the press origin and not
// from the clamped knob.
TEST_F(JoystickTest, KnobPulledBeyondTheRadiusStaysOnTheCircle) {
    stick->OnPress(At(100, 100));
    EXPECT_EQ(zoomer::TypeOfPan, PanType::Transformation);
    stick->OnDrag(At(200, 100));
    EXPECT_TRUE(VecNear(Vec3(stick->KnobLocal(), 0), Vec3(40, 0, 0)));
    EXPECT_EQ(stick->position, Vec2(40, 0));
    stick->OnDrag(At(110, 120));
    EXPECT_TRUE(VecNear(Vec3(stick->position, 0), Vec3(10, 20, 0), 1e-4f));
}

// The offset is clamped first and then divided by the radius. A pull of (400, 400) ends at about
// (28.3, 28.3), which gives 0.707 on both axes: the length is one, not the single components.
TEST_F(JoystickTest, NormalizedOutputReachesAtMostOnePerAxis) {
    stick->normalize = true;
    stick->OnPress(At(100, 100));
    stick->OnDrag(At(100, -500));
    EXPECT_NEAR(stick->position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(stick->position.y, -1.0f, 1e-5f);
    stick->OnDrag(At(500, 500));
    EXPECT_LE(stick->position.x, 1.0f);
    EXPECT_NEAR(glm::length(stick->position), 1.0f, 1e-4f);
}

TEST_F(JoystickTest, HoldReportsEveryFrameAndReleaseReportsZeroAndRecentres) {
    stick->OnPress(At(100, 100));
    stick->OnDrag(At(120, 100));
    engine::World::Frame(0.02f);
    engine::World::Frame(0.02f);
    // Two events after a press, a drag and two frames: the handlers themselves report nothing, the
    // frames do. A finger resting on the stick therefore keeps the motion going.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], Vec2(20, 0));
    stick->OnRelease(At(120, 100));
    // The closing zero comes from the release itself, before another frame. Listeners that keep
    // the last value need it to stop moving.
    EXPECT_EQ(events.back(), Vec2(0, 0));
    EXPECT_EQ(stick->tapCount, 0);
    EXPECT_EQ(zoomer::TypeOfPan, PanType::Pan);
    EXPECT_TRUE(VecNear(Vec3(stick->KnobLocal(), 0), Vec3(0.0f)));
    engine::World::Frame(0.02f);
    EXPECT_EQ(events.size(), 3u) << "no reports once released";
}

// The press point becomes the origin, so a drag to (310, 200) reads (10, 0). Measured from the old
// centre it would be (210, 100), clamped to the circle.
TEST_F(JoystickTest, CentreOnPressMovesThePadToTheFinger) {
    stick->centerOnPress = true;
    stick->widgetsToCenter = {knob->gameObject()->parent()->GetComponent<engine::UIWidget>()};
    stick->OnPress(At(300, 200));
    EXPECT_EQ(stick->userInitTouchPos, Vec3(300, 200, 0));
    stick->OnDrag(At(310, 200));
    EXPECT_EQ(stick->position, Vec2(10, 0));
}

TEST_F(JoystickTest, DoubleTapCallsTheNamedMethodOrOnlyWarns) {
    stick->OnPress(At(100, 100));
    stick->OnRelease(At(100, 100));
    // Time is moved by hand because no frame runs between the taps. 0.3 and 0.4 seconds fall
    // inside the double-tap window, 1.0 second outside it.
    engine::Time::time += 0.3f;
    stick->OnPress(At(100, 100));
    EXPECT_EQ(engine::Log::Tail().back(), "Double Tab on Joystick but no Reciever or Methodename available");
    stick->OnRelease(At(100, 100));

    GameObject* receiver = GameObject::Create("Receiver");
    int calls = 0;
    receiver->AddComponent<zendra::MessageReceiver>()->methods["ResetCam"] = [&] { ++calls; };
    stick->doubleTapMessageTarget = receiver;
    stick->doubleTabMethodeName = "ResetCam";
    engine::Time::time += 1.0f;  // outside the window: a single tap
    stick->OnPress(At(100, 100));
    EXPECT_EQ(stick->tapCount, 1);
    engine::Time::time += 0.4f;
    // The second press follows with no release between, so a double tap is decided on the press.
    // One call in total also shows that the single tap before it sent nothing.
    stick->OnPress(At(100, 100));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stick->tapCount, 2);
}

TEST_F(JoystickTest, NavigationMovesTheRigPerJoystickAndMode) {
    GameObject* rig = GameObject::Create("Rig");
    auto* nav = stick->gameObject()->AddComponent<zendra::NavigateByJoystick>();
    nav->Mover = &rig->transform();
    nav->Speed = 2.0f;
    nav->RotSpeed = 3.0f;
    // Lets the navigation find the stick on its own object and subscribe. The stick is not held,
    // so this frame moves nothing.
    engine::World::Frame(0.02f);
    ASSERT_EQ(nav->joystick, stick);
    // Input (1, 2) at speed 2 gives 2 sideways and 4 along the other axis. With the flag off, the
    // right stick moves flat and the left one rises by 4 and turns by 1 x 3 degrees. With it on,
    // the right stick moves in x and y, and the left takes over the flat move.
    struct Case {
        const char* name;
        bool right, yMode;
        Vec3 move;
        float yaw;
    } cases[] = {
        {"right, flat", true, false, {2, 0, 4}, 0},
        {"right, y mode", true, true, {2, 4, 0}, 0},
        {"left, flat: up and turn", false, false, {0, 4, 0}, 3},
        {"left, y mode", false, true, {2, 0, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Motion adds up on the rig, so both position and rotation go back to the start before
        // each case.
        rig->transform().localPosition = Vec3(0);
        rig->transform().localRotation = engine::Identity();
        nav->isRight = c.right;
        zendra::Settings::camPosYMode = c.yMode;
        stick->JoystickMovedEvent.Raise(Vec2(1, 2));
        EXPECT_TRUE(VecNear(rig->transform().localPosition, c.move));
        EXPECT_NEAR(rig->transform().localEulerAngles().y, c.yaw, 1e-3f);
    }
}

TEST_F(JoystickTest, TargetButtonPutsTheOrbitCentreOnTheActiveSpineAndIgnoresAnEmptyRoster) {
    GameObject* centre = GameObject::Create("CamRotTarg");
    centre->transform().localPosition = Vec3(5, 5, 5);
    auto* btn = GameObject::Create("TargetCamBtn")->AddComponent<zendra::TargetCamBtn>();
    btn->CamRotTarg = &centre->transform();
    // With no characters yet, the click must return without indexing the roster, and the centre
    // stays put.
    btn->OnClick({});
    EXPECT_EQ(centre->transform().position(), Vec3(5, 5, 5));

    GameObject* first = GameObject::Create("Char0");
    GameObject* second = GameObject::Create("Char1");
    second->transform().localPosition = Vec3(3, 0, -2);
    auto* c0 = first->AddComponent<zendra::AnimsController>();
    auto* c1 = second->AddComponent<zendra::AnimsController>();
    GameObject* spine = GameObject::Create("spine", second);
    spine->transform().localPosition = Vec3(0, 1.5f, 0);
    c0->bones[0] = &GameObject::Create("spine", first)->transform();
    c1->bones[0] = &spine->transform();
    zendra::SM::AnimsControllers = {c0, c1};
    // Selects the second character. The first one's spine is at the world origin, so a wrong
    // choice would show up as a centre at zero rather than at (3, 0, -2) + (0, 1.5, 0).
    zendra::SM::ActiveAnimController = 1;
    btn->OnClick({});
    EXPECT_EQ(btn->selectedBone, &spine->transform());
    EXPECT_TRUE(VecNear(centre->transform().position(), Vec3(3, 1.5f, -2)));
}

}  // namespace
