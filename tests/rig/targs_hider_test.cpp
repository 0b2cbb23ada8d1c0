/*
 * Builds a character with four handle groups and a mirror sign, sends named handles to a
 * TargsHider and reads back which groups are active. The fixture puts one group in each of the
 * hider's lists, so a test sets the prop flags, selects a handle and compares a four-digit string.
 * Playback is checked the same way, by hiding after a selection and then showing again. The last
 * test leaves the hider aside and checks the enabled flags of two colliders on a second character.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "rig/TargsHider.h"

using namespace zendra;
using engine::GameObject;

class TargsHiderTest : public test::ZendraTest {
protected:
    TargsHider* hider = nullptr;
    GameObject *head, *rightProp, *leftProp, *body, *sign;
    void SetUp() override {
        ZendraTest::SetUp();
        GameObject* c = GameObject::Create("Character_0");
        hider = c->AddComponent<TargsHider>();
        head = GameObject::Create("headGroup", c);
        rightProp = GameObject::Create("rPropGroup", c);
        leftProp = GameObject::Create("lPropGroup", c);
        body = GameObject::Create("bodyGroup", c);
        sign = GameObject::Create("MirrorSign", c);
        hider->HeadTargs = {head};
        hider->handPropTargs = {rightProp};
        hider->lHandPropTargs = {leftProp};
        hider->BodyTargs = {body};
        hider->MirrorSign = sign;
    }
    // The order is fixed: head, right prop, left prop, body. "0100" therefore means that the right
    // prop group alone is active.
    std::string Shown() const {
        std::string s;
        for (GameObject* g : {head, rightProp, leftProp, body}) s += g->activeSelf() ? '1' : '0';
        return s;
    }
    void Select(const char* name) {
        GameObject* h = GameObject::Create(name);
        hider->TargetSelected(h);
    }
};

TEST_F(TargsHiderTest, SelectionShowsTheGroupsOfTheHandle) {
    struct Case {
        const char* handle;
        bool rightHeld, leftHeld;
        const char* shown;  // head, right prop, left prop, body
    } cases[] = {
        {"neckTarg", false, false, "1000"},   {"spine_Bone", false, false, "0001"},
        {"armTarg_R", true, false, "0100"},   {"armTarg_L", false, true, "0010"},
        {"chestTarg", false, false, "0000"},  {"kneeTarg_L", false, false, "0000"},
    };
    for (auto& c : cases) {
        // All groups start active, so a 0 in the result shows that this selection switched the
        // group off, and no row depends on the one before it.
        for (GameObject* g : {head, rightProp, leftProp, body}) g->SetActive(true);
        hider->holdsRightProp = c.rightHeld;
        hider->holdsLeftProp = c.leftHeld;
        Select(c.handle);
        EXPECT_EQ(Shown(), c.shown) << c.handle;
        EXPECT_TRUE(sign->activeSelf());
    }
}

TEST_F(TargsHiderTest, PropGroupStaysAsItWasWithoutAProp) {
    rightProp->SetActive(true);
    Select("armTarg_R");  // no right-hand prop: its group is left alone
    EXPECT_EQ(Shown(), "0100");
    // The same selection from the opposite state. The first half alone would also pass if the
    // hider switched the group on.
    rightProp->SetActive(false);
    Select("armTarg_R");
    EXPECT_EQ(Shown(), "0000");
}

TEST_F(TargsHiderTest, PlaybackHidesAllAndRestoresTheRememberedSelection) {
    Select("neckTarg");
    Select("headUpTarg");  // adjusts the pose only: not remembered, nothing changes
    EXPECT_EQ(Shown(), "1000");
    EXPECT_EQ(hider->lastSelectedGO->name, "neckTarg");
    hider->HideOnPlay();
    EXPECT_EQ(Shown(), "0000");
    EXPECT_FALSE(sign->activeSelf());
    hider->ShowAfterPlay();
    EXPECT_EQ(Shown(), "1000");
    EXPECT_TRUE(sign->activeSelf());
}

TEST_F(TargsHiderTest, CollidersFollowTheEditingModeAndTheCentreHasItsOwnSwitch) {
    GameObject* c = GameObject::Create("Character_1");
    auto* sw = c->AddComponent<CollidersSwithcher>();
    auto* bone = GameObject::Create("thigh", c)->AddComponent<engine::BoxCollider>();
    auto* centre = GameObject::Create("CharNum", c)->AddComponent<engine::BoxCollider>();
    // The centre is in the list and is also the CenterCollider, so the call with (false, true)
    // shows that its own switch wins over the list's.
    sw->CollidersList.push_back({bone, centre});
    sw->CenterCollider = centre;
    sw->TogglePersonColliders(false, true);  // path editing
    EXPECT_FALSE(bone->enabled());
    EXPECT_TRUE(centre->enabled());
    sw->TogglePersonColliders(true);  // bone colliders alone
    EXPECT_TRUE(bone->enabled());
    sw->TogglePersonColliders(false, false);  // land editing
    EXPECT_FALSE(bone->enabled());
    EXPECT_FALSE(centre->enabled());
}
