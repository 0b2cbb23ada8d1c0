// The tap router: which widget a pointer reaches, and what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/UIGrid.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UITextInput.h"

using namespace engine;

namespace {

class UiInputTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        // The base set-up runs first, then the screen is pinned so that the coordinates in the
        // tests do not depend on the real display. These are static values, set again for each
        // test.
        ZendraTest::SetUp();
        Screen::width = 800;
        Screen::height = 600;
        Screen::dpiScale = 1.0f;
    }
    // A 100 x 100 button with its bottom-left corner at (x, y).
    UIButton* Button(const std::string& name, float x, float y, int depth = 0, GameObject* parent = nullptr) {
        auto* b = GameObject::Create(name, parent)->AddComponent<UIButton>();
        b->anchor = Anchor::BottomLeft;
        b->offset = Vec2(x, y);
        b->size = Vec2(100, 100);
        b->depth = depth;
        return b;
    }
};

// Records every pointer hook it receives, as a component beside a widget.
struct Recorder : Component {
    // Borrowed from the test, which must keep it alive as long as the object can receive events.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void OnPress(const PointerEvent&) override { log->push_back("press"); }
    void OnDrag(const PointerEvent&) override { log->push_back("drag"); }
    void OnRelease(const PointerEvent&) override { log->push_back("release"); }
    void OnClick(const PointerEvent&) override { log->push_back("click"); }
};

TEST_F(UiInputTest, TopMostByDepthThenLaterCreated) {
    // a covers 0 to 100 on both axes and b covers 50 to 150, so (75, 75) lies in both.
    UIButton* a = Button("a", 0, 0, 1);
    UIButton* b = Button("b", 50, 50, 0);
    EXPECT_EQ(UIInput::HitTest(Vec2(75, 75)), a) << "higher depth wins";
    b->depth = 1;
    EXPECT_EQ(UIInput::HitTest(Vec2(75, 75)), b) << "equal depth: the later one";
    b->gameObject()->SetActive(false);
    EXPECT_EQ(UIInput::HitTest(Vec2(75, 75)), a) << "hidden widgets take nothing";
    // b is already inactive as an object; disabling a as a component takes it out of the hit test
    // as well, and nothing is left under the point.
    a->SetEnabled(false);
    EXPECT_EQ(UIInput::HitTest(Vec2(75, 75)), nullptr);
    // Labels are not interactive: a tap goes through them.
    auto* label = GameObject::Create("l")->AddComponent<UILabel>();
    label->anchor = Anchor::BottomLeft;
    label->size = Vec2(800, 600);
    EXPECT_FALSE(UIInput::IsOverUI(Vec2(75, 75)));
}

TEST_F(UiInputTest, PressDragReleaseReachEveryComponentAndClickNeedsReleaseOnTheWidget) {
    std::vector<std::string> log;
    UIButton* b = Button("b", 0, 0);
    b->gameObject()->AddComponent<Recorder>(&log);
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    EXPECT_TRUE(Input::PointerDown(0, Vec2(10, 10)));
    EXPECT_TRUE(b->pressed());
    EXPECT_TRUE(Input::PointerMove(0, Vec2(20, 10)));
    EXPECT_TRUE(Input::PointerUp(0, Vec2(20, 10)));
    EXPECT_EQ(log, (std::vector<std::string>{"press", "drag", "release", "click"}));
    EXPECT_EQ(clicks, 1);
    log.clear();
    Input::PointerDown(0, Vec2(10, 10));
    Input::PointerUp(0, Vec2(300, 300));  // released elsewhere: no click
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(clicks, 1);
    // Missing the UI leaves the pointer to the scene.
    EXPECT_FALSE(Input::PointerDown(1, Vec2(500, 500)));
    EXPECT_FALSE(Input::PointerMove(1, Vec2(510, 500)));
    EXPECT_FALSE(Input::PointerUp(1, Vec2(510, 500)));
}

