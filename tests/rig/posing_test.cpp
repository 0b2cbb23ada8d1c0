// Posing through the input router: IK targets, the body handle, bone picking, the twist control,
// the transformation pad, the swinging indicator and the joint markers.

#include <gtest/gtest.h>

#include "PosingScene.h"
#include "TestSupport.h"
#include "animation/Anims.h"
#include "core/CameraPan.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "engine/Collider.h"
#include "engine/Gestures.h"
#include "engine/Physics.h"
#include "engine/UILabel.h"
#include "engine/UIWidget.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "rig/GrabBody.h"
#include "rig/HandleLook.h"
#include "ui/JointsShowCtrlr.h"
#include "rig/PoseHandles.h"
#include "rig/RotateInRange.h"
#include "rig/TargForIK.h"
#include "ui/TransformationModeBtn.h"
#include "ui/TwistController.h"
#include "ui/Panels.h"

using namespace zendra;
using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using GEM = GameEventManager;

namespace {

// Fixture giving each test a new PosingScene with at least two characters. The helpers read
// rotations stored in a clip, so a test that compares frames checks what an edit saved and not
// only how the bones look on screen.
class Posing : public test::ZendraTest {
protected:
    std::unique_ptr<test::PosingScene> scene;
    void SetUp() override {
        ZendraTest::SetUp();
        scene = std::make_unique<test::PosingScene>();
        // The tests address characters 0 and 1 by index. A fatal failure in SetUp makes gtest skip
        // the test body, so those lookups are not run on a scene that is too small.
        ASSERT_GE(SM::CharactersCount(), 2);
    }
    // Returns a copy of the rotations stored for the character's current frame, so a snapshot
    // taken before a drag is unaffected by later edits. currFrameInd must lie inside
    // RotsFramesList, as the index is not checked.
    static BoneRots Frame(int charInd) {
        AnimsController* c = test::PosingScene::Char(charInd);
        return c->CurrClip()->RotsFramesList[static_cast<size_t>(c->currFrameInd)];
    }
    // Lists, in ascending order, the bone indices whose rotations differ by more than the 1e-5
    // tolerance. The loop runs over the size of a, so b must be at least as long. An empty result
    // means the frame was left as it was.
    static std::vector<int> ChangedBones(const BoneRots& a, const BoneRots& b) {
        std::vector<int> out;
        for (size_t i = 0; i < a.size(); ++i)
            if (!test::QuatNear(a[i], b[i], 1e-5f)) out.push_back(static_cast<int>(i));
        return out;
    }
};

}  // namespace

// Drives a whole drag through the pointer path, then checks the stored frame, the reset of the
// shared edit state, the undo event and where the target ends up.
TEST_F(Posing, DraggingTheRightFootBendsOnlyThatLegAndStoresTheFrame) {
    SM::SelectCharacter(0);
    GameObject* foot = test::PosingScene::Handle(0, "footTarg_R");
    ASSERT_NE(foot, nullptr);
    const BoneRots before = Frame(0);
    std::vector<int> undoShown;
    // The handler writes to a local by reference, so it may only fire while this test body is
    // running.
    GEM::ShowUndoBtn += [&](int v) { undoShown.push_back(v); };
    test::PosingScene::Drag(scene->ScreenOf(foot), Vec2(30.0f, 40.0f));
    // Comparing the whole list checks both directions: bones 10 and 12, the right leg's chain,
    // must change, and no other bone may.
    EXPECT_EQ(ChangedBones(before, Frame(0)), (std::vector<int>{10, 12}));
    EXPECT_FALSE(SM::wasTransform);
    EXPECT_EQ(CameraPan::TypeOfPan, PanType::Pan);
    // One element with value 1 checks the argument and also that a single drag raises the event
    // once.
    EXPECT_EQ(undoShown, (std::vector<int>{1}));
    // Snapped back onto the end of its chain, whatever the finger did.
    GameObject* end = test::PosingScene::Handle(0, "foot_r_ik");
    // The parent is compared as well as the position, because a target could lie at the right
    // point and still hang under the wrong bone, and then drift away on the next pose change.
    EXPECT_EQ(foot->transform().parent(), end->transform().parent());
    EXPECT_TRUE(test::VecNear(foot->transform().position(), end->transform().position(), 1e-5f));
}

