// Queue editing on the scene manager: new clip names, adding by name, counts, removing the last
// entry with library index corrections, clearing a character.

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "TestSupport.h"
#include <memory>

#include "engine/Files.h"

namespace zendra::test {
namespace {

// The recorder grid notes the queue's notifications as strings, such as "add 0", so tests can
// check what was announced and in which order as well as the resulting data.
class QueueTest : public ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        grid = std::make_unique<QueueEvents>();
        SM::InitEulerRots.assign(19, engine::Vec3(0.0f));
    }
    // Names in library order. Comparing the whole list checks which clips are left and also their
    // indices, which the queue entries refer to.
    std::vector<std::string> ClipNames() const {
        std::vector<std::string> out;
        for (auto& c : Anims::AnimsList) out.push_back(c->AnimName);
        return out;
    }
    // Clip files in the data folder, as the browser would list them.
    static void WriteClipFiles(int n) {
        // The files hold one zero byte and are named f0, f1 and so on: the naming test needs them
        // to be listed, not to be readable clips.
        const std::string dir = engine::Files::DataDir() + "/Anims";
        engine::Files::CreateDirectory(dir);
        for (int i = 0; i < n; ++i)
            engine::Files::WriteAll(dir + "/f" + std::to_string(i) + ".a03", std::vector<uint8_t>{0});
    }
    std::unique_ptr<QueueEvents> grid;
};

// Eight files give number 8. The second clip would get the same name, so its number moves up by
// the three characters: 8 + 3 = 11.
TEST_F(QueueTest, NewClipIsNamedAfterTheListedFilesOrShiftedByTheCharacterCount) {
    AddCharacter();
    AddCharacter();
    AddCharacter();
    WriteClipFiles(8);
    SM::AddNewAnimation();
    EXPECT_EQ(Anims::At(0)->AnimName, "AnimClip_8");
    EXPECT_EQ(Anims::At(0)->FramesCount(), 2);
    SM::AddNewAnimation();
    EXPECT_EQ(Anims::At(1)->AnimName, "AnimClip_11");
    AnimsController* c = SM::CurrAnimController();
    EXPECT_EQ(c->AnimStructs.size(), 2u);
    EXPECT_EQ(c->AnimStructs[1].AnimId, 1);
    // Two entries hold two RotsY values but only one node pose here, so the two lists must not be
    // assumed equal in length.
    EXPECT_EQ(SM::AnimsPaths[0].PathNodePoses.size(), 1u);
    EXPECT_EQ(SM::AnimsPaths[0].RotsY.size(), 2u);
    // Each new clip announces its place first and then the mode of that place.
    EXPECT_EQ(grid->calls, (std::vector<std::string>{"add 0", "mode 0 place", "add 1", "mode 1 place"}));
}

// With nothing written to the clip folder the number falls to 0 instead of the call failing.
TEST_F(QueueTest, NewClipWithoutClipFilesIsNumberZero) {
    AddCharacter();
    SM::AddNewAnimation();
    EXPECT_EQ(Anims::At(0)->AnimName, "AnimClip_0");
}

// Cycles run from 1 to 7 and in-betweens from 1 to 25, ends included. A step past an end leaves
// the value as it was.
TEST_F(QueueTest, CountsStayInTheirRanges) {
    AnimsController* c = AddCharacter();
    SetQueue(c, {AddClip("A", 2)});
    struct Case {
        const char* name;
        bool cycles;
        int start;
        int increm;
        int expected;
    };
    // Both ends of both ranges, reached and refused.
    const Case cases[] = {
        {"cycles 6 + 1 reaches 7", true, 6, 1, 7},
        {"cycles 7 + 1 stays", true, 7, 1, 7},
        {"cycles 2 - 1 reaches 1", true, 2, -1, 1},
        {"cycles 1 - 1 stays", true, 1, -1, 1},
        {"cycles 3 + 1", true, 3, 1, 4},
        {"in-betweens 24 + 1 reaches 25", false, 24, 1, 25},
        {"in-betweens 25 + 1 refused", false, 25, 1, 25},
        {"in-betweens 2 - 1 reaches 1", false, 2, -1, 1},
        {"in-betweens 1 - 1 refused", false, 1, -1, 1},
        {"in-betweens 25 - 1", false, 25, -1, 24},
    };
    for (const Case& k : cases) {
        // Writing the start value directly bypasses the setters, which makes each case independent
        // of the ones before it.
        AnimStruct& e = c->AnimStructs[0];
        (k.cycles ? e.CyclesCount : e.InbetwCount) = k.start;
        // The setters take a step, not a new value, and act on the active character's entry.
        k.cycles ? SM::SetCycleCount(k.increm) : SM::SetInbetwCount(k.increm);
        EXPECT_EQ(k.cycles ? e.CyclesCount : e.InbetwCount, k.expected) << k.name;
    }
    // Only the final case, 25 - 1, is checked for its notification, which carries the new count
    // and not the step.
    EXPECT_EQ(grid->calls.back(), "inbetw 24");
}

