// The character template's pose handles, for every character type.

#include <gtest/gtest.h>

#include "PosingScene.h"
#include "TestSupport.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "rig/GrabBody.h"
#include "rig/HandleLook.h"
#include "rig/PoseHandles.h"
#include "rig/RotateParentBone.h"
#include "rig/TargForIK.h"
#include "rig/TargsHider.h"
#include "rig/TrsRestorer.h"

using namespace zendra;
using engine::GameObject;

// Each test builds its own PosingScene, which runs some frames first so that both characters exist
// and have settled before anything is checked.
class PoseHandlesTest : public test::ZendraTest {};

TEST_F(PoseHandlesTest, EveryTypeHasItsHandlesOnTheHandleLayerRestingOnTheirChains) {
    test::PosingScene scene;
    AnimsController* c = test::PosingScene::Char(0);
    // SetPersType below takes no character, so character 0, whose handles are checked, is selected
    // first.
    SM::SelectCharacter(0);
    const int types = static_cast<int>(SM::TrsRestore->CharsDefs.size());
    // The count is fixed on purpose: a new character type fails here until this number is changed
    // with it.
    ASSERT_EQ(types, 17);
    for (int type = 0; type < types; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        SM::SetPersType(type);
        for (const PoseHandleRow& s : PoseHandleRows()) {
            // Looked up by name again for every type, so a handle lost in a type change is
            // noticed.
            GameObject* h = test::PosingScene::Handle(0, s.name);
            ASSERT_NE(h, nullptr) << s.name;
            EXPECT_EQ(h->layer, engine::Physics::kHandleLayer) << s.name;
            EXPECT_NE(h->GetComponent<engine::BoxCollider>(), nullptr) << s.name;
            auto* t = h->GetComponent<TargForIK>();
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->CharInd, 0);
            ASSERT_EQ(static_cast<int>(t->jointsOfIt.size()), s.chainLength);
            // The joints run from the root of the chain to its end, each the direct parent of the
            // next. The IK solver leaves a chain that skips a bone alone.
            for (size_t i = 1; i < t->jointsOfIt.size(); ++i) EXPECT_EQ(t->jointsOfIt[i]->parent(), t->jointsOfIt[i - 1]);
            // After the type's new rest offsets, each target sits on its chain's end again.
            h->GetComponent<HandleLook>()->Refresh();
            EXPECT_TRUE(test::VecNear(h->transform().position(), t->jointsOfIt.back()->position(), 1e-5f)) << s.name;
        }
    }
    // From here on the character has the last type of the loop, so these components are checked
    // after all the type changes.
    EXPECT_NE(c->SpineBone()->gameObject()->GetComponent<GrabBody>(), nullptr);
    for (int bone : {4, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_NE(c->bones[static_cast<size_t>(bone)]->gameObject()->GetComponent<RotateParentBone>(), nullptr) << bone;
    // The number label is the centre handle.
    ASSERT_NE(c->CollidersCtrlScript->CenterCollider, nullptr);
    EXPECT_EQ(c->CollidersCtrlScript->CenterCollider->gameObject(), c->CharNumText);
}

TEST_F(PoseHandlesTest, HandleGroupsFollowTheSelectionTable) {
    test::PosingScene scene;
    SM::SelectCharacter(0);
    TargsHider* h = test::PosingScene::Char(0)->TargsHiderScript;
    // A group is switched as a whole, so its members must agree with the first one. Whether they
    // are shown or hidden is not checked here.
    auto shown = [&](const std::vector<GameObject*>& g) {
        ASSERT_FALSE(g.empty());
        for (GameObject* o : g) EXPECT_EQ(o->activeSelf(), g[0]->activeSelf());
    };
    shown(h->HeadTargs);
    shown(h->BodyTargs);
    // Selection is announced by event, with the handle's object as the argument. A head handle
    // shows the head group and hides the body group; the spine bone below does the reverse.
    GameEventManager::TriggerTargetSelected(test::PosingScene::Handle(0, "neckTarg"));
    EXPECT_TRUE(h->HeadTargs[0]->activeSelf());
    EXPECT_FALSE(h->BodyTargs[0]->activeSelf());
    GameEventManager::TriggerTargetSelected(test::PosingScene::Char(0)->SpineBone()->gameObject());
    EXPECT_FALSE(h->HeadTargs[0]->activeSelf());
    EXPECT_TRUE(h->BodyTargs[0]->activeSelf());
    EXPECT_TRUE(h->MirrorSign->activeSelf());
    // The other character's groups hide.
    EXPECT_FALSE(test::PosingScene::Char(1)->TargsHiderScript->BodyTargs[0]->activeSelf());
    // The group sizes are fixed, so a handle added to a group or missing from it fails here.
    EXPECT_EQ(h->HeadTargs.size(), 2u);
    EXPECT_EQ(h->handPropTargs.size(), 2u);
    EXPECT_EQ(h->lHandPropTargs.size(), 2u);
    EXPECT_EQ(h->BodyTargs.size(), 4u);
}
