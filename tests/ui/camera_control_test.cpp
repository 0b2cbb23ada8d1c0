// The camera control: orbit with its speed ramp, two-finger move, pinch bounds, the pan type that
// blocks turning, and the small camera buttons and label behaviours.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/UISprite.h"
#include "engine/World.h"
#include "ui/FreezeRotation.h"
#include "ui/LookAtMainCam.h"
#include "ui/ToggleCamPosMode.h"
#include "ui/ToggleFrontCam.h"
#include "ui/TargetCamBtn.h"
#include "ui/TrModeOfCamBtn.h"
#include "ui/Zoomer.h"

namespace {

using engine::GameObject;
using engine::GestureUpdate;
using engine::Gestures;
using engine::Vec2;
using engine::Vec3;
using zendra::PanType;
using zendra::SM;
using zendra::zoomer;
using zendra::test::QuatNear;
using zendra::test::VecNear;

// Drives the camera control mostly by calling its gesture handlers with hand-made updates; two
// tests go through the touch layer instead. The camera hangs on a three-level rig: a centre that
// takes yaw and moves, a pivot under it that takes pitch, and the camera at a negative local z
// that takes zoom. Turning depends on two shared static values, the pan type and the transform
// flag, which pinches, events and other widgets change. SetUp must link the three transforms
// before it runs a frame, since that frame starts the control and registers its recognisers. The
// later tests cover small camera buttons and labels.
class CameraControlTest : public zendra::test::ZendraTest {
protected:
    GameObject *rig = nullptr, *pitch = nullptr, *cam = nullptr;
    zoomer* z = nullptr;
    void SetUp() override {
        ZendraTest::SetUp();
        rig = GameObject::Create("CamRotTarg");
        rig->transform().localPosition = Vec3(10, 3, 10);
        pitch = GameObject::Create("CamXTarg", rig);
        cam = GameObject::Create("Main Camera", pitch);
        cam->tag = "MainCamera";
        cam->transform().localPosition = Vec3(0, 0, -10);
        cam->AddComponent<engine::Camera>();
        z = cam->AddComponent<zoomer>();
        z->RotTarg = &rig->transform();
        z->XTarg = &pitch->transform();
        z->Cam = &cam->transform();
        engine::World::Frame(0.02f);  // Start: the recognisers
    }
    // Builds the update a recogniser would deliver, so a test can choose the finger count and the
    // exact step without going through touch tracking. One finger turns the view, two move it.
    static GestureUpdate Pan(float dx, float dy, int fingers) {
        GestureUpdate g;
        g.translation = Vec2(dx, dy);
        g.touchCount = fingers;
        return g;
    }
    // Reads yaw from the centre, not the camera, because the control writes horizontal turning
    // there. The tests keep the total small, 33 degrees at most in the ramp test, so the angle is
    // far from wrapping at 360.
    float Yaw() const { return rig->transform().localEulerAngles().y; }
};

// The speed factor grows by 0.15 an update and stops at 1.20 on the eighth. The first update
// therefore adds 0.75 degrees, the eighth and ninth 6 each, and the nine together 5 x 6.6 = 33.
TEST_F(CameraControlTest, OrbitRampsUpOverTheFirstEightUpdatesThenHolds) {
    // Yaw added by each update of dx = 10: 10 x 0.5 x panDelay.
    const float ramp[] = {0.15f, 0.30f, 0.45f, 0.60f, 0.75f, 0.90f, 1.05f, 1.20f, 1.20f};
    float yaw = 0.0f;
    for (float f : ramp) {
        z->OnPanRecognized(Pan(10, 0, 1));
        yaw += 5.0f * f;
        EXPECT_NEAR(z->panDelay, f, 1e-4f);
        EXPECT_NEAR(Yaw(), yaw, 1e-2f);
    }
    // Ending the pan puts the factor back to exactly zero, so the next drag climbs from 0.15 again
    // instead of starting at full speed.
    z->OnPanComplete(Pan(0, 0, 0));
    EXPECT_EQ(z->panDelay, 0.0f);
}

// A first update of 10 points gives 10 x 0.5 x 0.15 = 0.75 degrees, with the sign turned round for
// pitch. The centre must keep its identity rotation: yaw and pitch live on separate transforms so
// that neither tilts the axis of the other.
TEST_F(CameraControlTest, VerticalDragPitchesThePivotTheOtherWay) {
    z->OnPanRecognized(Pan(0, 10, 1));
    EXPECT_TRUE(QuatNear(pitch->transform().localRotation, engine::QuatFromEuler(Vec3(-0.75f, 0, 0))));
    EXPECT_TRUE(QuatNear(rig->transform().localRotation, engine::Identity()));
}

TEST_F(CameraControlTest, OneFingerTurnsOnlyWithPanTypePanAndNoHandleDrag) {
    // The last case keeps the pan type at Pan and sets just the flag, which shows that the two
    // conditions block turning independently of each other.
    struct Case {
        const char* name;
        PanType type;
        bool wasTransform;
        bool turns;
    } cases[] = {
        {"free", PanType::Pan, false, true},
        {"handle owns the finger", PanType::Transformation, false, false},
        {"list scrolled", PanType::ScrollFiles, false, false},
        {"path node dragged", PanType::Pan, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The control and the static values live on from case to case, so the rotation is cleared
        // here. Otherwise the turn made by the first case would count as a turn in the blocked
        // ones.
        rig->transform().localRotation = engine::Identity();
        zoomer::TypeOfPan = c.type;
        SM::wasTransform = c.wasTransform;
        z->OnPanRecognized(Pan(20, 0, 1));
        // The free case turns by 20 x 0.5 x 0.15 = 1.5 degrees, far above the threshold, which is
        // there to absorb rounding when the angle is read back from a quaternion.
        EXPECT_EQ(std::abs(Yaw()) > 1e-3f, c.turns);
    }
}

TEST_F(CameraControlTest, ThroughTheGestureLayerADragTurnsAndTwoFingersGrabTheView) {
    Gestures::TouchDown(0, {100, 100});
    Gestures::TouchMove(0, {110, 100});
    EXPECT_GT(Yaw(), 0.0f);
    Gestures::TouchUp(0, {110, 100});
    // Replaces the yaw left by the first drag with a known one, so that the direction of the
    // two-finger move can be checked on a world axis. The position is sampled after this, just
    // before the fingers go down.
    rig->transform().localRotation = engine::QuatFromEuler(Vec3(0, 90, 0));  // camera right = world -z
    const Vec3 before = rig->transform().position();
    Gestures::TouchDown(0, {100, 100});
    Gestures::TouchDown(1, {200, 100});
    // The fingers move one after the other, so their spacing goes 100, 0, 100 points while their
    // midpoint travels from 150 to 250. The checks look at the centre's position, which the
    // changing spacing should not disturb.
    Gestures::TouchMove(0, {200, 100});
    Gestures::TouchMove(1, {300, 100});
    // No ground here: the world at the centre's depth follows the fingers, so the centre moves
    // against them, along the camera's left (world +z).
    const Vec3 moved = rig->transform().position() - before;
    EXPECT_GT(moved.z, 0.1f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
}

// The new distance is the old one divided by 1 + scaleDelta: -10 / 1.25 = -8 and -8 / 0.8 = -10.
// The camera sits at negative z, so MinZoom is the bound nearest zero and MaxZoom the more
// negative one. -4.4 / 1.5 = -2.93 is held at -4, and -11 / 0.5 = -22 is held at -12.
TEST_F(CameraControlTest, PinchScalesTheDistanceByTheFingersRatioWithinItsBounds) {
    z->MinZoom = -4.0f;
    z->MaxZoom = -12.0f;
    struct Case {
        const char* name;
        float startZ, s, endZ;
    } cases[] = {
        {"spread brings it nearer by the ratio", -10.0f, 0.25f, -8.0f},
        {"spread stops at MinZoom", -4.4f, 0.5f, -4.0f},
        {"pinch moves away", -8.0f, -0.2f, -10.0f},
        {"pinch stops at MaxZoom", -11.0f, -0.5f, -12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->transform().localPosition = Vec3(0, 0, c.startZ);
        GestureUpdate g;
        g.scaleDelta = c.s;
        z->OnPinchRecognized(g);
        EXPECT_NEAR(cam->transform().localPosition.z, c.endZ, 1e-4f);
        // The pinch holds the pan type at Transformation until it completes, which keeps a finger
        // still on the screen from turning the view during the zoom. Completing it must give Pan
        // back, or turning would stay blocked.
        EXPECT_EQ(zoomer::TypeOfPan, PanType::Transformation);
        z->OnPinchComplete(g);
        EXPECT_EQ(zoomer::TypeOfPan, PanType::Pan);
    }
}

// The far bound is moved out to -40 so that it cannot be what stops the camera at -10; the
// transform flag has to do that. The pan type must also read Pan once the ignored pinch has ended.
TEST_F(CameraControlTest, PinchDuringAHandleDragChangesNothing) {
    SM::wasTransform = true;
    GestureUpdate g;
    g.scaleDelta = -1.0f;
    z->MaxZoom = -40.0f;
    z->OnPinchRecognized(g);
    z->OnPinchComplete(g);
    EXPECT_EQ(cam->transform().localPosition.z, -10.0f);
    EXPECT_EQ(zoomer::TypeOfPan, PanType::Pan);
}

// Nothing is called on the control itself: it has to be listening to the event already. The pan
// type it sets is the one that the one-finger cases show to block turning.
TEST_F(CameraControlTest, DisableZoomerEventBlocksTurning) {
    zendra::GameEventManager::TriggerDisableZoomer(nullptr);
    EXPECT_EQ(zoomer::TypeOfPan, PanType::Transformation);
}

TEST_F(CameraControlTest, MissingCentreIsLoggedAndNothingTurns) {
    z->RotTarg = nullptr;
    z->OrbitView(Vec2(10, 0));
    // Stops the test here when the log is empty, because calling back() on an empty container is
    // undefined.
    ASSERT_FALSE(engine::Log::Tail().empty());
    EXPECT_EQ(engine::Log::Tail().back(), "Missing Camera center or its parent!!!");
    // The ramp still takes its first step with no centre to turn, so the speed factor advances
    // whether or not the rotation can be applied.
    EXPECT_NEAR(z->panDelay, 0.15f, 1e-6f);
}

// Destroying the centre takes the camera two levels below it as well, and both recognisers must be
// gone at once, with no frame in between. The fixture's pointers dangle from then on and must not
// be used.
TEST_F(CameraControlTest, DestroyedControlLeavesNoRecogniserBehind) {
    EXPECT_EQ(Gestures::RecognizerCount(), 2u);
    GameObject::Destroy(rig);
    EXPECT_EQ(Gestures::RecognizerCount(), 0u);
    Gestures::TouchDown(0, {0, 0});
    Gestures::TouchMove(0, {50, 0});  // must not reach the destroyed control
}

// The sprite names what the next tap will do, so a hidden camera shows "camOn". The toggle field
// tells whether the camera is visible now and starts out true, as the first click hides it.
TEST_F(CameraControlTest, FrontCamButtonHidesThenShowsTheCameraAndOffersTheOppositeAction) {
    GameObject* front = GameObject::Create("FrontCam");
    GameObject* btnObj = GameObject::Create("ToggleFrontCam");
    auto* b = btnObj->AddComponent<zendra::ToggleFrontCam>();
    b->CamOn = "camOn";
    b->CamOff = "camOff";
    b->FrontCam = front;
    b->sprite = btnObj->AddComponent<engine::UISprite>();
    b->OnClick({});
    EXPECT_FALSE(front->activeSelf());
    EXPECT_EQ(b->sprite->spriteName, "camOn");
    EXPECT_FALSE(b->toggle);
    b->OnClick({});
    EXPECT_TRUE(front->activeSelf());
    EXPECT_EQ(b->sprite->spriteName, "camOff");
    EXPECT_TRUE(b->toggle);
}

// The flag is a static setting, not a field of the button, so the joystick navigation can read it
// without knowing this widget. No frame is needed before Toggle works.
TEST_F(CameraControlTest, CamPosModeButtonFlipsTheFlag) {
    auto* b = GameObject::Create("ToggleCamPosMode")->AddComponent<zendra::ToggleCamPosMode>();
    b->Toggle();
    EXPECT_TRUE(zendra::Settings::camPosYMode);
    b->Toggle();
    EXPECT_FALSE(zendra::Settings::camPosYMode);
}

TEST_F(CameraControlTest, CameraModeButtonsRecordTheTypeAndHalveTheOtherButton) {
    GameObject* panel = GameObject::Create("CamModes");
    auto* toggle = panel->AddComponent<zendra::ToggleCamRotTrMode>();
    toggle->Rt = GameObject::Create("Rt", panel);
    toggle->Tr = GameObject::Create("Tr", panel);
    auto* trBtn = GameObject::Create("TrBtn", toggle->Tr)->AddComponent<zendra::TrModeOfCamBtn>();
    trBtn->TrnType = zendra::TransformationType::translation;
    // The button finds the toggle on an ancestor while it is being added, as no frame has run yet.
    // The panel's component must therefore exist before the button is created under it.
    ASSERT_EQ(trBtn->togTrnType, toggle);
    trBtn->OnClick({});
    EXPECT_EQ(zoomer::TypeOfCamTransformation, zendra::TransformationType::translation);
    EXPECT_EQ(toggle->Rt->transform().localScale, toggle->HalfSize);
    EXPECT_EQ(toggle->Tr->transform().localScale, toggle->NormalSize);
    // A type that belongs to neither button is still recorded, and the Rt button stays at half
    // size.
    toggle->ToggleTrnType(zendra::TransformationType::squash);
    EXPECT_EQ(zoomer::TypeOfCamTransformation, zendra::TransformationType::squash);
    EXPECT_EQ(toggle->Rt->transform().localScale, toggle->HalfSize);
}

TEST_F(CameraControlTest, LabelsFaceAwayFromTheCameraOrStayUpright) {
    GameObject* label = GameObject::Create("Label");
    label->transform().localPosition = Vec3(10, 3, 20);  // straight ahead of the camera at z = 0
    label->AddComponent<zendra::LookAtMainCam>();
    GameObject* upright = GameObject::Create("Upright", rig);
    upright->AddComponent<zendra::FreezeRotation>();
    // Turning the rig after the objects are placed makes the test meaningful. Unturned, the camera
    // would stand at z = 0 and the label's default forward would already point away from it, and
    // the upright child would have no rotation to cancel.
    rig->transform().localRotation = engine::QuatFromEuler(Vec3(0, 40, 30));
    engine::World::Frame(0.02f);
    const Vec3 fwd = label->transform().forward();
    const Vec3 away = glm::normalize(label->transform().position() - cam->transform().position());
    EXPECT_TRUE(VecNear(fwd, away, 1e-4f));
    EXPECT_TRUE(QuatNear(upright->transform().rotation(), engine::Identity()));
}

}  // namespace

namespace {

// The view never goes into the ground: long two-finger moves and turns in every direction keep the
// centre and the camera above the bounds; the target button brings the start pitch back.
TEST_F(CameraControlTest, DragsAndTurnsNeverTakeTheViewIntoTheGround) {
    // The rig starts with centre and camera both at y = 3, exactly on the centre's bound but under
    // the camera's 3.5. The first drag must therefore also lift the camera, not just avoid
    // sinking.
    z->MinCentreHeight = 3.0f;
    z->MinCameraHeight = 3.5f;
    z->GrabSpeed = 0.02f;
    struct Case {
        const char* name;
        Vec2 step;  // per update, 10 updates: a 100-point drag
        int fingers;
    };
    // The cases run on the same rig without a reset, so each starts where the one before ended and
    // the bounds are tested from positions that are already pushed against them.
    for (const Case& c : {Case{"move down", {0, -10}, 2}, Case{"move right", {10, 0}, 2}, Case{"move up", {0, 10}, 2},
                          Case{"turn up", {0, 10}, 1}, Case{"turn down", {0, -10}, 1}}) {
        // Thirty updates of 10 points are enough to go well past the bounds. For a turn with the
        // ramp starting from zero, the factors add up to 4.2 + 23 x 1.2 = 31.8, or 159 degrees of
        // pitch if nothing held it.
        for (int i = 0; i < 30; ++i) z->OnPanRecognized(Pan(c.step.x, c.step.y, c.fingers));
        z->OnPanComplete(Pan(0, 0, c.fingers));
        EXPECT_GE(rig->transform().position().y, 3.0f - 1e-4f) << c.name;
        EXPECT_GE(cam->transform().position().y, 3.5f - 1e-4f) << c.name;
    }
    // The button is a plain local object here, so it needs just the centre and the control before
    // Target is called directly. A pitch of 28 degrees at distance 10 puts the camera 10 x sin 28
    // = 4.7 above the centre.
    zendra::TargetCamBtn btn;
    btn.CamRotTarg = &rig->transform();
    btn.CamCtrl = z;
    btn.Target();
    EXPECT_TRUE(QuatNear(pitch->transform().localRotation, engine::QuatFromEuler(Vec3(28, 0, 0))));
    EXPECT_GE(cam->transform().position().y, 3.5f - 1e-4f);
}

}  // namespace
