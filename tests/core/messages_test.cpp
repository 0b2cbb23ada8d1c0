/*
 * Checks the on-screen message line, the timed label and the running text by advancing them in
 * fixed time steps, so that the length of a phase can be counted. A message passes from FadeIn
 * through Display and FadeOut to TurnedOff. DebugDisplay keeps its phase and its list of shown
 * messages in static state, and StartLine must run before a message can reach a label.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/DebugDisplay.h"
#include "core/LabelEffects.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UILabel.h"
#include "engine/World.h"

using namespace zendra;

class MessageLineTest : public test::ZendraTest {
protected:
    engine::UILabel* label = nullptr;
    void StartLine() {
        engine::GameObject* go = engine::GameObject::Create("DebugLabel");
        label = go->AddComponent<engine::UILabel>();
        go->AddComponent<DebugDisplay>();
        // The frame has zero length, so the line starts without any fade time passing.
        engine::World::Frame(0.0f);  // runs Start
    }
    // Steps until the phase changes; returns the number of steps spent in `phase`.
    int StepsIn(Phase phase) {
        // The cap ends the loop if a phase never changes, so the test fails on the count instead
        // of hanging. The result is 0 when the line is not in the phase asked for.
        int n = 0;
        while (DebugDisplay::displayPhase == phase && n < 10000) {
            DebugDisplay::Step(0.02f);
            ++n;
        }
        return n;
    }
};

TEST_F(MessageLineTest, DefaultMessageFadesInHoldsAndFadesOut) {
    StartLine();
    EXPECT_FALSE(label->enabled());
    DebugDisplay::DisplayText("hello");
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text(), "hello");
    // Each count includes the one step that only switches the phase.
    EXPECT_EQ(StepsIn(Phase::FadeIn), 23 + 1);  // 23 steps of +0.04 reach 0.92
    int hold = StepsIn(Phase::Display);         // 3 s of 0.02 steps
    // Three seconds at 0.02 make 150 steps; the two spare steps allow for rounding in the summed
    // float time.
    EXPECT_GE(hold, 150 + 1);
    EXPECT_LE(hold, 152 + 1);
    EXPECT_EQ(StepsIn(Phase::FadeOut), 21 + 1);
    EXPECT_EQ(DebugDisplay::displayPhase, Phase::TurnedOff);
    EXPECT_FALSE(label->enabled());
}

TEST_F(MessageLineTest, CallsBeforeStartAreIgnored) {
    // No label exists yet, and the message must be dropped rather than kept: once the line starts,
    // it is still off and empty.
    DebugDisplay::DisplayText("too early");
    StartLine();
    EXPECT_EQ(DebugDisplay::displayPhase, Phase::TurnedOff);
    EXPECT_EQ(label->text(), "");
}

TEST_F(MessageLineTest, ANewMessageReplacesTheOldAndRedStaysRed) {
    StartLine();
    DebugDisplay::DisplayText("first", 5.0f);
    DebugDisplay::DisplayError("missing file");
    EXPECT_EQ(label->text(), "missing file");
    // The error brings its own default hold of 3 seconds and does not inherit the 5 seconds of the
    // message it replaces.
    EXPECT_FLOAT_EQ(DebugDisplay::DisplayTime, 3.0f);
    StepsIn(Phase::FadeIn);
    EXPECT_EQ(label->color.r, 1.0f);
    EXPECT_EQ(label->color.g, 0.0f);
    EXPECT_GT(label->alpha(), 0.85f);
}

TEST_F(MessageLineTest, ZeroHoldGoesStraightToFadeOut) {
    StartLine();
    DebugDisplay::DisplayText("x", 0.0f);
    StepsIn(Phase::FadeIn);
    // The single step is the one that switches the phase. The second message then arrives during
    // the fade-out, starts again from FadeIn and holds for 0.5 / 0.02 = 25 steps plus the
    // switching one.
    EXPECT_EQ(StepsIn(Phase::Display), 1);
    DebugDisplay::DisplayText("y", 0.5f);
    StepsIn(Phase::FadeIn);
    EXPECT_NEAR(StepsIn(Phase::Display), 26, 1);
}

TEST_F(MessageLineTest, TimedLabelShowsOnEachSwitchOnThenTurnsItsObjectOff) {
    engine::GameObject* go = engine::GameObject::Create("tip");
    auto* lbl = go->AddComponent<engine::UILabel>();
    auto* timed = go->AddComponent<TurnOffByTime>();
    timed->DisplayTime = 0.1f;
    // The label is already found when AddComponent returns, before any frame has run.
    EXPECT_EQ(TurnOffByTime::lbl, lbl);
    timed->OnEnable();
    EXPECT_EQ(timed->displayPhase, Phase::Display);
    // The loop stops as soon as the object turns itself off, and after 100 frames, or 2 seconds,
    // at the latest.
    for (int i = 0; i < 100 && go->activeSelf(); ++i) engine::World::Frame(0.02f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_LE(lbl->alpha(), 0.1f);
    go->SetActive(true);
    EXPECT_EQ(timed->displayPhase, Phase::Display);
    EXPECT_FLOAT_EQ(lbl->alpha(), 1.0f);
}

TEST(RunningTextTest, TypesInThenRunsOutAndStartsOver) {
    RunningText rt;
    engine::UILabel label;
    label.SetText("abc");
    rt.mLabel = &label;
    rt.mText = u"abc";
    rt.delay = 0.1f;
    std::vector<std::string> shown;
    float now = 0.0f;
    for (int i = 0; i < 8; ++i, now += 0.1f) {
        rt.Step(now);
        shown.push_back(label.text());
    }
    // One letter comes in per delay. On the way out each lost letter is replaced by two spaces at
    // the end, so "abc" finishes as six spaces. That blank stays for one more step, and the eighth
    // step begins again with "a".
    std::vector<std::string> expected = {"a", "ab", "abc", "bc  ", "c    ", "      ", "      ", "a"};
    EXPECT_EQ(shown, expected);
}

TEST_F(MessageLineTest, EveryKindReachesTheSinkAndTheLineInItsColour) {
    StartLine();
    struct Case {
        void (*show)(const std::string&);
        MessageKind kind;
        engine::Vec4 colour;
    } cases[] = {
        {[](const std::string& t) { DebugDisplay::DisplayInfo(t); }, MessageKind::info, engine::Vec4(1, 1, 1, 1)},
        {[](const std::string& t) { DebugDisplay::DisplayWarning(t); }, MessageKind::warning, engine::Vec4(1, 0.75f, 0.1f, 1)},
        {[](const std::string& t) { DebugDisplay::DisplayError(t); }, MessageKind::error, engine::Vec4(1, 0, 0, 1)},
        // A red DisplayText is an error too, whoever calls it.
        {[](const std::string& t) { DebugDisplay::DisplayText(t, 1, 0, 0, 1); }, MessageKind::error, engine::Vec4(1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        c.show("note");
        EXPECT_EQ(DebugDisplay::Last().kind, c.kind);
        EXPECT_EQ(DebugDisplay::Last().colour, c.colour);
        EXPECT_EQ(label->color, c.colour);
        EXPECT_EQ(label->text(), "note");
    }
    EXPECT_EQ(DebugDisplay::Shown().size(), std::size(cases));
    // The sink keeps the newest 64 and forgets at a reset.
    for (int i = 0; i < 100; ++i) DebugDisplay::DisplayInfo(std::to_string(i));
    // Of the messages 0 to 99 the newest 64 remain, so the oldest one kept is 100 - 64 = 36.
    EXPECT_EQ(DebugDisplay::Shown().size(), 64u);
    EXPECT_EQ(DebugDisplay::Shown().front().text, "36");
    EXPECT_EQ(DebugDisplay::Last().text, "99");
    DebugDisplay::Reset();
    EXPECT_TRUE(DebugDisplay::Shown().empty());
    // With nothing shown, Last still returns a message, one with empty text.
    EXPECT_EQ(DebugDisplay::Last().text, "");
}

TEST_F(MessageLineTest, ColourMarkUpStaysOffTheTerminal) {
    StartLine();
    // The log has to be audible for the capture to receive the line; it is silenced again as soon
    // as the text is fetched.
    engine::Log::SetQuiet(false);
    testing::internal::CaptureStderr();
    DebugDisplay::DisplayInfo("[000077]avi saved[-] to [FFFF00]folder");
    const std::string err = testing::internal::GetCapturedStderr();
    engine::Log::SetQuiet(true);
    EXPECT_NE(err.find("message: avi saved to folder"), std::string::npos) << err;
    EXPECT_EQ(err.find('['), err.find("[zendra]")) << err;  // no mark-up after the prefix
    EXPECT_EQ(label->text(), "[000077]avi saved[-] to [FFFF00]folder");  // the label keeps its colours
}
