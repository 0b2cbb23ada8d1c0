// The user images panel: the size rules, loading limits, selecting, adding through the checked
// copy, deleting, and the links through which characters and scenes use the images.

#include <gtest/gtest.h>

#include "animation/AnimsController.h"
#include "appearance/UserImageRules.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Renderers.h"
#include "engine/Texture.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/World.h"
#include "rig/MeshController.h"
#include "rig/TrsRestorer.h"
#include "TestSupport.h"
#include "ui/PickerPanels.h"
#include "ui/UserSkinsGridCtrlr.h"

namespace zendra {
namespace {

// A picture whose top half is red and bottom half blue, with a green lower-left pixel.
std::vector<uint8_t> Png(int w, int h) {
    // The cast comes first so that the whole product is computed in size_t and not in int. Each
    // pixel takes four bytes.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Rows count from the top, so for h = 64 rows 0 to 31 are red and rows 32 to 63 are
            // blue.
            const bool top = y < h / 2;
            p[0] = top ? 255 : 0;
            // Green is added to the blue of the bottom half, so this pixel reads back as (0, 1, 1,
            // 1), the value the prop test looks for.
            p[1] = (x == 0 && y == h - 1) ? 255 : 0;
            p[2] = top ? 0 : 255;
            p[3] = 255;
        }
    return engine::ImageCodec::EncodePng(px.data(), w, h, 4);
}

std::shared_ptr<engine::Texture> Tex(int w, int h) {
    // The picture goes through PNG bytes and back, so the rules are tested on a decoded texture.
    auto b = Png(w, h);
    return engine::TextureFromBytes(b);
}

TEST(UserImageRules, SquareSkinsKeepTheirUpperHalf) {
    // The cut keeps 32 of 64 rows, and row 31 is the last red one. A cut only one row too low
    // would put source row 32, a blue one, at the pixel checked below.
    auto square = NormaliseUserSkin(Tex(64, 64));
    EXPECT_EQ(square->width(), 64);
    EXPECT_EQ(square->height(), 32);
    EXPECT_EQ(square->GetPixel(5, 31), engine::Vec4(1, 0, 0, 1));  // all red: the upper half
    auto wide = Tex(64, 32);
    // Comparing the pointers shows that a picture already twice as wide as high is handed back as
    // the same object, not as a copy.
    EXPECT_EQ(NormaliseUserSkin(wide), wide);
}

TEST(UserImageRules, PropPicturesAreSixteenSquare) {
    // The placeholder is recognised by its pointer, so its content does not matter here.
    auto placeholder = std::make_shared<engine::Texture>(16, 16);
    // The last row is wide enough but only 8 high, so it shows that both sides must reach 16
    // before a block can be cut.
    struct Case {
        const char* name;
        int w, h;
        bool placeholder;
    } cases[] = {
        {"16 x 16 as it is", 16, 16, false},
        {"32 x 32 cut", 32, 32, false},
        {"8 x 8 placeholder", 8, 8, true},
        {"32 x 8 cannot be cut", 32, 8, true},
    };
    for (const Case& c : cases) {
        auto in = Tex(c.w, c.h);
        auto out = NormaliseUserProp(in, 16, placeholder);
        if (c.placeholder) {
            EXPECT_EQ(out, placeholder) << c.name;
            continue;
        }
        // For 32 x 32 the kept block is columns 0 to 15 and rows 16 to 31, so its pixel (0, 15) is
        // source pixel (0, 31), the marked corner. A cut from the top left would show red there.
        EXPECT_EQ(out->width(), 16) << c.name;
        EXPECT_EQ(out->height(), 16) << c.name;
        // The lower-left block: its bottom-left pixel is the picture's green corner.
        EXPECT_EQ(out->GetPixel(0, 15), engine::Vec4(0, 1, 1, 1)) << c.name;
    }
}

// Tests put their pictures into the skin and prop folders first and then call Start, which builds
// the editor scene and the panel. The images pointer is null until then, and Meshes and Message
// read what the scene has set up.
class UserImagesTest : public test::ZendraTest {
protected:
    std::string Skins() const { return dataDir + "/mcSkins"; }
    std::string Props() const { return dataDir + "/propMaps"; }
    void Put(const std::string& folder, const std::string& name, int w, int h) {
        // This runs once per picture, so creating a folder that is already there has to succeed
        // too.
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
        ASSERT_TRUE(engine::Files::WriteAll(folder + "/" + name, Png(w, h)));
    }
    void Start() {
        BuildEditorScene();
        // The panel is hung under an object looked up by name, so the editor scene has to be built
        // first.
        images = MakeUserSkinsPanel(engine::GameObject::Find("UI"), nullptr);
        engine::World::Frame(0.02f);
    }
    MeshController* Meshes(int i) const { return SM::MeshControllers[static_cast<size_t>(i)]; }
    std::string Message() const { return DebugDisplay::lbl->text(); }
    UserSkinsGridCtrlr* images = nullptr;
};

TEST_F(UserImagesTest, OnlyTheFirstFiveListedPicturesAreLoaded) {
    // Six files are one more than the limit: e.png is the fifth, at index 4, and f.png is left
    // out.
    for (const char* n : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"}) Put(Skins(), n, 64, 32);
    Start();
    ASSERT_EQ(images->GetSkinsCount(), 5);
    EXPECT_EQ(images->TexturesPNG[4]->name, "e.png");
    EXPECT_EQ(images->TexturesPNG[0]->filterMode, engine::FilterMode::Point);
    images->RefreshBtnsForItems(ItemsType::userSkins);
    EXPECT_NE(engine::GameObject::Find("UI/UserImagesPanel/UserImagesScroll/UserImagesGrid/UserImage_4"), nullptr);
}

TEST_F(UserImagesTest, TappingASkinDressesTheActiveCharacterAndTheSceneKeepsIt) {
    Put(Skins(), "mine.png", 64, 64);
    Start();
    images->RefreshBtnsForItems(ItemsType::userSkins);
    // The index is kept so that the same character can be looked up again after the scene has been
    // cleared and read back.
    const int who = SM::ActiveAnimController;
    images->UserSkinBtns[0]->OnClick({});
    EXPECT_EQ(SM::TextureForSkinMesh, images->TexturesPNG[0]);
    EXPECT_TRUE(Meshes(SM::ActiveAnimController)->MeshesStruct.UserTexture);
    // This is the colour of the selected button; a button that is not selected has (0, 0, 0, 0.5).
    EXPECT_EQ(images->UserSkinBtns[0]->BG->color, engine::Vec4(1, 1, 1, 0.8f));

    // Rebuilding the character (as reading a scene does) finds the image: no red message.
    DebugDisplay::lbl->SetText("");
    SM::TrsRestore->SetGeos(SM::CurrAnimController()->PersType, Meshes(SM::ActiveAnimController)->MeshesStruct);
    EXPECT_EQ(Message(), "");
    // The material must hold the very texture object of the panel's list, so comparing pointers is
    // enough.
    auto* body = Meshes(SM::ActiveAnimController)->MeshesStruct.GeoGOs[0]->GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(body->material()->mainTexture, images->TexturesPNG[0]);

    SM::SaveSceneAndAnims();
    SM::ClearScene();
    // The panel is switched to props on purpose: the checks after reading can only find userSkins
    // if reading the scene switches it back.
    images->RefreshBtnsForItems(ItemsType::userProps);
    ASSERT_TRUE(SM::ReadSceneFile(SM::SceneName));
    EXPECT_EQ(images->TypeOfItems, ItemsType::userSkins);  // reading selected the stored skin
    EXPECT_EQ(images->ActiveTexture, 0);
    EXPECT_NE(Message(), "User texture is missing");
    EXPECT_TRUE(Meshes(who)->MeshesStruct.UserTexture);
    // The renderer is fetched again because the earlier pointer belongs to the character as it was
    // before ClearScene.
    body = Meshes(who)->MeshesStruct.GeoGOs[0]->GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(body->material()->mainTexture, images->TexturesPNG[0]);
}

TEST_F(UserImagesTest, APropPictureBecomesTheHandPropWithoutAFalseMessage) {
    Put(Props(), "sword.png", 16, 16);
    Start();
    images->RefreshBtnsForItems(ItemsType::userProps);
    // These tests pass true where the picture is to go onto the active character, and false where
    // it is only to be selected.
    images->SetSkinTextureByInd(0, true);
    EXPECT_EQ(SM::propTypes[static_cast<size_t>(SM::ActiveAnimController)], 101);
    EXPECT_NE(Message(), "userProp deleted");
    // The type entry alone would not show that anything is in the hand, so the bone's object must
    // carry a mesh as well.
    auto* holder = SM::CurrAnimController()->bones[13]->gameObject();
    EXPECT_NE(holder->GetComponent<engine::MeshFilter>()->mesh, nullptr);
}

TEST_F(UserImagesTest, OpeningThePropPanelMarksTheSelectionWithoutDressingAnyone) {
    Put(Props(), "a.png", 16, 16);
    Put(Props(), "b.png", 16, 16);
    Start();
    images->RefreshBtnsForItems(ItemsType::userProps);
    // The second picture is chosen so that the selection differs from a fresh panel's first entry.
    // It then has to survive the switch to skins and back.
    images->SetSkinTextureByInd(1, false);
    images->RefreshBtnsForItems(ItemsType::userSkins);
    // Taken just before the panel is opened again, so a difference afterwards could only come from
    // the opening.
    const auto before = SM::propTypes;
    images->RefreshBtnsForItems(ItemsType::userProps);
    EXPECT_EQ(images->UserSkinBtns[1]->BG->color, engine::Vec4(1, 1, 1, 0.8f));
    EXPECT_EQ(images->UserSkinBtns[0]->BG->color, engine::Vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(SM::propTypes, before);
}

TEST_F(UserImagesTest, DeletingTheLastSelectsAndAppliesTheOneBeforeAndLaterIndicesFollow) {
    Put(Skins(), "a.png", 64, 32);
    Put(Skins(), "b.png", 64, 32);
    Put(Skins(), "c.png", 64, 32);
    Start();
    images->RefreshBtnsForItems(ItemsType::userSkins);
    // Character 1 wears c; character 0 (active) selects b and deletes it.
    SM::SelectCharacter(1);
    // The indices are a = 0, b = 1 and c = 2. Once b is gone, c stands at 1, so the index stored
    // for character 1 has to drop from 2 to 1 for it to keep the same picture.
    images->SetSkinTextureByInd(2, true);
    SM::SelectCharacter(0);
    images->SetSkinTextureByInd(1, true);
    images->DeleteMap();
    EXPECT_FALSE(engine::Files::Exists(Skins() + "/b.png"));
    ASSERT_EQ(images->GetSkinsCount(), 2);
    // The selected position stays at 1, and the picture that moved into it becomes the selected
    // one.
    EXPECT_EQ(images->ActiveTexture, 1);  // now c
    EXPECT_EQ(SM::TextureForSkinMesh->name, "c.png");
    EXPECT_EQ(Meshes(1)->MeshesStruct.TextureFileIndex, 1);  // still c

    images->DeleteMap();  // c, the last: the one before is applied
    EXPECT_EQ(images->ActiveTexture, 0);
    EXPECT_EQ(SM::TextureForSkinMesh->name, "a.png");
    EXPECT_FALSE(images->DelBtn->activeSelf());  // one picture left
    EXPECT_TRUE(images->AddBtn->activeSelf());
}

TEST_F(UserImagesTest, APickedPictureIsCheckedThenCopiedReplacingOneOfTheSameName) {
    Put(Skins(), "same.png", 64, 32);
    Start();
    images->RefreshBtnsForItems(ItemsType::userSkins);
    // The picked file has the same name but half the width, so 32 or 64 tells which of the two was
    // kept. At 32 x 16 it is already twice as wide as high and needs no cut.
    Put(storageDir, "same.png", 32, 16);
    images->CopySkinToAppFolder(storageDir + "/same.png");
    ASSERT_EQ(images->GetSkinsCount(), 1);
    EXPECT_EQ(images->TexturesPNG[0]->width(), 32);

    ASSERT_TRUE(engine::Files::WriteText(storageDir + "/fake.png", "not a picture"));
    struct Case {
        const char* name;
        std::string path;
    } bad[] = {{"not a picture", storageDir + "/fake.png"},
               {"missing", storageDir + "/gone.png"},
               {"a folder", storageDir},
               {"empty path", ""}};
    for (const Case& c : bad) {
        // Cleared for each case, so that the message of the case before cannot satisfy the check.
        DebugDisplay::lbl->SetText("");
        images->CopySkinToAppFolder(c.path);
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(Message().rfind("USGC.CSTAF: ", 0), 0u) << c.name << ": " << Message();
        // A refused picture must leave the folder as it was, with no partial copy and with the old
        // picture still there.
        EXPECT_EQ(engine::Files::List(Skins()), std::vector<std::string>{"same.png"}) << c.name;
    }
}

}  // namespace
}  // namespace zendra