// What a pad's handler asks at its press and release: the finger on the pad is already counted.
struct FingerProbe : Component {
    std::vector<bool> oneFinger;
    void OnPress(const PointerEvent&) override { oneFinger.push_back(Gestures::oneFinger()); }
    void OnRelease(const PointerEvent&) override { oneFinger.push_back(Gestures::oneFinger()); }
};

TEST_F(UiInputTest, TheFingerOnAWidgetIsCountedBeforeTheWidgetHearsOfIt) {
    auto* probe = Button("pad", 0, 0)->gameObject()->AddComponent<FingerProbe>();
    Input::PointerDown(0, Vec2(10, 10));
    Input::PointerUp(0, Vec2(10, 10));
    EXPECT_EQ(probe->oneFinger, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Gestures::oneFinger());
    // With another finger on the scene, the pad's is the second.
    probe->oneFinger.clear();
    Input::PointerDown(1, Vec2(500, 500));
    Input::PointerDown(0, Vec2(10, 10));
    Input::PointerUp(0, Vec2(10, 10));
    Input::PointerUp(1, Vec2(500, 500));
    EXPECT_EQ(probe->oneFinger, (std::vector<bool>{false, false}));
}

TEST_F(UiInputTest, DisabledButtonTakesTheTapButCallsNothing) {
    UIButton* b = Button("b", 0, 0);
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    b->isEnabled = false;
    EXPECT_TRUE(Input::PointerDown(0, Vec2(10, 10))) << "still in front of the scene";
    Input::PointerUp(0, Vec2(10, 10));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInputTest, WidgetDestroyedByItsOwnClickIsHandledSafely) {
    UIButton* b = Button("close", 0, 0);
    std::vector<std::string> log;
    b->gameObject()->AddComponent<Recorder>(&log);
    b->onClick = [b] { GameObject::Destroy(b->gameObject()); };
    Input::PointerDown(0, Vec2(10, 10));
    EXPECT_TRUE(Input::PointerUp(0, Vec2(10, 10)));
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"})) << "the recorder died with the object";
    // Destroyed while pressed: the UI keeps the pointer until release.
    UIButton* c = Button("c", 0, 0);
    Input::PointerDown(0, Vec2(10, 10));
    GameObject::Destroy(c->gameObject());
    EXPECT_TRUE(Input::PointerMove(0, Vec2(12, 10)));
    EXPECT_TRUE(Input::PointerUp(0, Vec2(12, 10)));
}

TEST_F(UiInputTest, DragFromAButtonInAListScrollsInsteadOfClicking) {
    auto* view = GameObject::Create("view")->AddComponent<UIScrollView>();
    view->anchor = Anchor::BottomLeft;
    view->size = Vec2(100, 100);
    auto* grid = GameObject::Create("grid", view->gameObject())->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 1;
    std::vector<UIButton*> items;
    int clicks = 0;
    for (int i = 0; i < 4; ++i) {
        items.push_back(GameObject::Create("i", grid->gameObject())->AddComponent<UIButton>());
        items.back()->size = Vec2(100, 50);
        items.back()->onClick = [&] { ++clicks; };
    }
    grid->Reposition();
    int started = 0, finished = 0;
    view->onDragStarted = [&] { ++started; };
    view->onDragFinished = [&] { ++finished; };
    // Items 2 and 3 lie below the view: clipped away, a tap there misses.
    EXPECT_EQ(UIInput::HitTest(Vec2(50, -20)), nullptr);
    EXPECT_EQ(UIInput::HitTest(Vec2(50, 80)), items[0]);
    // A small wobble is still a tap.
    Input::PointerDown(0, Vec2(50, 80));
    Input::PointerMove(0, Vec2(50, 83));
    Input::PointerUp(0, Vec2(50, 83));
    EXPECT_EQ(clicks, 1);
    // A real drag scrolls by the whole movement and does not click.
    float top = grid->ScreenRect().y + grid->ScreenRect().w;
    Input::PointerDown(0, Vec2(50, 60));
    Input::PointerMove(0, Vec2(50, 75));
    Input::PointerMove(0, Vec2(50, 90));
    Input::PointerUp(0, Vec2(50, 90));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(grid->ScreenRect().y + grid->ScreenRect().w, top + 30.0f);
    EXPECT_FALSE(items[0]->pressed());
    // The wheel scrolls the list under the pointer.
    EXPECT_TRUE(UIInput::Wheel(Vec2(50, 50), 20.0f));
    EXPECT_FLOAT_EQ(grid->ScreenRect().y + grid->ScreenRect().w, top + 50.0f);
}