TEST_F(Posing, TheTargetFollowsAtHalfTheFingersSpeed) {
    GameObject* hand = test::PosingScene::Handle(0, "armTarg_R");
    const Vec2 at = scene->ScreenOf(hand);
    const Vec3 start = hand->transform().position();
    engine::Input::PointerDown(0, at);
    // The z of the screen point is the hand's depth. Reusing it for both unprojections puts w0 and
    // w1 on the same plane as the hand, so w1 - w0 is the world distance that 60 pixels cover
    // there.
    const float depth = scene->camera->WorldToScreenPoint(start).z;
    const Vec3 w0 = scene->camera->ScreenToWorldPoint(Vec3(at, depth));
    const Vec3 w1 = scene->camera->ScreenToWorldPoint(Vec3(at + Vec2(60.0f, 0.0f), depth));
    engine::Input::PointerMove(0, at + Vec2(60.0f, 0.0f));
    // For a 60 pixel move the target should travel as far as 30 pixels would take it. This is
    // checked while the finger is still down, because a release snaps a target back to the end of
    // its chain.
    EXPECT_TRUE(test::VecNear(hand->transform().position() - start, (w1 - w0) * 0.5f, 1e-3f));
    engine::Input::PointerUp(0, at + Vec2(60.0f, 0.0f));
}

// Character 0 is selected first, so the index 1 in both events and in ActiveAnimController can
// only come from the press on the other character's knee.
TEST_F(Posing, PressingAnotherCharactersHandleSelectsItAndBracketsTheEdit) {
    SM::SelectCharacter(0);
    std::vector<std::string> seen;
    GEM::TransformationStarted += [&](int c, GameObject* s) { seen.push_back("start " + std::to_string(c) + " " + s->name); };
    GEM::TransformationEnded += [&](int c, GameObject* s) { seen.push_back("end " + std::to_string(c) + " " + s->name); };
    GameObject* knee = test::PosingScene::Handle(1, "kneeTarg_L");
    test::PosingScene::Drag(scene->ScreenOf(knee), Vec2(0.0f, 20.0f));
    EXPECT_EQ(SM::ActiveAnimController, 1);
    // Comparing the full list fixes the order, start before end, and that each event comes once
    // per drag.
    EXPECT_EQ(seen, (std::vector<std::string>{"start 1 kneeTarg_L", "end 1 kneeTarg_L"}));
}

// Finger 7 stays down during the whole drag, so the press on the foot is the second one. Neither
// the start event, the transform flag nor the stored frame may react.
TEST_F(Posing, APressWithTwoFingersDownDoesNothing) {
    GameObject* foot = test::PosingScene::Handle(0, "footTarg_L");
    const BoneRots before = Frame(0);
    int started = 0;
    GEM::TransformationStarted += [&](int, GameObject*) { ++started; };
    engine::Input::PointerDown(7, Vec2(5.0f, 5.0f));  // another finger already down
    test::PosingScene::Drag(scene->ScreenOf(foot), Vec2(40.0f, 0.0f));
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(SM::wasTransform);
    EXPECT_TRUE(ChangedBones(before, Frame(0)).empty());
    // Lifts the extra finger, to pair with its PointerDown above.
    engine::Input::PointerUp(7, Vec2(5.0f, 5.0f));
}

