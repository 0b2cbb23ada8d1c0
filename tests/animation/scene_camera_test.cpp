// The movie camera: poses sampled from its keys against hand-computed values (holds, straight and
// eased blends, Catmull-Rom, a cut, following), and the key edits with what they tell the document.

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "animation/SceneCamera.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zendra {
namespace {

using engine::Vec3;
using test::VecNear;

// The target always lies 10 along z from the position, so a blended target must equal the blended
// position plus the same offset. The ease shapes the segment that starts at this key; a cut acts
// on the arrival at it.
CameraKey Key(int frame, Vec3 position, EaseKind ease, bool cut = false) {
    CameraKey k;
    k.frame = frame;
    k.pose.position = position;
    k.pose.target = position + Vec3(0, 0, 10);
    k.ease = static_cast<uint8_t>(ease);
    k.cut = cut;
    return k;
}

// Keys stand ten frames apart with a different kind of segment between them, so the progress in a
// segment is (frame - key frame) / 10.
TEST(SceneCameraSample, PositionsMatchHandComputedValues) {
    std::vector<CameraKey> keys = {
        Key(10, {0, 0, 0}, EaseKind::Linear),   Key(20, {10, 0, 0}, EaseKind::QuadIn),
        Key(30, {10, 10, 0}, EaseKind::Smooth), Key(40, {0, 10, 0}, EaseKind::Smooth),
        Key(50, {0, 0, 0}, EaseKind::Hold),     Key(60, {5, 5, 5}, EaseKind::Linear),
        Key(70, {100, 0, 0}, EaseKind::Linear, true),
    };
    // Only the key at 20 differs from roll 0 and field of view 60, so roll and lens change just in
    // the segments that use it.
    keys[1].pose.roll = 20;
    keys[1].pose.fieldOfView = 40;
    struct Case {
        const char* name;
        double frame;
        Vec3 position;
        float roll, fov;
    };
    // At frame 12.5 the progress is 0.25: x = 2.5, roll = 5, field of view = 60 - 5 = 55. At frame
    // 35 the positions give x = (-10 + 90) / 16 = 5 and y = (90 + 90) / 16 = 11.25, above both
    // keys, since the curve may overshoot.
    const Case cases[] = {
        {"before the first key it holds", 0, {0, 0, 0}, 0, 60},
        {"on a key", 20, {10, 0, 0}, 20, 40},
        {"linear midpoint", 15, {5, 0, 0}, 10, 50},
        {"fractional frame", 12.5, {2.5f, 0, 0}, 5, 55},
        // Quad-in at u = 0.5 has gone a quarter of the way.
        {"quad-in midpoint", 25, {10, 2.5f, 0}, 15, 45},
        // Catmull-Rom at t = 1/2 is (-p0 + 9 p1 + 9 p2 - p3) / 16 with p0..p3 the keys at 20..50;
        // roll (-20 + 0 + 0 - 0) / 16, field of view (-40 + 540 + 540 - 60) / 16.
        {"Catmull-Rom midpoint", 35, {5, 11.25f, 0}, -1.25f, 61.25f},
        {"hold keeps the key", 59, {0, 0, 0}, 0, 60},
        {"hold reaches the next key on it", 60, {5, 5, 5}, 0, 60},
        {"before a cut the camera holds", 69, {5, 5, 5}, 0, 60},
        {"the cut jumps", 70, {100, 0, 0}, 0, 60},
        {"after the last key it holds", 500, {100, 0, 0}, 0, 60},
    };
    for (const Case& c : cases) {
        const CameraPose p = SampleCameraKeys(keys, c.frame);
        EXPECT_TRUE(VecNear(p.position, c.position)) << c.name;
        // Holds for the curve as well, because its weights add up to 1 and leave the constant
        // offset unchanged.
        EXPECT_TRUE(VecNear(p.target, c.position + Vec3(0, 0, 10))) << c.name;
        EXPECT_NEAR(p.roll, c.roll, 1e-4f) << c.name;
        EXPECT_NEAR(p.fieldOfView, c.fov, 1e-4f) << c.name;
    }
}

// The third key shares its x with the second, so it is y that reveals whether the curve looked
// past the cut.
TEST(SceneCameraSample, TheCurveNeverReachesAcrossACut) {
    // With the cut key as p3 the midpoint would dip to y = -10/16.
    const std::vector<CameraKey> keys = {Key(0, {0, 0, 0}, EaseKind::Smooth), Key(10, {10, 0, 0}, EaseKind::Smooth),
                                         Key(20, {10, 10, 0}, EaseKind::Smooth, true)};
    EXPECT_TRUE(VecNear(SampleCameraKeys(keys, 5).position, {5, 0, 0}));
}

TEST(SceneCameraSample, OvershootingEasesKeepTheFieldOfViewALens) {
    std::vector<CameraKey> keys = {Key(0, {0, 0, 0}, EaseKind::BackIn), Key(10, {0, 0, 0}, EaseKind::Linear)};
    keys[0].pose.fieldOfView = 179;
    keys[1].pose.fieldOfView = 1;
    // Half-frame steps sample the dip between whole frames too, as playback may ask for fractional
    // frames.
    for (double f = 0; f <= 10; f += 0.5) {
        const float fov = SampleCameraKeys(keys, f).fieldOfView;
        EXPECT_GE(fov, CameraPose::kMinFieldOfView) << f;
        EXPECT_LE(fov, CameraPose::kMaxFieldOfView) << f;
    }
}

// The follow value indexes the list of points, where an empty optional means there is no point for
// that character. Following replaces only the aim; the position still comes from the keys.
TEST(SceneCameraSample, AFollowingKeyAimsAtItsCharacterAndHandsTheAimOnSmoothly) {
    std::vector<CameraKey> keys = {Key(0, {0, 0, -10}, EaseKind::Linear), Key(10, {0, 0, -10}, EaseKind::Linear)};
    keys[0].follow = 1;
    const std::vector<std::optional<Vec3>> points = {std::nullopt, Vec3(4, 2, 0)};
    // The keys' own aim is (0, 0, 0); the character stands at (4, 2, 0).
    EXPECT_TRUE(VecNear(SampleCameraKeys(keys, -3, points).target, {4, 2, 0}));
    // Before the first key its pose is held, and the held pose follows the character as well.
    EXPECT_TRUE(VecNear(SampleCameraKeys(keys, 0, points).target, {4, 2, 0}));
    // The second key does not follow, so the aim blends from the character to that key's own
    // target: half-way between (4, 2, 0) and the origin is (2, 1, 0).
    EXPECT_TRUE(VecNear(SampleCameraKeys(keys, 5, points).target, {2, 1, 0}));
    EXPECT_TRUE(VecNear(SampleCameraKeys(keys, 10, points).target, {0, 0, 0}));
    EXPECT_TRUE(VecNear(SampleCameraKeys(keys, 5, points).position, {0, 0, -10}));
    // A character that is not there leaves the key's own aim.
    keys[0].follow = 3;
    EXPECT_TRUE(VecNear(SampleCameraKeys(keys, 0, points).target, {0, 0, 0}));
}

// An unrotated camera looks along +z with +y up. The first half checks the axes one by one, the
// second sends a general pose through an engine camera and back.
TEST(SceneCameraSample, RotationLooksAtTheTargetAndRollsClockwise) {
    CameraPose p;
    p.position = {0, 0, 0};
    p.target = {10, 0, 0};
    EXPECT_TRUE(VecNear(CameraRotation(p) * Vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(VecNear(CameraRotation(p) * Vec3(0, 1, 0), {0, 1, 0}));
    p.target = {0, 0, 10};
    p.roll = 90;
    // Rolled a quarter turn, the camera's up points to its left: the picture turns clockwise.
    EXPECT_TRUE(VecNear(CameraRotation(p) * Vec3(0, 1, 0), {-1, 0, 0}));

    engine::GameObject* go = engine::GameObject::Create("cam");
    auto* cam = go->AddComponent<engine::Camera>();
    p.position = {1, 2, 3};
    p.target = {4, 0, 9};
    p.roll = 25;
    p.fieldOfView = 35;
    ApplyCameraPose(p, *cam);
    // A camera stores no aim distance, so it has to be passed in to rebuild the target. The offset
    // (3, -2, 6) has length 7.
    const CameraPose back = PoseOfCamera(*cam, glm::length(p.target - p.position));
    EXPECT_TRUE(VecNear(back.position, p.position));
    EXPECT_TRUE(VecNear(back.target, p.target, 1e-3f));
    EXPECT_NEAR(back.roll, 25, 1e-3f);
    EXPECT_FLOAT_EQ(back.fieldOfView, 35);
    // This test runs without the ZendraTest fixture and so removes its object itself.
    engine::GameObject::Destroy(go);
}

// Counts the CameraChanged events from the start of each test, so a test can tell an edit that
// took effect from one that was refused or changed nothing.
class SceneCameraEdit : public test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        GameEventManager::CameraChanged += [this] { ++changes; };
    }
    // The keys' frames in stored order, not sorted here, so a wrong order in the camera would
    // show.
    static std::vector<int> Frames() {
        std::vector<int> f;
        for (const CameraKey& k : SceneCamera::Keys()) f.push_back(k.frame);
        return f;
    }
    int changes = 0;
};

// The keys are set as 30, 10, 20 on purpose: each one has to be inserted at its place, not
// appended.
TEST_F(SceneCameraEdit, KeysStayInFrameOrderThroughSetMoveAndDelete) {
    CameraPose a, b;
    b.position = {3, 3, 3};
    EXPECT_TRUE(SceneCamera::SetKey(30, a));
    EXPECT_TRUE(SceneCamera::SetKey(10, a));
    EXPECT_TRUE(SceneCamera::SetKey(20, a));
    EXPECT_EQ(Frames(), (std::vector<int>{10, 20, 30}));
    // A new key starts with the smooth ease.
    EXPECT_EQ(SceneCamera::EaseAt(20), EaseKind::Smooth);

    // Replacing the pose keeps the key's own settings.
    ASSERT_TRUE(SceneCamera::SetEase(20, EaseKind::CubicOut));
    ASSERT_TRUE(SceneCamera::SetCut(20, true));
    ASSERT_TRUE(SceneCamera::SetFollow(20, 2));
    EXPECT_TRUE(SceneCamera::SetKey(20, b));
    const CameraKey* k = SceneCamera::KeyAt(20);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->pose, b);
    EXPECT_EQ(SceneCamera::EaseAt(20), EaseKind::CubicOut);
    EXPECT_TRUE(k->cut);
    EXPECT_EQ(k->follow, std::optional<uint8_t>(2));