// B is already in the library at index 1, so the new entry refers to it and the library stays at
// two clips. The added entry also becomes the current one.
TEST_F(QueueTest, AddingByNameUsesTheLibraryAndGrowsThePath) {
    AnimsController* c = AddCharacter();
    SetQueue(c, {AddClip("A", 2)});
    AddClip("B", 3);
    SM::AddAnimation("B");
    EXPECT_EQ(Anims::Count(), 2);
    EXPECT_EQ(c->AnimStructs.back().AnimId, 1);
    EXPECT_EQ(c->currentAnim(), 1);
    EXPECT_EQ(SM::AnimsPaths[0].RotsY.size(), 2u);
    EXPECT_EQ(grid->calls.back(), "add 1");
}

// Y leaves a's queue, but b still refers to it. Dropping it from the library would leave b with an
// id that points past the end.
TEST_F(QueueTest, RemovingTheLastEntryKeepsAClipThatAnotherCharacterPlays) {
    AnimsController* a = AddCharacter();
    AnimsController* b = AddCharacter();
    int x = AddClip("X", 2);
    int y = AddClip("Y", 2);
    SetQueue(a, {x, y});
    SetQueue(b, {y});
    SM::RemoveLastAnim();
    EXPECT_EQ(a->AnimStructs.size(), 1u);
    EXPECT_EQ(ClipNames(), (std::vector<std::string>{"X", "Y"}));
}

// The library starts as X 0, Y 1, Z 2, with a = {2, 0} and b = {2, 1}. Removing X shifts the
// others down, so the ids must become a = {1} and b = {1, 0}, in the queues of both characters.
TEST_F(QueueTest, RemovingAnUnusedClipMovesLaterIdsDownToTheSameClips) {
    AnimsController* a = AddCharacter();
    AnimsController* b = AddCharacter();
    int x = AddClip("X", 2);
    int y = AddClip("Y", 2);
    int z = AddClip("Z", 2);
    SetQueue(a, {z, x});
    SetQueue(b, {z, y});
    // Makes the entry about to be removed the current one, so the current index has to fall back
    // to a valid place.
    a->SelectAnimation(1);
    SM::RemoveLastAnim();
    EXPECT_EQ(ClipNames(), (std::vector<std::string>{"Y", "Z"}));
    // Looking the clips up by name proves that the ids still mean the same clips, which bare index
    // checks would not show.
    EXPECT_EQ(Anims::At(a->AnimStructs[0].AnimId)->AnimName, "Z");
    EXPECT_EQ(Anims::At(b->AnimStructs[0].AnimId)->AnimName, "Z");
    EXPECT_EQ(Anims::At(b->AnimStructs[1].AnimId)->AnimName, "Y");
    EXPECT_EQ(a->currentAnim(), 0);  // the removed entry was current
}

// A queue keeps at least one entry; the refusal must leave the clip in the library too.
TEST_F(QueueTest, RemovingTheOnlyEntryIsRefused) {
    AnimsController* a = AddCharacter();
    SetQueue(a, {AddClip("A", 2)});
    SM::RemoveLastAnim();
    EXPECT_EQ(a->AnimStructs.size(), 1u);
    EXPECT_EQ(Anims::Count(), 1);
}

