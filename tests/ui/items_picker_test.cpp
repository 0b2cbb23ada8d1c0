// The item strip: which items the buttons show, wrap-around per kind, dressing by name, the
// repositioner's bands; the built-in skins and the characters control.

#include <gtest/gtest.h>

#include "animation/AnimsController.h"
#include "appearance/HatsLoader.h"
#include "appearance/SkinsGridCtrl.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/GameObject.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/World.h"
#include "rig/MeshController.h"
#include "TestSupport.h"
#include "ui/CharsGridCtrlr.h"
#include "ui/PersGridCtrl.h"
#include "ui/PickerPanels.h"
#include "ui/SetItemBtn.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace zendra {
namespace {

// Runs the item strip inside the full editor scene and checks which items its buttons show and
// what a pick changes on the active character. One set of buttons serves five kinds of item;
// refreshing for a kind renames them from that kind's own start index, and the indices wrap round.
// A pick goes by the button's name, so a refresh for the right kind must come before it. SetUp
// builds the scene before the strip, which hangs under its "UI" object, and then runs a frame to
// start both. The last two tests cover the skin catalogue and the character controls.
class ItemsPickerTest : public test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        BuildEditorScene();
        picker = MakeItemsPicker(engine::GameObject::Find("UI"));
        engine::World::Frame(0.02f);  // the first scene: two characters
    }
    // The sprite is a child of its button and the button carries the item's name, hence the step
    // up to the parent.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (engine::UISprite* s : picker->itemsSprites) out.push_back(s->gameObject()->parent()->name);
        return out;
    }
    // Finds just the items now in the window and returns null for others. Callers use the result
    // unchecked, so the kind must be refreshed first and the item must be on show.
    engine::GameObject* Button(const std::string& name) const {
        for (engine::UISprite* s : picker->itemsSprites)
            if (s->gameObject()->parent()->name == name) return s->gameObject()->parent();
        return nullptr;
    }
    // Mesh controllers and animation controllers share one index per character, so the active
    // number serves both lists.
    MeshController* ActiveMeshes() const { return SM::MeshControllers[static_cast<size_t>(SM::ActiveAnimController)]; }
    PersGridCtrl* picker = nullptr;
};

TEST_F(ItemsPickerTest, SixButtonsOverTenHatsFromSevenShowSevenToTwo) {
    // Ten made-up hats and six buttons make the wrap visible: starting at 7, button i shows (7 +
    // i) mod 10, which gives 7, 8, 9, 0, 1, 2. Slot 4 of the start indices is the one for caps.
    SM::HatsStoreScript->HatsInfos.resize(10);
    for (int i = 0; i < 10; ++i) SM::HatsStoreScript->HatsInfos[static_cast<size_t>(i)].PropMeshResource = "h" + std::to_string(i);
    picker->itemsSprites.resize(6);
    picker->startItemIndex[4] = 7;
    picker->RefreshBtnsForItems(ItemsType::caps);
    EXPECT_EQ(Names(), (std::vector<std::string>{"h7", "h8", "h9", "h0", "h1", "h2"}));
    for (engine::UISprite* s : picker->itemsSprites) EXPECT_EQ(s->spriteName, s->gameObject()->parent()->name);
    picker->startItemIndex[4] = 0;
    picker->MoveToStart();
    // Stepping back from 0 gives 9, the last of ten, and not -1.
    EXPECT_EQ(picker->startItemIndex[4], 9);
}

TEST_F(ItemsPickerTest, EveryKindWrapsAroundAndKeepsItsOwnStart) {
    for (ItemsType kind : {ItemsType::characters, ItemsType::handProps, ItemsType::mcSkins, ItemsType::objects,
                           ItemsType::caps}) {
        picker->RefreshBtnsForItems(kind);
        const auto k = static_cast<size_t>(kind);
        const int n = picker->itemsCount[k];
        // With a single item, n - 1 would be 0 and the steps below would prove nothing, so the
        // test needs at least two.
        ASSERT_GT(n, 1) << static_cast<int>(kind);
        EXPECT_EQ(Names()[0], PersGridCtrl::ItemName(kind, 0));
        EXPECT_EQ(picker->itemsSprites[0]->atlas, engine::Resources::LoadAtlas("Atlases/" + picker->Atlases[k]));
        EXPECT_TRUE(picker->itemsSprites[0]->HasSprite()) << Names()[0];
        picker->MoveToStart();
        EXPECT_EQ(picker->startItemIndex[k], n - 1);
        EXPECT_EQ(Names()[0], PersGridCtrl::ItemName(kind, n - 1));
        EXPECT_EQ(Names()[1], PersGridCtrl::ItemName(kind, 0));
        // Two steps on from n - 1 go through 0 to 1. Ending at 1 rather than 0 lets the last check
        // tell a remembered start from a reset one.
        picker->MoveToEnd();
        picker->MoveToEnd();
        EXPECT_EQ(picker->startItemIndex[k], 1);
    }
    picker->RefreshBtnsForItems(ItemsType::characters);
    EXPECT_EQ(picker->startItemIndex[0], 1);  // each kind where the user left it
    EXPECT_EQ(Names()[0], PersGridCtrl::ItemName(ItemsType::characters, 1));
}