// Holding a target hands the middle joint of its chain to the twist control after a short delay.
// The first half releases before the delay has passed, the second half holds through it.
TEST_F(Posing, TheTwistControlTakesTheMiddleJointOnlyAfterTheHandOver) {
    GameObject* foot = test::PosingScene::Handle(0, "footTarg_R");
    std::vector<std::string> handed;
    GEM::DisableZoomer += [&](GameObject* s) { handed.push_back(s->name); };
    // Press and release within 0.01 s.
    engine::Input::PointerDown(0, scene->ScreenOf(foot));
    engine::Input::PointerUp(0, scene->ScreenOf(foot));
    // The frame outlasts the 0.01 s delay but comes after the release. A hand-over still pending
    // from the press would fire here, so the empty list shows that letting go cancels it.
    engine::World::Frame(0.02f);
    EXPECT_TRUE(handed.empty());
    // Held past it.
    engine::Input::PointerDown(0, scene->ScreenOf(foot));
    engine::World::Frame(0.02f);
    // The press was on the foot target, but the object handed over is the shin bone. The list also
    // shows that the earlier short press added nothing late.
    EXPECT_EQ(handed, (std::vector<std::string>{"shin_Bone_R"}));
    EXPECT_EQ(CameraPan::TypeOfPan, PanType::Transformation);
    engine::Input::PointerUp(0, scene->ScreenOf(foot));
    auto* twist = dynamic_cast<TwistController*>(zendra::Panels::TwistCtrlr);
    ASSERT_NE(twist, nullptr);
    // These checks come after the release: the picked bone and the enabled widget outlast the
    // press, so the user can go on to twist the bone.
    EXPECT_EQ(twist->boneToRotate, test::PosingScene::Handle(0, "shin_Bone_R"));
    EXPECT_TRUE(twist->gameObject()->GetComponent<engine::UIWidget>()->enabled());
}

// One point of vertical drag is one degree, so three moves of 10 points give 30 degrees.
TEST_F(Posing, TwistingThirtyPointsTurnsTheBoneThirtyDegreesAndStoresEveryStep) {
    auto* twist = dynamic_cast<TwistController*>(zendra::Panels::TwistCtrlr);
    GameObject* thigh = test::PosingScene::Handle(0, "thigh_Bone_L");
    twist->PickBone(thigh);
    SM::SelectCharacter(0);
    const Quat before = thigh->transform().localRotation;
    auto* widget = twist->gameObject()->GetComponent<engine::UIWidget>();
    const Vec2 home = widget->offset;
    int stored = 0;
    GEM::TransformationEnded += [&](int, GameObject*) { ++stored; };
    twist->OnPress({});
    for (int i = 0; i < 3; ++i) twist->DragBy(Vec2(0.0f, 10.0f));
    // Counted before OnRelease, so the three events come from the three DragBy calls and not from
    // the end of the drag.
    EXPECT_EQ(stored, 3);
    // The turn is multiplied on the right of the old rotation, which makes it a turn about the
    // bone's own Y axis and not its parent's.
    EXPECT_TRUE(test::QuatNear(thigh->transform().localRotation, before * engine::AngleAxis(30.0f, Vec3(0, 1, 0))));
    // Bone 9 is the left thigh. Its stored rotation must already match the live one while the drag
    // is still open.
    EXPECT_TRUE(test::QuatNear(Frame(0)[9], thigh->transform().localRotation));
    EXPECT_NEAR(widget->offset.y, home.y + 30.0f, 1e-4f);
    twist->OnRelease({});
    // The control follows the finger during the drag and must return to its exact starting offset.
    // Any remainder would add up over repeated twists and move the control across the screen.
    EXPECT_EQ(widget->offset, home);
    EXPECT_EQ(CameraPan::TypeOfPan, PanType::Pan);
}

// PickBone is not called here, so the control has to find a bone itself. Character 1 is selected
// to show that the chest comes from the active character and not simply from the first one.
TEST_F(Posing, TwistingBeforeAnyPickTurnsTheActiveCharactersChest) {
    auto* twist = dynamic_cast<TwistController*>(zendra::Panels::TwistCtrlr);
    SM::SelectCharacter(1);
    twist->OnPress({});
    twist->DragBy(Vec2(0.0f, 5.0f));
    EXPECT_EQ(twist->boneToRotate, test::PosingScene::Char(1)->ChestBone()->gameObject());
}

