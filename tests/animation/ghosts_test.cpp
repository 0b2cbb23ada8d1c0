// The two ghosts: which frames they show, posing, limb focus, looks and the type switch.

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "FakePanels.h"
#include "TestSupport.h"
#include "animation/GhostsManager.h"
#include "core/GameEventManager.h"
#include "core/Settings.h"
#include "engine/Material.h"

namespace zendra::test {
namespace {


// Drives the two ghosts of one character through the manager's static switches, the SM helpers and
// game events, then reads the result back from the scene objects. Ghost 0 stands for the previous
// frame and ghost 1 for the next. Every test starts with a character whose queue holds one
// five-frame clip and with both ghosts built but hidden, so a test about posing or dragging has to
// switch a ghost on first. Much of the state is static and shared with the rest of the program,
// which is why the base fixture's SetUp runs before anything is created.
class GhostsTest : public ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        c = AddCharacter();
        SetQueue(c, {AddClip("A", 5)});
        g = engine::GameObject::Create("ghosts")->AddComponent<GhostsManager>();
        // Assigned before MakeGhosts, which needs the template to build from.
        g->GhostTemplate = GhostFromFixture;
        g->MakeGhosts();
    }
    // Reads the frame back from the bones' pose rather than from an index, so it fails when the
    // index is right but the ghost was not posed.
    int GhostFrame(int ghost) const { return ShownFixtureFrameOf(g->bonesOfGhost[static_cast<size_t>(ghost)]); }
    // Looks at the piece's own flag, not its parent's: a piece can count as shown while its whole
    // ghost is hidden.
    bool PieceShown(int ghost, int piece) const { return g->ghostGeos[ghost][piece]->activeSelf(); }
    AnimsController* c = nullptr;
    GhostsManager* g = nullptr;
};

TEST_F(GhostsTest, GhostsAreBuiltHiddenWithTheirBonesAndPieces) {
    ASSERT_EQ(GhostsManager::GhostGO.size(), 2u);
    EXPECT_EQ(GhostsManager::GhostGO[1]->name, "Ghost_1");
    EXPECT_FALSE(GhostsManager::GhostGO[0]->activeSelf());
    EXPECT_TRUE(VecNear(GhostsManager::GhostPos[0]->position(), engine::Vec3(0, 3, 0)));
    for (auto* b : g->bonesOfGhost[1]) EXPECT_NE(b, nullptr);
    EXPECT_EQ(g->ghostGeos[0][6]->name, "tail_geo");
    EXPECT_EQ(SM::ghostsManagerScript, g);
}

TEST_F(GhostsTest, GhostFramesWrapAtBothEndsOfTheClip) {
    struct Case {
        int current;
        int prev;
        int next;
    };
    // With five frames, 0 to 4, the frame before 0 is 4 and the frame after 4 is 0.
    for (Case k : {Case{0, 4, 1}, Case{4, 3, 0}, Case{2, 1, 3}}) {
        c->currFrameInd = k.current;
        c->CalculateGhostsFrameInds();
        EXPECT_EQ(c->prevGhostFrameInd, k.prev) << k.current;
        EXPECT_EQ(c->nextGhostFrameInd, k.next) << k.current;
    }
}

TEST_F(GhostsTest, SwitchingAGhostOnPosesItAndKeepsTheFrameNumber) {
    std::vector<int> frames;
    // Records every announced frame number, so an empty list proves that posing a ghost announced
    // none.
    GameEventManager::FrameChanged += [&](int n) { frames.push_back(n); };
    c->currFrameInd = 0;
    GhostsManager::SetGhostPrevActive(true);
    EXPECT_TRUE(GhostsManager::GhostGO[0]->activeSelf());
    EXPECT_EQ(GhostFrame(0), 4);
    EXPECT_TRUE(frames.empty());
    GhostsManager::SetGhostNextActive(true);
    EXPECT_EQ(GhostFrame(1), 1);
    // Showing a key frame while not playing poses the shown ghosts too.
    GameEventManager::TriggerGoToFrame(3);
    // The event counts frames from 1: number 3 is index 2, whose neighbours are 1 and 3.
    EXPECT_EQ(GhostFrame(0), 1);
    EXPECT_EQ(GhostFrame(1), 3);
}

TEST_F(GhostsTest, BodyDragFirstHidesAllLimbsAndShowsNone) {
    // Without a shown ghost the drag would be ignored and the limbs would stay on.
    GhostsManager::SetGhostPrevActive(true);
    engine::GameObject* chest = engine::GameObject::Create("chestTarg");
    GameEventManager::TriggerTransformationStarted(0, chest);
    // Pieces 2 to 5 are the limbs; piece 0, checked next, stays visible.
    for (int k = 2; k <= 5; ++k) EXPECT_FALSE(PieceShown(0, k)) << k;
    EXPECT_TRUE(PieceShown(0, 0));
    EXPECT_EQ(g->selectedBodyPart, BodyPart::torso);
}

