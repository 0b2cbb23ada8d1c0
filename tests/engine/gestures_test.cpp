// The gesture layer: pans with one or two fingers, pinches, the one-finger flag, wheel pinches.

#include "engine/Gestures.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "engine/Screen.h"

namespace {

using engine::GestureUpdate;
using engine::Gestures;
using engine::Vec2;

// Feeds touches and wheel steps to the static Gestures layer and checks which reports come out.
// AddBoth registers a pan for one or two fingers and a pinch, whose callbacks fill the four
// vectors, so their sizes tell how many steps and completions arrived. Translations and scale
// deltas are steps since the previous report, not totals; only the first report of a gesture
// reaches back to its start.
class GesturesTest : public zendra::test::ZendraTest {
protected:
    std::vector<GestureUpdate> pans, panEnds, pinches, pinchEnds;
    void AddBoth() {
        Gestures::AddPanRecognizer(
            1, 2, [this](const GestureUpdate& g) { pans.push_back(g); },
            [this](const GestureUpdate& g) { panEnds.push_back(g); });
        Gestures::AddPinchRecognizer([this](const GestureUpdate& g) { pinches.push_back(g); },
                                     [this](const GestureUpdate& g) { pinchEnds.push_back(g); });
    }
};

TEST_F(GesturesTest, OneFingerPanReportsStepsAfterTheThresholdAndCompletesOnLift) {
    AddBoth();
    Gestures::TouchDown(0, {100, 100});
    EXPECT_TRUE(Gestures::oneFinger());
    Gestures::TouchMove(0, {101, 100});  // below the threshold: still a tap
    EXPECT_TRUE(pans.empty());
    Gestures::TouchMove(0, {105, 103});
    Gestures::TouchMove(0, {115, 103});
    ASSERT_EQ(pans.size(), 2u);
    // The first report carries the whole way since touch-down.
    EXPECT_EQ(pans[0].translation, Vec2(5, 3));
    // From x 105 to 115: the step alone, not the 15 since touch-down.
    EXPECT_EQ(pans[1].translation, Vec2(10, 0));
    EXPECT_EQ(pans[1].touchCount, 1);
    Gestures::TouchUp(0, {115, 103});
    EXPECT_FALSE(Gestures::oneFinger());
    EXPECT_EQ(panEnds.size(), 1u);
    EXPECT_TRUE(pinches.empty());
}

TEST_F(GesturesTest, TranslationIsInPointsOnADenseScreen) {
    // The scale is static, so it is set back at the end. Here 40 and -20 pixels make 20 and -10
    // points.
    engine::Screen::dpiScale = 2.0f;
    AddBoth();
    Gestures::TouchDown(0, {0, 0});
    Gestures::TouchMove(0, {40, -20});
    ASSERT_EQ(pans.size(), 1u);
    EXPECT_EQ(pans[0].translation, Vec2(20, -10));
    engine::Screen::dpiScale = 1.0f;
}

TEST_F(GesturesTest, ASecondFingerReanchorsThePanAndMovesTheCentroid) {
    AddBoth();
    Gestures::TouchDown(0, {100, 100});
    Gestures::TouchMove(0, {110, 100});
    Gestures::TouchDown(1, {200, 100});  // the centroid jumps by 50: no movement
    EXPECT_FALSE(Gestures::oneFinger());
    ASSERT_EQ(pans.size(), 1u);
    Gestures::TouchMove(0, {110, 110});
    Gestures::TouchMove(1, {200, 110});
    ASSERT_EQ(pans.size(), 3u);
    // One of two fingers moved by 10, so the centroid moved by half of that, from (155, 100) to
    // (155, 105).
    EXPECT_EQ(pans[1].translation, Vec2(0, 5));
    EXPECT_EQ(pans[2].touchCount, 2);
    EXPECT_TRUE(pinches.empty()) << "fingers moving together are no pinch";
    Gestures::TouchUp(1, {200, 110});
    EXPECT_TRUE(panEnds.empty()) << "one finger still pans";
    Gestures::TouchUp(0, {110, 110});
    EXPECT_EQ(panEnds.size(), 1u);
}

TEST_F(GesturesTest, SpreadingTwoFingersIsAPositivePinchAndLiftingOneCompletesIt) {
    AddBoth();
    Gestures::TouchDown(0, {100, 100});
    Gestures::TouchDown(1, {200, 100});
    Gestures::TouchMove(1, {204, 100});  // 4 points: below the pinch threshold
    EXPECT_TRUE(pinches.empty());
    Gestures::TouchMove(1, {210, 100});
    Gestures::TouchMove(0, {90, 100});
    ASSERT_EQ(pinches.size(), 2u);
    // Measured from the distance at touch-down, 100, not from the unreported 104: 110 / 100 - 1 =
    // 0.1.
    EXPECT_NEAR(pinches[0].scaleDelta, 0.1f, 1e-5f);
    EXPECT_NEAR(pinches[1].scaleDelta, 120.0f / 110.0f - 1.0f, 1e-5f);
    Gestures::TouchMove(0, {150, 100});
    // The distance shrinks from 120 to 60, and 60 / 120 - 1 is -0.5.
    EXPECT_LT(pinches.back().scaleDelta, 0.0f);
    Gestures::TouchUp(0, {150, 100});
    EXPECT_EQ(pinchEnds.size(), 1u);
}

TEST_F(GesturesTest, WheelNotchIsOneCompletePinch) {
    AddBoth();
    Gestures::WheelPinch(-2.0f, Vec2(0.0f));
    ASSERT_EQ(pinches.size(), 1u);
    // A tenth for each wheel step, so -2 gives -0.2. The completion comes in the same call, as no
    // finger will lift.
    EXPECT_FLOAT_EQ(pinches[0].scaleDelta, -0.2f);
    EXPECT_EQ(pinchEnds.size(), 1u);
    EXPECT_TRUE(pans.empty());
}

TEST_F(GesturesTest, ThreeFingersEndATwoFingerPan) {
    AddBoth();
    Gestures::TouchDown(0, {0, 0});
    Gestures::TouchMove(0, {10, 0});
    Gestures::TouchDown(1, {50, 0});
    Gestures::TouchDown(2, {90, 0});
    EXPECT_EQ(panEnds.size(), 1u);
    Gestures::TouchMove(2, {99, 0});
    // Still the one report from finger 0's first move: a third finger is over the pan's limit of
    // two, so its move adds nothing.
    EXPECT_EQ(pans.size(), 1u);
}

TEST_F(GesturesTest, RecogniserRemovedInsideItsHandlerNeverFiresAgain) {
    int calls = 0;
    Gestures::Token t = 0;
    // The handler captures t by reference because the token is only known once this call returns.
    t = Gestures::AddPanRecognizer(
        1, 1,
        [&](const GestureUpdate&) {
            ++calls;
            Gestures::RemoveRecognizer(t);
            Gestures::AddPanRecognizer(1, 1, nullptr, nullptr);  // may move the list
        },
        [&](const GestureUpdate&) { ++calls; });
    Gestures::TouchDown(0, {0, 0});
    Gestures::TouchMove(0, {10, 0});
    Gestures::TouchMove(0, {20, 0});
    Gestures::TouchUp(0, {20, 0});
    // Neither the second move nor the completion on lift may reach the removed recogniser.
    EXPECT_EQ(calls, 1);
    // The one left is the recogniser added inside the handler, whose callbacks are null.
    EXPECT_EQ(Gestures::RecognizerCount(), 1u);
}

}  // namespace