TEST_F(UiInputTest, TypingGoesToTheFocusedInputUntilSubmitOrATapElsewhere) {
    auto* in = GameObject::Create("in")->AddComponent<UITextInput>();
    in->anchor = Anchor::BottomLeft;
    std::string submitted;
    in->onSubmit = [&](const std::string& v) { submitted = v; };
    EXPECT_FALSE(UIInput::TextEntered("x")) << "no focus yet";
    Input::PointerDown(0, Vec2(10, 10));
    Input::PointerUp(0, Vec2(10, 10));
    EXPECT_TRUE(in->isSelected());
    EXPECT_TRUE(UIInput::TextEntered("Scene_01"));
    EXPECT_TRUE(UIInput::Backspace());
    EXPECT_TRUE(UIInput::Submit());
    EXPECT_EQ(submitted, "Scene_0");
    EXPECT_FALSE(in->isSelected());
    // A tap on the scene ends typing; hiding the input does too.
    UIInput::Focus(in);
    Input::PointerDown(0, Vec2(700, 500));
    EXPECT_EQ(UIInput::focused(), nullptr);
    UIInput::Focus(in);
    in->gameObject()->SetActive(false);
    EXPECT_EQ(UIInput::focused(), nullptr);
}

TEST_F(UiInputTest, FieldKeysSelectAllHomeEndAndEscape) {
    auto* in = GameObject::Create("in")->AddComponent<UITextInput>();
    std::string submitted = "none";
    in->onSubmit = [&](const std::string& v) { submitted = v; };
    // Set before the focus, so this is the text that Cancel brings back at the end.
    in->SetValue("walk");
    UIInput::Focus(in);
    in->Home();
    UIInput::TextEntered("a ");  // at the caret, not at the end
    EXPECT_EQ(in->value(), "a walk");
    in->End();
    // This letter takes two bytes in UTF-8. Removing just one would leave broken text behind.
    UIInput::TextEntered("é");
    UIInput::Backspace();  // a whole code point
    EXPECT_EQ(in->value(), "a walk");
    in->SelectAll();
    UIInput::TextEntered("run");  // replaces everything
    EXPECT_EQ(in->value(), "run");
    in->SelectAll();
    // With everything selected this clears the whole field, not the last letter alone.
    UIInput::Backspace();
    EXPECT_EQ(in->value(), "");
    in->Cancel();  // Escape: the text from when the field got the focus, nothing submitted
    // Cancel goes back past all the edits to the text at focus, not one step.
    EXPECT_EQ(in->value(), "walk");
    EXPECT_EQ(submitted, "none");
    EXPECT_FALSE(in->isSelected());
}

TEST_F(UiInputTest, CheckboxFlipsOnClick) {
    auto* box = GameObject::Create("box")->AddComponent<UICheckbox>();
    box->anchor = Anchor::BottomLeft;
    bool seen = false;
    box->onChange = [&](bool v) { seen = v; };
    Input::PointerDown(0, Vec2(5, 5));
    Input::PointerUp(0, Vec2(5, 5));
    EXPECT_TRUE(box->value);
    EXPECT_TRUE(seen);
}

}  // namespace