    EXPECT_FALSE(SceneCamera::MoveKey(20, 30)) << "another key stands there";
    EXPECT_FALSE(SceneCamera::MoveKey(21, 25)) << "no key to move";
    EXPECT_FALSE(SceneCamera::MoveKey(20, -1));
    // The move carries the key past the one at 30, so it must change places in the list and take
    // its pose along.
    EXPECT_TRUE(SceneCamera::MoveKey(20, 40));
    EXPECT_EQ(Frames(), (std::vector<int>{10, 30, 40}));
    EXPECT_EQ(SceneCamera::KeyAt(40)->pose, b);

    // The search is strictly later or earlier than the given frame, and that frame need not hold a
    // key: from 5 the next key is 10.
    EXPECT_EQ(SceneCamera::NextKey(10), std::optional<int>(30));
    EXPECT_EQ(SceneCamera::NextKey(5), std::optional<int>(10));
    EXPECT_EQ(SceneCamera::NextKey(40), std::nullopt);
    EXPECT_EQ(SceneCamera::PreviousKey(30), std::optional<int>(10));
    EXPECT_EQ(SceneCamera::PreviousKey(10), std::nullopt);

    EXPECT_TRUE(SceneCamera::DeleteKey(30));
    EXPECT_FALSE(SceneCamera::DeleteKey(30));
    EXPECT_EQ(Frames(), (std::vector<int>{10, 40}));
}