TEST_F(Posing, PickingABoneHandsItToTheTwistControl) {
    GameObject* shin = test::PosingScene::Handle(0, "shin_Bone_L");
    ASSERT_EQ(shin->layer, engine::Physics::kHandleLayer);
    // Its pick point is half-way down the shin, clear of the knee and foot targets.
    const Vec3 pick = shin->transform().TransformPoint(shin->GetComponent<engine::BoxCollider>()->center);
    // As the camera control does: a hand-over stops one-finger turning.
    GEM::DisableZoomer += [](GameObject*) { CameraPan::TypeOfPan = PanType::Transformation; };
    engine::Input::PointerDown(0, Vec2(scene->camera->WorldToScreenPoint(pick)));
    // The frame runs with the finger still down, so the hand-over takes place and the handler
    // above switches the pan type before it is checked.
    engine::World::Frame(0.02f);
    EXPECT_EQ(CameraPan::TypeOfPan, PanType::Transformation);
    engine::Input::PointerUp(0, Vec2(scene->camera->WorldToScreenPoint(pick)));
    EXPECT_EQ(dynamic_cast<TwistController*>(zendra::Panels::TwistCtrlr)->boneToRotate, shin);
    // Letting go gives the camera its one-finger turning back.
    EXPECT_EQ(CameraPan::TypeOfPan, PanType::Pan);
}

// Follows the indicator from hidden, through swinging on the picked bone, to hidden again once its
// time is up.
TEST_F(Posing, APickedBoneShowsTheSwingingBarOnItForTwoSeconds) {
    auto* twist = dynamic_cast<TwistController*>(zendra::Panels::TwistCtrlr);
    ASSERT_NE(twist->indicator, nullptr);
    EXPECT_FALSE(twist->indicator->activeSelf());
    GameObject* shin = test::PosingScene::Handle(0, "shin_Bone_L");
    twist->PickBone(shin);
    ASSERT_TRUE(twist->indicator->activeInHierarchy());
    EXPECT_EQ(twist->indicator->layer, engine::Physics::kHandleLayer);  // never in a movie
    // One frame runs before the first rotation is read, so the comparison is between two moments
    // of the swing and not with the pose the bar had when it was switched on.
    engine::World::Frame(1.0f / 60.0f);
    const Quat first = twist->indicator->transform().localRotation;
    engine::World::Frame(1.0f / 60.0f);
    EXPECT_NE(twist->indicator->transform().localRotation.value(), first);  // it swings
    // The position is taken from the bar's parent, which has to sit on the bone, while the bar's
    // own rotation keeps changing.
    const Vec3 onBone = twist->indicator->transform().parent()->position();
    EXPECT_LT(glm::length(onBone - shin->transform().position()), 1e-4f);
    // With the two frames above this makes 132 frames at 1/60 s, or 2.2 s, just past the two
    // seconds.
    for (int i = 0; i < 130; ++i) engine::World::Frame(1.0f / 60.0f);
    EXPECT_FALSE(twist->indicator->activeSelf());
}

// Runs the same drag in two edit modes. In PathsEdit it selects the character and ends one edit
// without moving the body; in AnimationEdit it moves the body and stores the new place.
TEST_F(Posing, TheBodyHandleInThePathsModeSelectsAndStoresWithoutMoving) {
    SM::SelectCharacter(0);
    SM::EditMode = EditModes::PathsEdit;
    GameObject* spine = test::PosingScene::Char(1)->SpineBone()->gameObject();
    const Vec3 before = spine->transform().position();
    int stored = 0;
    // Adds 1 only for events that name character 1, so an event for another character would leave
    // the count short.
    GEM::TransformationEnded += [&](int c, GameObject*) { stored += c == 1; };
    ASSERT_NE(spine->GetComponent<GrabBody>(), nullptr);
    test::PosingScene::Drag(scene->ScreenOf(spine), Vec2(50.0f, 0.0f));
    EXPECT_EQ(SM::ActiveAnimController, 1);
    EXPECT_EQ(stored, 1);
    // The tolerance is zero because the body must not move at all, not even slightly.
    EXPECT_TRUE(test::VecNear(spine->transform().position(), before, 0.0f));
    // In the posing mode the same drag moves the body, and the frame keeps the new root position.
    SM::EditMode = EditModes::AnimationEdit;
    test::PosingScene::Drag(scene->ScreenOf(spine), Vec2(50.0f, 0.0f));
    // The lower bound rules out a drag that was accepted but hardly moved the body, which would
    // let the stored position check below pass with no real change.
    EXPECT_GT(glm::length(spine->transform().position() - before), 0.05f);
    AnimsController* c = test::PosingScene::Char(1);
    // The clip holds the position in the parent's space, so it is compared with localPosition and
    // not with the world position.
    EXPECT_TRUE(test::VecNear(c->CurrClip()->PosFramesList[static_cast<size_t>(c->currFrameInd)],
                              spine->transform().localPosition));
}

