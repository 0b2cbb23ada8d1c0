// The document's revisions: unsaved is "not the revision last written", and undo and redo walk
// the revision back to the clean point and away from it again.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/EditorDocument.h"

namespace zendra::test {
namespace {

using Doc = EditorDocument;

class EditorDocumentTest : public ZendraTest {
protected:
    int value = 0;
    // A change of `value` to `to` with its undo step.
    void Set(int to) {
        const int from = value;
        value = to;
        Doc::Record(DocChange::Scene, "value", [this, from, to](bool redo) {
            value = redo ? to : from;
            return true;
        });
    }
};

TEST_F(EditorDocumentTest, UndoingBackToTheSavedRevisionIsSavedAgain) {
    Doc::Opened(true);
    EXPECT_FALSE(Doc::Unsaved());
    Set(1);
    Set(2);
    EXPECT_TRUE(Doc::Unsaved());
    Doc::Saved(Doc::Current());
    EXPECT_FALSE(Doc::Unsaved());
    ASSERT_TRUE(Doc::Undo());
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(Doc::Unsaved());
    ASSERT_TRUE(Doc::Redo());
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(Doc::Unsaved());
    ASSERT_TRUE(Doc::Undo());
    ASSERT_TRUE(Doc::Undo());
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(Doc::Undo());
    // A new change after the undo drops the redo steps: the saved state is out of reach.
    Set(5);
    EXPECT_EQ(Doc::RedoCount(), 0u);
    EXPECT_FALSE(Doc::Redo());
    EXPECT_TRUE(Doc::Unsaved());
}

TEST_F(EditorDocumentTest, AChangeWithoutAStepKeepsTheWorkUnsavedThroughUndo) {
    Doc::Opened(true);
    Set(1);
    Doc::Changed(DocChange::Land);
    ASSERT_TRUE(Doc::Undo());
    EXPECT_EQ(value, 0);
    // The land change is still there: this is no revision that was ever written.
    EXPECT_TRUE(Doc::Unsaved());
}

TEST_F(EditorDocumentTest, ANewSceneIsUnsavedUntilWrittenAndOpeningDropsTheHistory) {
    Doc::Opened(false);
    EXPECT_TRUE(Doc::Unsaved());
    Set(1);
    Doc::Saved(Doc::Current());
    EXPECT_FALSE(Doc::Unsaved());
    EXPECT_EQ(Doc::ChangedSinceSave(), 0u);
    Doc::Opened(true);
    EXPECT_EQ(Doc::UndoCount(), 0u);
    EXPECT_FALSE(Doc::Undo());
    Doc::Restored();
    EXPECT_TRUE(Doc::Unsaved());
}

TEST_F(EditorDocumentTest, AStepWhoseTargetIsGoneIsPassedOverAndMarksOfAnApplyAreAbsorbed) {
    Doc::Opened(true);
    Set(1);
    Doc::Record(DocChange::Queue, "gone", [](bool) { return false; });
    Doc::Record(DocChange::Land, "marks", [this](bool redo) {
        Doc::Changed(DocChange::Sound);  // e.g. the apply went through a marking setter
        value = redo ? 1 : 7;
        return true;
    });
    ASSERT_TRUE(Doc::Undo());
    EXPECT_EQ(value, 7);
    EXPECT_EQ(Doc::UndoCount(), 2u);
    ASSERT_TRUE(Doc::Undo());  // passes over "gone", undoes Set(1)
    EXPECT_EQ(value, 0);
    // What the passed step changed cannot be put back: this is no revision that was written.
    EXPECT_TRUE(Doc::Unsaved());
    ASSERT_TRUE(Doc::Redo());
    ASSERT_TRUE(Doc::Redo());
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(Doc::Redo());
}

TEST_F(EditorDocumentTest, AmendMergesOnlyIntoTheLastStepWithNothingBetween) {
    Doc::Opened(true);
    Set(1);
    const uint64_t id = Doc::LastStepId();
    EXPECT_TRUE(Doc::Amend(id));
    EXPECT_EQ(Doc::UndoCount(), 1u);
    Doc::Changed(DocChange::Land);
    EXPECT_FALSE(Doc::Amend(id));
    Set(2);
    EXPECT_FALSE(Doc::Amend(id));
}

TEST_F(EditorDocumentTest, KeepsTheLastHundredSteps) {
    Doc::Opened(true);
    for (int i = 1; i <= 105; ++i) Set(i);
    EXPECT_EQ(Doc::UndoCount(), Doc::kMaxSteps);
    while (Doc::Undo()) {
    }
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace zendra::test