// The library is Other 0, A 1, B 2 and the queue {1, 2, 1}. A stands twice in it but must be
// dropped once, without taking Other along. The entry left behind has id 0.
TEST_F(QueueTest, ClearingABALeavesOneDefaultEntryAndDropsBothClips) {
    AnimsController* keep = AddCharacter();
    AnimsController* c = AddCharacter();
    int other = AddClip("Other", 2);
    int a = AddClip("A", 2);
    int b = AddClip("B", 2);
    SetQueue(keep, {other});
    SetQueue(c, {a, b, a});
    // Values other than the defaults, so the checks below prove that the first entry was reset and
    // not merely kept.
    c->AnimStructs[0].OnPath = true;
    c->AnimStructs[0].CyclesCount = 3;
    SM::ClearCharacterAnims(1);
    ASSERT_EQ(c->AnimStructs.size(), 1u);
    EXPECT_EQ(c->AnimStructs[0].AnimId, 0);
    EXPECT_EQ(c->AnimStructs[0].CyclesCount, 1);
    EXPECT_EQ(c->AnimStructs[0].InbetwCount, 7);
    EXPECT_FALSE(c->AnimStructs[0].OnPath);
    EXPECT_EQ(ClipNames(), std::vector<std::string>{"Other"});
    EXPECT_TRUE(SM::AnimsPaths[1].PathNodePoses.empty());
    EXPECT_TRUE(SM::AnimsPaths[1].RotsY.empty());
    EXPECT_EQ(grid->calls.front(), "removeAll 1");
}

// Here the cleared character owns the whole library, Y 0 and X 1. One clip survives: X moves from
// index 1 to 0, where the default entry's id 0 finds it.
TEST_F(QueueTest, ClearingXYOverYXKeepsXAtIndexZero) {
    AnimsController* c = AddCharacter();
    int y = AddClip("Y", 2);
    int x = AddClip("X", 2);
    SetQueue(c, {x, y});
    SM::ClearCharacterAnims(0);
    EXPECT_EQ(ClipNames(), std::vector<std::string>{"X"});
    EXPECT_EQ(c->AnimStructs[0].AnimId, 0);
}

// The entry left by clearing is a placeholder. The new clip takes its place, so the queue stays at
// one entry and the notification names place 0, not 1.
TEST_F(QueueTest, NewClipAfterClearingReplacesTheDefaultEntryAtPlaceZero) {
    AnimsController* c = AddCharacter();
    SetQueue(c, {AddClip("A", 2), AddClip("B", 2)});
    SM::ClearCharacterAnims(0);
    // Drops the notifications of the clearing, leaving only those of the new clip for the
    // comparison.
    grid->calls.clear();
    SM::AddNewAnimation();
    ASSERT_EQ(c->AnimStructs.size(), 1u);
    EXPECT_EQ(Anims::At(c->AnimStructs[0].AnimId)->AnimName, "AnimClip_0");
    EXPECT_EQ(SM::AnimsPaths[0].PathNodePoses.size(), 1u);
    EXPECT_EQ(grid->calls, (std::vector<std::string>{"add 0", "mode 0 place"}));
}

// Id 9 has no clip in a library of one, so the check must pass over it instead of indexing with
// it. Note the sense of the result: true for A, which entry 0 plays, and false for B, which is not
// in the library.
TEST_F(QueueTest, UseCheckSkipsEntriesOutsideTheLibrary) {
    AnimsController* c = AddCharacter();
    SetQueue(c, {AddClip("A", 2)});
    c->AnimStructs.push_back(AnimStruct{});
    c->AnimStructs.back().AnimId = 9;
    EXPECT_TRUE(SM::CheckIfAnimUnused("A"));
    EXPECT_FALSE(SM::CheckIfAnimUnused("B"));
}

// B is found at index 1, so only the entry's id changes. The library keeps two clips, and the four
// frames show that B was not rebuilt.
TEST_F(QueueTest, ReplacingWithALibraryClipReadsNoFile) {
    AnimsController* c = AddCharacter();
    SetQueue(c, {AddClip("A", 2)});
    AddClip("B", 4);
    c->ReplaceCurrentAnimation("B");
    EXPECT_EQ(c->AnimStructs[0].AnimId, 1);
    EXPECT_EQ(Anims::Count(), 2);
    EXPECT_EQ(Anims::At(1)->FramesCount(), 4);
}

}  // namespace
}  // namespace zendra::test
