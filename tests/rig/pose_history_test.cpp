// The undo history of pose changes: Ctrl+Z steps back through drags of any frame and character,
// redo steps forward, a new change drops the redo steps; the undo button keeps its single step.

#include <gtest/gtest.h>

#include "PosingScene.h"
#include "TestSupport.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "ui/TwistController.h"
#include "ui/Panels.h"

namespace zendra::test {
namespace {

using engine::Vec2;

class PoseHistoryTest : public ZendraTest {
protected:
    std::unique_ptr<PosingScene> scene;
    void SetUp() override {
        ZendraTest::SetUp();
        scene = std::make_unique<PosingScene>();
    }
    static BoneRots FrameOf(int charInd, int frame) {
        AnimsController* c = PosingScene::Char(charInd);
        return c->CurrClip()->RotsFramesList[static_cast<size_t>(frame)];
    }
    void DragHandle(int charInd, const char* name, Vec2 by) {
        PosingScene::Drag(scene->ScreenOf(PosingScene::Handle(charInd, name)), by);
    }
};

bool Same(const BoneRots& a, const BoneRots& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (!QuatNear(a[i], b[i], 1e-6f)) return false;
    return true;
}

}  // namespace

TEST_F(PoseHistoryTest, UndoStepsBackAcrossFramesAndCharactersAndRedoForward) {
    const BoneRots a0 = FrameOf(0, 0), a1 = FrameOf(0, 1), b0 = FrameOf(1, 0);
    DragHandle(0, "footTarg_R", Vec2(30, 30));           // character 1, frame 1
    GameEventManager::TriggerChangeFrame(1);            // every character to frame 2
    DragHandle(0, "armTarg_L", Vec2(-30, 20));           // character 1, frame 2
    GameEventManager::TriggerChangeFrame(-1);
    DragHandle(1, "kneeTarg_R", Vec2(20, -10));          // character 2, frame 1
    const BoneRots a0e = FrameOf(0, 0), a1e = FrameOf(0, 1), b0e = FrameOf(1, 0);
    ASSERT_FALSE(Same(a0, a0e));
    ASSERT_FALSE(Same(a1, a1e));
    ASSERT_FALSE(Same(b0, b0e));
    ASSERT_EQ(EditorDocument::UndoCount(), 3u);

    EXPECT_TRUE(EditorDocument::Undo());
    EXPECT_TRUE(Same(FrameOf(1, 0), b0));
    EXPECT_TRUE(Same(FrameOf(0, 1), a1e));
    EXPECT_TRUE(EditorDocument::Undo());
    EXPECT_TRUE(Same(FrameOf(0, 1), a1));
    // The undone frame is shown on its character.
    EXPECT_EQ(SM::ActiveAnimController, 0);
    EXPECT_EQ(PosingScene::Char(0)->currFrameInd, 1);
    EXPECT_TRUE(QuatNear(PosingScene::Char(0)->bones[5]->localRotation, a1[5]));
    EXPECT_TRUE(EditorDocument::Undo());
    EXPECT_TRUE(Same(FrameOf(0, 0), a0));
    EXPECT_FALSE(EditorDocument::Undo());

    EXPECT_TRUE(EditorDocument::Redo());
    EXPECT_TRUE(Same(FrameOf(0, 0), a0e));
    EXPECT_EQ(EditorDocument::RedoCount(), 2u);
    // A new change drops the two steps that could have been redone.
    DragHandle(0, "elbowTarg_R", Vec2(25, 0));
    EXPECT_EQ(EditorDocument::RedoCount(), 0u);
    EXPECT_FALSE(EditorDocument::Redo());
    EXPECT_EQ(EditorDocument::UndoCount(), 2u);
}

TEST_F(PoseHistoryTest, ATwistDragIsOneStep) {
    auto* twist = dynamic_cast<TwistController*>(zendra::Panels::TwistCtrlr);
    SM::SelectCharacter(0);
    const BoneRots before = FrameOf(0, 0);
    twist->PickBone(PosingScene::Handle(0, "head_Bone"));
    twist->OnPress({});
    for (int i = 0; i < 5; ++i) twist->DragBy(Vec2(0, 6));
    twist->OnRelease({});
    EXPECT_EQ(EditorDocument::UndoCount(), 1u);
    EditorDocument::Undo();
    EXPECT_TRUE(Same(FrameOf(0, 0), before));
}

TEST_F(PoseHistoryTest, KeepsTheLastHundredChanges) {
    const BoneRots first = FrameOf(0, 0);
    for (int i = 0; i < 105; ++i) DragHandle(0, i % 2 ? "footTarg_R" : "footTarg_L", Vec2(i % 3 ? 12.0f : -12.0f, 8.0f));
    EXPECT_EQ(EditorDocument::UndoCount(), EditorDocument::kMaxSteps);
    while (EditorDocument::Undo()) {
    }
    // The five oldest changes are beyond reach.
    EXPECT_FALSE(Same(FrameOf(0, 0), first));
}

TEST_F(PoseHistoryTest, TheUndoButtonStillUndoesOneDragOnly) {
    DragHandle(0, "footTarg_R", Vec2(30, 30));
    const BoneRots once = FrameOf(0, 0);
    DragHandle(0, "footTarg_R", Vec2(-20, 10));
    SM::SelectCharacter(0);
    GameEventManager::TriggerUnDo(1);
    EXPECT_TRUE(Same(FrameOf(0, 0), once));
    GameEventManager::TriggerUnDo(1);
    EXPECT_TRUE(Same(FrameOf(0, 0), once));
    // The button's undo is a change like any other: Ctrl+Z takes it back.
    EditorDocument::Undo();
    EXPECT_FALSE(Same(FrameOf(0, 0), once));
}

}  // namespace zendra::test