// Loading raises the change event, so listeners can refresh, but leaves the document clean. An
// edit does both.
TEST_F(SceneCameraEdit, EditsMarkTheDocumentAndLoadsDoNot) {
    // Gives the document a clean state to start from; without it the later unsaved check would
    // prove nothing.
    EditorDocument::Opened(true);
    ASSERT_FALSE(EditorDocument::Unsaved());
    ASSERT_TRUE(SceneCamera::Load({Key(5, {1, 1, 1}, EaseKind::Linear)}));
    EXPECT_FALSE(EditorDocument::Unsaved()) << "a read scene is not a change";
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(SceneCamera::SetKey(8, CameraPose{}));
    EXPECT_TRUE(EditorDocument::Unsaved());
    // Changes since the last save are a bit set with one bit for each DocChange value.
    EXPECT_TRUE(EditorDocument::ChangedSinceSave() & (1u << static_cast<unsigned>(DocChange::Camera)));
    EXPECT_EQ(changes, 2);
    // Setting what is already there is no change.
    ASSERT_TRUE(SceneCamera::SetKey(8, CameraPose{}));
    ASSERT_TRUE(SceneCamera::SetCut(8, false));
    EXPECT_EQ(changes, 2);
}

// Each refusal returns false and must leave the keys and the event count alone. Refused are a
// field of view of 0, values that are not numbers, and frames outside 0 to kMaxCameraFrame.
TEST_F(SceneCameraEdit, RefusesWhatCannotBeStored) {
    CameraPose bad;
    bad.fieldOfView = 0;
    EXPECT_FALSE(SceneCamera::SetKey(1, bad));
    // Puts the lens right again, so that the NaN position alone causes the next refusal.
    bad.fieldOfView = 60;
    bad.position.x = NAN;
    EXPECT_FALSE(SceneCamera::SetKey(1, bad));
    EXPECT_FALSE(SceneCamera::SetKey(-1, CameraPose{}));
    EXPECT_FALSE(SceneCamera::SetKey(kMaxCameraFrame + 1, CameraPose{}));
    // A valid key has to exist at frame 1, or the next two calls would fail merely for want of a
    // key.
    ASSERT_TRUE(SceneCamera::SetKey(1, CameraPose{}));
    EXPECT_FALSE(SceneCamera::SetFollow(1, 5));
    EXPECT_FALSE(SceneCamera::SetBezier(1, {0, NAN, 1, 1}));
    // Out of order keys are not a camera.
    EXPECT_FALSE(SceneCamera::Load({Key(5, {}, EaseKind::Linear), Key(5, {}, EaseKind::Linear)}));
    // Two keys on frame 5 make the whole load fail, and the key from before is still there: the
    // old list is not cleared before the new one is accepted.
    EXPECT_EQ(SceneCamera::Keys().size(), 1u);
    // The one event comes from the single successful SetKey.
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace zendra
