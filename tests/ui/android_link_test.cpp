// The bridge: host answers routed by the pick's purpose, the checks on every picked path, the
// block-map button with a user map in use, and the path that sharing hands on.

#include <gtest/gtest.h>

#include <fstream>

#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "lands/ChunkMapStore.h"
#include "platform/DesktopHost.h"
#include "TestSupport.h"
#include "ui/AndroidLink.h"
#include "ui/PickImageBtn.h"
#include "ui/PickerPanels.h"
#include "ui/SceneSoundCtrl.h"
#include "ui/UserSkinsGridCtrlr.h"
#include "ui/Panels.h"

namespace zendra {
namespace {

// Stands in for the platform in these tests. Outgoing requests are only counted or recorded, and
// answers come from inbox, so a test decides what the chooser returns and in which frame it
// arrives.
struct FakeHost : engine::Host {
    // Gallery requests so far. A tap that opens the chooser raises it and a tap that removes a map
    // does not, which is how the tests tell the two apart.
    int picks = 0;
    std::vector<std::string> shared;  // third argument of every share
    std::vector<engine::HostMessage> inbox;
    std::string ExternStorDir() override { return "/storage"; }
    void AddImageToGallery(const std::string&) override {}
    void ShareText(const std::string&, const std::string&, const std::string& path) override { shared.push_back(path); }
    bool OpenUrl(const std::string&) override { return true; }
    void LoadImageFromGallery(const std::string&, const std::string&) override { ++picks; }
    // Gives out one message per call, oldest first, and removes it, so each is delivered once. On
    // an empty inbox it returns false and leaves out as it was.
    bool PollMessage(engine::HostMessage& out) override {
        if (inbox.empty()) return false;
        out = inbox.front();
        inbox.erase(inbox.begin());
        return true;
    }
    engine::ScreenOrientation Orientation() const override { return engine::ScreenOrientation::AutoRotation; }
    void SetOrientation(engine::ScreenOrientation) override {}
};

// Builds the small scene the bridge needs: a message label, the user skins panel, the bridge
// itself and a free prop whose backdrop can take a picture. DebugDisplay::lbl, SM::FreeProp and
// Host::current are static, so they point into the scene of the running test.
class AndroidLinkTest : public test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        engine::Host::current = &host;
        ui = engine::GameObject::Create("UI");
        DebugDisplay::lbl = engine::GameObject::Create("Message", ui)->AddComponent<engine::UILabel>();
        images = MakeUserSkinsPanel(ui, nullptr);
        images->RefreshBtnsForItems(ItemsType::userSkins);
        link = engine::GameObject::Create("Bridge", ui)->AddComponent<AndroidLink>();
        // The free prop with its picture backdrop.
        SM::FreeProp = engine::GameObject::Create("FreeProp");
        backdrop = engine::GameObject::Create("Backdrop", SM::FreeProp);
        backdrop->AddComponent<engine::MeshFilter>();
        backdrop->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>());
    }
    void TearDown() override {
        // The host is a member of this fixture, so the static pointer must be cleared before the
        // fixture is destroyed.
        engine::Host::current = nullptr;
        ZendraTest::TearDown();
    }
    // Writes a real PNG into the storage folder and returns its full path, as a chooser would.
    // Every byte is 200, alpha included; the default 8 by 8 picture takes 8 * 8 * 4 = 256 bytes. A
    // failed write marks the test as failed but still returns the path.
    std::string Picture(const std::string& name, int w = 8, int h = 8) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
        const std::string path = storageDir + "/" + name;
        EXPECT_TRUE(engine::Files::WriteAll(path, engine::ImageCodec::EncodePng(px.data(), w, h, 4)));
        return path;
    }
    // Makes a button the way the scene would hold it. The icon child and the fields come before
    // Register, so that the button is complete when it registers.
    PickImageBtn* Button(PickImageFor purpose, bool chunkMap = false) {
        auto* b = engine::GameObject::Create("PickBtn", ui)->AddComponent<PickImageBtn>();
        engine::GameObject::Create("Icon", b->gameObject())->AddComponent<engine::UISprite>()->atlas =
            engine::Resources::LoadAtlas("Atlases/uiIcons");
        b->GetImageFor = purpose;
        b->IsChunkMap = chunkMap;
        b->AndroidLinkScript = link;
        b->Register();
        return b;
    }
    std::string Message() const { return DebugDisplay::lbl->text(); }
    FakeHost host;
    engine::GameObject* ui = nullptr;
    engine::GameObject* backdrop = nullptr;
    UserSkinsGridCtrlr* images = nullptr;
    AndroidLink* link = nullptr;
};