TEST_F(GhostsTest, LeftArmDragShowsTheLeftArmOfTheShownGhostOnly) {
    GhostsManager::SetGhostNextActive(true);
    engine::GameObject* target = engine::GameObject::Create("armTarg_L");
    // The dragged object's name tells which limb is meant.
    GameEventManager::TriggerTransformationStarted(0, target);
    EXPECT_TRUE(PieceShown(1, 3));
    EXPECT_FALSE(PieceShown(1, 2));
    // The limbs of the hidden ghost go off as well, which is why switching it on below brings none
    // back.
    EXPECT_FALSE(PieceShown(0, 3));
    // Ghost 0 switched on later still shows no limbs until the next drag.
    GhostsManager::SetGhostPrevActive(true);
    for (int k = 2; k <= 5; ++k) EXPECT_FALSE(PieceShown(0, k));
    // The prop on bone 13 is hidden through its renderer; the checks on the pieces above look at
    // the active flag instead.
    auto* propRenderer = g->bonesOfGhost[1][13]->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(propRenderer->enabled());
}

TEST_F(GhostsTest, NoShownGhostMeansDragsChangeNothing) {
    GameEventManager::TriggerTransformationStarted(0, engine::GameObject::Create("kneeTarg_R"));
    // Piece 4 would be off if the drag had been handled, since handling one first hides all limbs.
    EXPECT_TRUE(PieceShown(0, 4));
    EXPECT_EQ(g->selectedBodyPart, BodyPart::torso);
}

TEST_F(GhostsTest, LooksFollowTheSetting) {
    auto mtl = [](const char* n) {
        auto m = std::make_shared<engine::Material>();
        m->name = n;
        return m;
    };
    g->PrevGhostMtl = mtl("prev");
    g->PrevGhostTxMtl = mtl("prevTx");
    g->NextGhostMtl = mtl("next");
    g->NextGhostTxMtl = mtl("nextTx");
    Settings::NewShaderOfGhost = true;
    // The materials are applied by this call, so it follows each change of the setting.
    g->SetMtlsToGhosts();
    // Pieces may be skinned or plain meshes, so the lambda tries the skinned renderer first and
    // falls back to the other.
    auto slot = [](engine::GameObject* go) {
        auto* r = go->GetComponent<engine::SkinnedMeshRenderer>();
        return r ? r->materials[0]->name : go->GetComponent<engine::MeshRenderer>()->materials[0]->name;
    };
    EXPECT_EQ(slot(g->ghostGeos[1][0]), "nextTx");
    EXPECT_EQ(slot(g->ghostGeos[0][2]), "prevTx");
    EXPECT_EQ(slot(g->bonesOfGhost[1][15]->gameObject()), "next");  // ears keep the normal look
    Settings::NewShaderOfGhost = false;
    g->SetMtlsToGhosts();
    EXPECT_EQ(slot(g->ghostGeos[1][0]), "next");
    EXPECT_EQ(slot(g->ghostGeos[0][2]), "prev");
}

TEST_F(GhostsTest, GeometryReloadsOnlyWhenTheCharacterTypeChanges) {
    // The fake counts its calls, which makes a needless reload visible.
    auto* rig = engine::GameObject::Create("Rig")->AddComponent<test::FakeTrsRestorer>();
    SM::TrsRestore = rig;
    SM::sceneReady = true;
    c->PersType = 0;
    SM::SetGhostsByCharInd();
    // Type 0 is what the ghosts already have, so nothing is loaded.
    EXPECT_EQ(rig->ghostGeos, 0);
    c->PersType = 15;
    SM::SetGhostsByCharInd();
    // One load for each ghost.
    EXPECT_EQ(rig->ghostGeos, 2);
    EXPECT_EQ(rig->restores, 2);  // both ghosts take the type's rig offsets
    SM::SetGhostsByCharInd();
    // A repeated call with the same type must leave the count at 2, not raise it to 4.
    EXPECT_EQ(rig->ghostGeos, 2);
}

TEST_F(GhostsTest, GhostsTakeTheActiveCharactersPlaceAndProps) {
    SM::sceneReady = true;
    c->gameObject()->transform().SetPosition(engine::Vec3(2, 0, 5));
    c->gameObject()->transform().SetEulerAngles(engine::Vec3(0, 90, 0));
    SM::SetGhostsRotPos();
    EXPECT_TRUE(VecNear(GhostsManager::GhostPos[1]->position(), engine::Vec3(2, 0, 5)));
    EXPECT_TRUE(QuatNear(GhostsManager::GhostPos[1]->rotation(), c->gameObject()->transform().rotation()));

    // An empty mesh is enough, because only the pointer is compared: the ghost has to show the
    // very mesh the character holds.
    auto mesh = std::make_shared<engine::Mesh>();
    c->bones[13]->gameObject()->GetComponent<engine::MeshFilter>()->mesh = mesh;
    // One entry per character. Type 3 shows the prop on bone 13, while 0 in the left-hand list
    // means no prop and leaves bone 14 inactive.
    SM::propTypes = {3};
    SM::lHandPropTypes = {0};
    SM::SetupGhostsProps();
    EXPECT_TRUE(g->bonesOfGhost[0][13]->gameObject()->activeSelf());
    EXPECT_EQ(g->bonesOfGhost[1][13]->gameObject()->GetComponent<engine::MeshFilter>()->mesh, mesh);
    EXPECT_FALSE(g->bonesOfGhost[0][14]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zendra::test