TEST_F(Posing, ThePadWithoutASelectionSaysSoAndDrivesTheSelectedHandleOtherwise) {
    auto* pad = dynamic_cast<TransformationModeBtn*>(zendra::Panels::TrsBtnScript);
    ASSERT_NE(pad, nullptr);
    // Clears the pad's target, so the press that follows is made without a selection.
    pad->targScript = nullptr;
    pad->OnPress({});
    EXPECT_EQ(DebugDisplay::lbl->text(), "select joint at first");
    EXPECT_TRUE(test::VecNear(Vec3(DebugDisplay::lbl->color), Vec3(1, 0, 0)));

    GameObject* foot = test::PosingScene::Handle(0, "footTarg_R");
    GEM::TriggerTargetSelected(foot);
    EXPECT_TRUE(pad->gameObject()->GetComponent<engine::UIWidget>()->enabled());
    const BoneRots before = Frame(0);
    // A finger on the pad, through the pointer path (which counts it before the pad presses).
    const engine::Vec4 r = pad->gameObject()->GetComponent<engine::UIWidget>()->ScreenRect();
    // The rect is x, y, width and height, so adding half of z and w gives the centre of the pad.
    // The drag starts on the pad, yet the leg has to move.
    test::PosingScene::Drag(Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f), Vec2(60.0f, 20.0f));
    // The right leg's chain only (a small move may need the shin alone).
    const std::vector<int> changed = ChangedBones(before, Frame(0));
    ASSERT_FALSE(changed.empty());
    for (int b : changed) EXPECT_TRUE(b == 10 || b == 12) << b;
}

// Both controls are switched on first, one by a bone pick and one by a target selection. Otherwise
// the two checks at the end would pass on controls that had never been enabled.
TEST_F(Posing, SceneChangesAndDeletionSwitchTheTwistControlAndPadOff) {
    auto* twist = dynamic_cast<TwistController*>(zendra::Panels::TwistCtrlr);
    auto* pad = dynamic_cast<TransformationModeBtn*>(zendra::Panels::TrsBtnScript);
    twist->PickBone(test::PosingScene::Handle(0, "head_Bone"));
    GEM::TriggerTargetSelected(test::PosingScene::Handle(0, "footTarg_R"));
    SM::DelCharByUser();
    EXPECT_FALSE(twist->gameObject()->GetComponent<engine::UIWidget>()->enabled());
    EXPECT_FALSE(pad->gameObject()->GetComponent<engine::UIWidget>()->enabled());
}