TEST_F(AndroidLinkTest, TheAnswerGoesWhereTheLastTapAskedFor) {
    Button(PickImageFor::panorama)->OnClick({});
    EXPECT_EQ(host.picks, 1);
    // SetUp created this object as "Bridge". The host's messages are addressed by object name, so
    // it must carry this one by now.
    EXPECT_EQ(link->gameObject()->name, "AndroidLink");
    // The 20 by 10 size differs from the helper's default 8 by 8, so the width check below
    // identifies this very picture.
    host.inbox.push_back({"AndroidLink", "onActivityResult", Picture("sky.png", 20, 10)});
    engine::World::Frame(0.02f);
    // The panorama has its own copy in the data folder; the user skins got nothing.
    const std::string copy = dataDir + "/Skybox/panorama_sky.png";
    EXPECT_TRUE(engine::Files::Exists(copy));
    auto* r = backdrop->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r->material()->mainTexture);
    EXPECT_EQ(r->material()->mainTexture->width(), 20);
    EXPECT_TRUE(engine::Files::List(dataDir + "/mcSkins").empty());

    Button(PickImageFor::mc_user_skin)->OnClick({});
    host.inbox.push_back({"AndroidLink", "onActivityResult", Picture("me.png", 64, 64)});
    // Addressed to another object and queued for the same frame. The bridge must not act on it, so
    // only me.png may end up in the skins folder.
    host.inbox.push_back({"SomeoneElse", "onActivityResult", Picture("not_for_us.png")});
    engine::World::Frame(0.02f);
    EXPECT_EQ(engine::Files::List(dataDir + "/mcSkins"), std::vector<std::string>{"me.png"});
    EXPECT_EQ(images->GetSkinsCount(), 1);
}

TEST_F(AndroidLinkTest, EveryPickedPathIsCheckedBeforeAnythingChanges) {
    ASSERT_TRUE(engine::Files::WriteText(storageDir + "/notes.png", "not a picture"));
    // Sets the purpose directly, standing in for a tap on a button.
    SM::GetImageFor = PickImageFor::mc_blocks;
    // Four ways to be wrong: a .png name over plain text, a file that does not exist, a folder,
    // and an empty path.
    for (const std::string& bad : {storageDir + "/notes.png", storageDir + "/missing.jpg", storageDir, std::string()}) {
        // Cleared each time, so a message left from the previous path cannot satisfy the check.
        DebugDisplay::lbl->SetText("");
        link->onActivityResult(bad);
        EXPECT_NE(Message(), "") << bad;
        EXPECT_EQ(DebugDisplay::lbl->color, engine::Vec4(1, 0, 0, 1)) << bad;
        EXPECT_EQ(ChunkMapStore::ChechChunkMap(), "none") << bad;
    }
    link->onActivityResult(Picture("blocks.png", 64, 64));
    // With a map stored the answer is its extension, and "none" without one.
    EXPECT_EQ(ChunkMapStore::ChechChunkMap(), ".png");
    EXPECT_TRUE(SM::userChunkMap);
}

TEST_F(AndroidLinkTest, BlockMapButtonRemovesAUserMapInsteadOfPicking) {
    PickImageBtn* b = Button(PickImageFor::mc_blocks, true);
    EXPECT_EQ(zendra::Panels::GetChMapBtn, b);
    auto* icon = b->gameObject()->GetComponentInChildren<engine::UISprite>(true);
    EXPECT_EQ(icon->spriteName, "openA");
    SM::GetImageFor = PickImageFor::mc_blocks;
    link->onActivityResult(Picture("blocks.png", 64, 64));
    EXPECT_EQ(icon->spriteName, "DelBtn");
    b->OnClick({});
    // The tap was used up by removing the map, so no chooser was asked for.
    EXPECT_EQ(host.picks, 0);
    EXPECT_FALSE(SM::userChunkMap);
    EXPECT_EQ(ChunkMapStore::ChechChunkMap(), "none");
    EXPECT_EQ(icon->spriteName, "openA");
    b->OnClick({});
    EXPECT_EQ(host.picks, 1);  // now it picks
}