TEST_F(ItemsPickerTest, TappingAButtonDressesTheActiveCharacter) {
    const auto a = static_cast<size_t>(SM::ActiveAnimController);

    // The kind is refreshed before each group of picks, because a name is looked up among the
    // items of the current kind. One pick goes through the button and others through SetItem,
    // which share the same effect.
    picker->RefreshBtnsForItems(ItemsType::characters);
    const std::string type3 = PersGridCtrl::ItemName(ItemsType::characters, 3);
    Button(type3)->GetComponent<SetItemBtn>()->OnClick({});
    EXPECT_EQ(SM::CurrAnimController()->PersType, 3);

    picker->RefreshBtnsForItems(ItemsType::handProps);
    picker->SetItem(PersGridCtrl::ItemName(ItemsType::handProps, 2));
    EXPECT_EQ(SM::propTypes[a], 3);  // entry e is code e + 1
    Button("none")->GetComponent<SetItemBtn>()->OnClick({});
    EXPECT_EQ(SM::propTypes[a], 0);

    picker->RefreshBtnsForItems(ItemsType::mcSkins);
    // Set beforehand so that the pick has something to clear: choosing a built-in skin must end
    // the use of the user's own texture.
    ActiveMeshes()->MeshesStruct.UserTexture = true;
    picker->SetItem(PersGridCtrl::ItemName(ItemsType::mcSkins, 1));
    EXPECT_EQ(ActiveMeshes()->MeshesStruct.TextureFileIndex, 1);
    EXPECT_FALSE(ActiveMeshes()->MeshesStruct.UserTexture);
    EXPECT_EQ(SM::TextureForSkinMesh, SM::InAppSkinsCtrlr->GetTexture(1));

    picker->RefreshBtnsForItems(ItemsType::caps);
    // Hats use the entry number as it is, unlike hand props, where entry 2 is stored as code 3.
    // The object type is one shared value and not kept per character.
    picker->SetItem(PersGridCtrl::ItemName(ItemsType::caps, 1));
    EXPECT_EQ(SM::HatTypes[a], 1);

    picker->RefreshBtnsForItems(ItemsType::objects);
    picker->SetItem(PersGridCtrl::ItemName(ItemsType::objects, 1));
    EXPECT_EQ(SM::TypeOfObject, 1);

    // A name that is no item of the kind changes nothing.
    picker->SetItem("no such item");
    EXPECT_EQ(SM::TypeOfObject, 1);
}

TEST_F(ItemsPickerTest, PressingAnItemStopsTheCameraPanUntilRelease) {
    auto* b = picker->itemsSprites[0]->gameObject()->parent()->GetComponent<SetItemBtn>();
    b->OnPress({});
    EXPECT_EQ(zoomer::TypeOfPan, PanType::ScrollFiles);
    b->OnRelease({});
    EXPECT_EQ(zoomer::TypeOfPan, PanType::Pan);
}

// Content resting at -0.5 cells stays. Dragged to 0.25 it goes back one item and one cell, to
// -0.75; at -1.5 it goes on one item, to -0.5. From item 0, back means n - 1, so the strip has no
// end. One frame makes one shift, so -1.75 ends at -0.75.
TEST_F(ItemsPickerTest, DraggingTheStripPastItsBandShiftsOneItem) {
    const float w = picker->_grid->cellWidth;
    const int n = picker->itemsCount[0];
    struct Step {
        const char* name;
        float x;
        int start;
        float xAfter;
    } steps[] = {
        {"resting in the band", -0.5f * w, 0, -0.5f * w},
        {"right of the band one item back", 0.25f * w, n - 1, -0.75f * w},
        {"left of the band one item on", -1.5f * w, 0, -0.5f * w},
        {"far left: one a frame", -1.75f * w, 1, -0.75f * w},
    };
    for (const Step& s : steps) {
        picker->_grid->offset.x = s.x;
        engine::World::Frame(0.02f);
        EXPECT_EQ(picker->startItemIndex[0], s.start) << s.name;
        EXPECT_FLOAT_EQ(picker->_grid->offset.x, s.xAfter) << s.name;
    }
}

TEST_F(ItemsPickerTest, SkinNumberBeyondTheCatalogueLeavesTheSkin) {
    SM::InAppSkinsCtrlr->SetSkinTextureByInd(1);
    auto before = SM::TextureForSkinMesh;
    // The size is the first number past the end, the tightest case for the range check. Skin 1 is
    // set first so that there is a known texture to keep.
    SM::InAppSkinsCtrlr->SetSkinTextureByInd(static_cast<int>(SM::InAppSkinsCtrlr->mapsResources.size()));
    EXPECT_EQ(SM::TextureForSkinMesh, before);
}

TEST_F(ItemsPickerTest, CharacterButtonsAndNumbersFollowTheCount) {
    // Panels holds the control under a base type. The cast is unchecked and relies on the scene
    // having made a CharsGridCtrlr.
    auto* chars = static_cast<CharsGridCtrlr*>(zendra::Panels::CharsGridScript);
    ASSERT_EQ(SM::ValidCharsCount, 2);
    // From two characters one is left: it cannot be deleted and needs no number. Four more make 5,
    // where the add button disappears and delete returns. The buttons must follow at once, since
    // no frame runs between.
    SM::DelCharByUser();
    EXPECT_FALSE(chars->DelCharBtn->activeSelf());
    for (engine::UILabel* l : chars->selCharTextMeshes) EXPECT_FALSE(l->enabled());
    for (int i = 0; i < 4; ++i) SM::AddCharByUser();
    EXPECT_EQ(SM::ValidCharsCount, 5);
    EXPECT_FALSE(chars->AddCharBtn->activeSelf());
    EXPECT_TRUE(chars->DelCharBtn->activeSelf());
    // Counts from zero, so 2 marks the third label. The loop also checks that the others are
    // white, so an earlier mark cannot remain.
    chars->MarkSelCharBtn(2);
    for (size_t i = 0; i < chars->selCharTextMeshes.size(); ++i)
        EXPECT_EQ(chars->selCharTextMeshes[i]->color, i == 2 ? engine::Vec4(1, 0, 0, 1) : engine::Vec4(1, 1, 1, 1));
}

}  // namespace
}  // namespace zendra