TEST_F(Posing, TheJointMarkersFadeAndASecondRequestRestartsTheFade) {
    auto* joints = zendra::Panels::JointsDisplayPanel->GetComponent<JointsShowCtrlr>();
    ASSERT_NE(joints, nullptr);
    SM::SelectCharacter(1);
    joints->ShowHelpers();
    // The marker groups are children of the panel, named by character index, so "1" belongs to the
    // selected character and "0" must stay hidden.
    GameObject* mine = zendra::Panels::JointsDisplayPanel->transform().Find("1")->gameObject();
    GameObject* other = zendra::Panels::JointsDisplayPanel->transform().Find("0")->gameObject();
    EXPECT_TRUE(mine->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    // One marker per collider of the character, named like it.
    EXPECT_EQ(mine->transform().childCount(), static_cast<int>(test::PosingScene::Char(1)->personColliders.size()));
    EXPECT_NE(mine->transform().Find("footTarg_R"), nullptr);
    engine::World::Frame(0.25f);
    engine::World::Frame(0.25f);
    // Two frames of 0.25 s bring the opacity from 1 to 0.5, so a full fade takes one second.
    EXPECT_NEAR(joints->Opacity(), 0.5f, 1e-3f);
    joints->ShowHelpers();
    EXPECT_FLOAT_EQ(joints->Opacity(), 1.0f);
    // Four frames of 0.3 s make 1.2 s from the restart, enough for the full fade to end and switch
    // the markers off.
    engine::World::Frame(0.3f);
    engine::World::Frame(0.3f);
    engine::World::Frame(0.3f);
    engine::World::Frame(0.3f);
    EXPECT_FALSE(joints->isTurnedOn);
    EXPECT_FALSE(mine->activeSelf());
}

TEST_F(Posing, TheNearestHandleWithinTheRadiusWinsAPress) {
    GameObject* foot = test::PosingScene::Handle(0, "footTarg_R");
    const Vec2 at = scene->ScreenOf(foot);
    // The offset is about 2.2 pixels from the handle's centre, well inside the 20-point radius.
    EXPECT_EQ(engine::Input::PickHandle(*scene->camera, at + Vec2(2.0f, 1.0f)), foot);
    // Far from every handle: nothing.
    EXPECT_EQ(engine::Input::PickHandle(*scene->camera, Vec2(5.0f, 5.0f)), nullptr);
    // 30 pixels off: outside the 20-point radius at density 1, inside it at density 2 (the touch
    // area stays 40 points wide).
    EXPECT_EQ(engine::Input::PickHandle(*scene->camera, at + Vec2(0.0f, -30.0f)), nullptr);
    // At density 2 the 20-point radius covers 40 pixels, so the press 30 pixels away that missed
    // before now hits.
    engine::Screen::dpiScale = 2.0f;
    EXPECT_EQ(engine::Input::PickHandle(*scene->camera, at + Vec2(0.0f, -30.0f)), foot);
    // dpiScale is shared static state. It goes back to 1 so that the hover checks below use the
    // normal density.
    engine::Screen::dpiScale = 1.0f;
    // The mouse over it without a button lights it up.
    engine::Input::Hover(at);
    EXPECT_EQ(engine::Input::Hovered(), foot);
    auto* look = foot->GetComponent<HandleLook>();
    look->Refresh();
    // mtl refers to the renderer's material slot and not to a copy of the pointer, so the check
    // after the second Refresh reads whatever the slot holds by then.
    const auto& mtl = look->look->GetComponent<engine::MeshRenderer>()->materials[0];
    EXPECT_EQ(mtl->color, look->hoverColour);
    engine::Input::Hover(Vec2(5.0f, 5.0f));
    look->Refresh();
    EXPECT_EQ(mtl->color, look->colour);
}

// Needs no PosingScene: the component is put on a bare object and stepped by hand.
class RotateInRangeSweep : public test::ZendraTest {};

TEST_F(RotateInRangeSweep, SweepsJumpsBackAndReversesAfterEveryThirdJump) {
    GameObject* go = GameObject::Create("Indicator");
    auto* r = go->AddComponent<RotateInRange>();
    r->Min = 0.0f;
    r->Max = 3.0f;
    r->Speed = 1.0f;
    // Starting at Max makes the first steps show the direction: 3 goes to 2, then 1. Reaching a
    // limit already counts as passing it. From 1 the next step would give 0, equal to Min, and the
    // value jumps to 3 instead.
    r->currentRot = 3.0f;
    std::vector<float> angles;
    for (int i = 0; i < 12; ++i) {
        // Calling Step directly moves the angle by Speed, here 1, with no frame time involved. The
        // angles stay whole numbers, which floats hold exactly, so the list can be compared
        // without a tolerance.
        r->Step();
        angles.push_back(r->currentRot);
    }
    // Down 2, 1, jump back to 3, twice; the third jump comes with the turn of direction (up from 3
    // lands past Max and jumps to Min), then up 1, 2 and the next jump.
    EXPECT_EQ(angles, (std::vector<float>{2, 1, 3, 2, 1, 3, 0, 1, 2, 0, 1, 2}));
}