TEST_F(AndroidLinkTest, WithoutAChooserThePathFieldIsOffered) {
    auto* field = engine::GameObject::Create("ImagePathInput", ui)->AddComponent<engine::UITextInput>();
    // Hidden first, so that finding it active later proves the host's message opened it.
    field->gameObject()->SetActive(false);
    link->PathField = field;
    host.inbox.push_back({"AndroidLink", platform::DesktopHost::PathFieldMethod, ""});
    engine::World::Frame(0.02f);
    EXPECT_TRUE(field->gameObject()->activeSelf());
    SM::GetImageFor = PickImageFor::mc_user_skin;
    // The typed path takes the same route as a picked one. A 64 by 32 picture counts as a skin
    // here, just as the 64 by 64 one does in the first test.
    link->onActivityResult(Picture("typed.png", 64, 32));
    EXPECT_FALSE(field->gameObject()->activeSelf());
    EXPECT_EQ(images->GetSkinsCount(), 1);
}

TEST_F(AndroidLinkTest, APickedOrTypedSoundFileGoesToTheScenesSoundAndABadOneChangesNothing) {
    auto* field = engine::GameObject::Create("ImagePathInput", ui)->AddComponent<engine::UITextInput>();
    field->gameObject()->SetActive(false);
    link->PathField = field;
    link->SoundCtrl = engine::GameObject::Create("Sound", ui)->AddComponent<SceneSoundCtrl>();
    auto* label = engine::GameObject::Create("SoundLbl", ui)->AddComponent<engine::UILabel>();
    link->SoundCtrl->SoundLbl = label;
    SM::SceneName = "Scene_00";
    const std::string fixtures = std::string(ZENDRA_TEST_FIXTURES) + "/sounds/";
    // The kept copy is named after the scene, not after the chosen file: tone.wav becomes
    // Scene_00.wav.
    const std::string kept = SceneSoundCtrl::SoundsFolder() + "/Scene_00.wav";
    // The method name alone routes this to the sound, with no picture purpose set.
    host.inbox.push_back({"AndroidLink", SceneSoundCtrl::PickedMethod, fixtures + "junk.mp3"});
    engine::World::Frame(0.02f);
    EXPECT_NE(DebugDisplay::lbl->text().find("sound not set"), std::string::npos) << DebugDisplay::lbl->text();
    EXPECT_FALSE(engine::Files::Exists(kept));

    // No chooser: the field asks for a sound file, and its path goes to the scene's sound.
    host.inbox.push_back({"AndroidLink", platform::DesktopHost::PathFieldMethod, platform::DesktopHost::SoundPathField});
    engine::World::Frame(0.02f);
    EXPECT_TRUE(field->gameObject()->activeSelf());
    EXPECT_NE(field->defaultText.find("WAV"), std::string::npos);
    // Enters through the field's own handler rather than onActivityResult, because the field was
    // opened for a sound and the path must follow that request.
    link->OnPathField(fixtures + "tone.wav");
    EXPECT_FALSE(field->gameObject()->activeSelf());
    EXPECT_TRUE(engine::Files::Exists(kept));
    EXPECT_EQ(images->GetSkinsCount(), 0);  // not taken for a picture
    // The label names the file as the user chose it, until the kept file is another.
    EXPECT_EQ(label->text(), "sound: tone.wav");
    // The temporary stream closes at the end of this statement, so the extra bytes are on disk
    // before ShownName looks at the file. The kept file then no longer matches the one chosen, and
    // the shown name falls back from tone.wav to the file's own.
    std::ofstream(kept, std::ios::app) << "changed by hand";
    EXPECT_EQ(SceneSoundCtrl::ShownName("Scene_00", kept), "Scene_00.wav");
}

TEST_F(AndroidLinkTest, SharingHandsOnTheLastScreenshotsPath) {
    // Shared before the test sets a screenshot path; the host then receives "c:" as the path, the
    // first entry expected below.
    link->Share();
    SM::ScreenshotPath = storageDir + "/ZendraShots/Scene_00.png";
    link->Share();
    EXPECT_EQ(host.shared, (std::vector<std::string>{"c:", storageDir + "/ZendraShots/Scene_00.png"}));
}

}  // namespace
}  // namespace zendra
