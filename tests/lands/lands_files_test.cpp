// The land browser and the user block map.

#include "ui/LandsFilesCtrlr.h"

#include <gtest/gtest.h>

#include "FakePanels.h"
#include "core/SM.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "engine/Texture.h"
#include "lands/ChunkMapStore.h"
#include "ui/GetBrickFromWidget.h"
#include "ui/TexturesSelectBtn.h"
#include "lands_fixture.h"
#include "ui/PanelEvents.h"
#include "ui/Panels.h"

namespace {

using zendra::Chunk;
using zendra::ChunkMapStore;
using zendra::LandsFilesCtrlr;

// Runs the land browser against real files in the test's data folder. StoreLand writes lands that
// differ in one marker byte, MakeBrowser runs one frame so that Start lists them and loads the
// typed name, and reading cell (0, 0, 0) then tells which land is loaded. Stored files and the
// chunk must therefore exist before MakeBrowser is called.
class LandBrowserTest : public lands_test::LandsFixture {
protected:
    LandsFilesCtrlr* MakeBrowser(const std::string& typed) {
        auto* go = engine::GameObject::Create("LandsBrowser");
        fwd = engine::GameObject::Create("fwd", go);
        bck = engine::GameObject::Create("bck", go);
        auto* b = go->AddComponent<LandsFilesCtrlr>();
        // The arrows are set before the frame because Start already shows or hides them.
        b->fwdArrow = fwd;
        b->bckArrow = bck;
        b->LandFileInput = typed;
        engine::World::Frame(0.02f);  // Start lists the folder and loads the typed land
        return b;
    }
    void StoreLand(const std::string& name, uint8_t marker) {
        // Two size bytes and then one byte for each cell: 2 + 20 * 8 * 20 = 3202. All cells but
        // the marker stay empty.
        std::vector<uint8_t> bytes(3202, 0);
        bytes[0] = 20;
        bytes[1] = 8;
        bytes[2] = marker;  // cell (0, 0, 0)
        std::filesystem::create_directories(ChunksDir());
        ASSERT_TRUE(engine::Files::WriteAll(LandPath(name), bytes));
    }
    engine::GameObject* fwd = nullptr;
    engine::GameObject* bck = nullptr;
};

TEST_F(LandBrowserTest, WithNoLandFilesNoArrowsShowAndTheTypedLandIsGenerated) {
    Chunk* land = MakeChunk();
    LandsFilesCtrlr* b = MakeBrowser("Scene_00_land");
    EXPECT_EQ(zendra::Panels::LandFilesScript, b);
    EXPECT_FALSE(fwd->activeSelf());
    EXPECT_FALSE(bck->activeSelf());
    EXPECT_EQ(zendra::SM::landName, "Scene_00_land");
    EXPECT_EQ(land->ChunkFileName, "Scene_00_land");
    // Flat ground shows only its top faces, 20 * 20 = 400, so this count identifies a generated
    // land.
    EXPECT_EQ(land->FaceCount(), 400u);
    // Generating a land does not store it; a file appears only once the land is written.
    EXPECT_FALSE(engine::Files::Exists(LandPath("Scene_00_land")));
}

TEST_F(LandBrowserTest, TheInputFollowsTheLandNameTheSceneGives) {
    MakeChunk();
    LandsFilesCtrlr* b = MakeBrowser("a");
    // The name change does more than fill the input: the chunk moves to the named land as well.
    zendra::SM::SetLandName("Scene_04_land");  // as a scene being opened does
    EXPECT_EQ(b->LandFileInput, "Scene_04_land");
    EXPECT_EQ(Chunk::LandChunk()->ChunkFileName, "Scene_04_land");
}

TEST_F(LandBrowserTest, ArrowsStepThroughTheStoredLandsAndLoadThem) {
    StoreLand("a", 11);
    StoreLand("b", 22);
    StoreLand("c", 33);
    Chunk* land = MakeChunk();
    LandsFilesCtrlr* b = MakeBrowser("a");
    // Names are listed without their extension, and the typed land is not listed twice when its
    // file exists.
    EXPECT_EQ(b->landsNames, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(fwd->activeSelf());
    EXPECT_FALSE(bck->activeSelf());
    EXPECT_EQ(land->GetByte(0, 0, 0), 11);
    // Two steps go from index 0 to 2, the last land, where the forward arrow has to disappear.
    b->LandFwd();
    b->LandFwd();
    EXPECT_EQ(b->LandFileInput, "c");
    EXPECT_EQ(land->GetByte(0, 0, 0), 33);
    EXPECT_FALSE(fwd->activeSelf());
    EXPECT_TRUE(bck->activeSelf());
    b->LandFwd();  // no further land: stays
    EXPECT_EQ(b->landsFileInd, 2);
    b->LandBckwd();
    EXPECT_EQ(land->GetByte(0, 0, 0), 22);
}

// NewLandCreate loads a stored land of that name and generates one only if there is none, so an
// existing land is not replaced by flat ground.
TEST_F(LandBrowserTest, NewLandUnderAnExistingNameLoadsIt) {
    StoreLand("hills", 44);
    Chunk* land = MakeChunk();
    // No file holds "x", so this land exists only in memory and would drop out of a list made from
    // the folder alone.
    LandsFilesCtrlr* b = MakeBrowser("x");
    b->LandFileInput = "hills";
    b->NewLandCreate();
    EXPECT_EQ(land->GetByte(0, 0, 0), 44);
    // The land left stays listed beside it, so an arrow leads back.
    EXPECT_EQ(b->landsNames, (std::vector<std::string>{"hills", "x"}));
    EXPECT_NE(zendra::DebugDisplay::Last().text, "New land created");

    b->LandFileInput = "plains";
    b->NewLandCreate();
    EXPECT_EQ(zendra::DebugDisplay::Last().text, "New land created");
    // The new land goes to the end of the list, not into name order, which would put "plains"
    // before "x".
    EXPECT_EQ(b->landsNames.back(), "plains");
    EXPECT_EQ(land->FaceCount(), 400u);
    EXPECT_EQ(b->landsFileInd, 2);  // the arrows step from the land made
    EXPECT_FALSE(fwd->activeSelf());
    EXPECT_TRUE(bck->activeSelf());
    EXPECT_FALSE(engine::Files::Exists(LandPath("plains")));
}

// The typed name becomes part of a file path, so separators, parent steps and control characters
// are refused. The refusal must come before any state changes: the name, the path, the cells and
// the list all stay those of "home".
TEST_F(LandBrowserTest, TypedNameThatIsNotPlainIsRefusedAndNothingChanges) {
    StoreLand("home", 55);
    Chunk* land = MakeChunk();
    LandsFilesCtrlr* b = MakeBrowser("home");
    for (const char* bad : {"../escape", "a/b", "..", "", "tab\tname", "back\\slash"}) {
        SCOPED_TRACE(bad);
        b->LandFileInput = bad;
        b->NewLandCreate();
        EXPECT_TRUE((zendra::DebugDisplay::Last().kind == zendra::MessageKind::error));
        EXPECT_EQ(zendra::SM::landName, "home");
        EXPECT_EQ(land->ChunkFileName, "home");
        EXPECT_EQ(Chunk::ChunkFullPath, LandPath("home"));
        EXPECT_EQ(land->GetByte(0, 0, 0), 55);
        EXPECT_EQ(b->LandFileInput, "home");  // the input shows the land that stays
    }
    EXPECT_EQ(b->landsNames, (std::vector<std::string>{"home"}));
}

TEST_F(LandBrowserTest, SavingKeepsTheLandAndANameTypedButNotEnteredLoadsNothing) {
    Chunk* land = MakeChunk();
    LandsFilesCtrlr* b = MakeBrowser("mine");
    ASSERT_TRUE(land->SetBrick(12, 1, 3, 1));
    // Set by hand, so the test does not depend on whether SetBrick marks the land as changed.
    land->isSaved = false;
    b->LandFileInput = "other";  // typed, no Enter yet
    // Writing goes by the name of the loaded land, not by the text in the input. If it followed
    // the input, the bricks of "mine" would end up in "other".
    ASSERT_TRUE(land->WriteChunkToFile());
    EXPECT_EQ(b->LandFileInput, "other");
    EXPECT_EQ(land->ChunkFileName, "mine");
    EXPECT_EQ(land->GetByte(1, 3, 1), 12);
    EXPECT_EQ(engine::Files::Size(LandPath("mine")), 3202);
    EXPECT_FALSE(engine::Files::Exists(LandPath("other")));
}

// Covers both ways of leaving a changed land: for a stored one and for a newly generated one. Cell
// (2, 3, 2) lies above the ground and is empty in a generated land, so reading 9 there shows that
// "a" came back from its file.
TEST_F(LandBrowserTest, AChangedLandIsWrittenBeforeAnotherIsLoadedOrStarted) {
    StoreLand("b", 22);
    Chunk* land = MakeChunk();
    LandsFilesCtrlr* b = MakeBrowser("a");
    ASSERT_TRUE(land->SetBrick(9, 2, 3, 2));
    land->isSaved = false;
    b->LandFileInput = "b";
    b->NewLandCreate();  // "a" is written first
    EXPECT_EQ(land->GetByte(0, 0, 0), 22);
    ASSERT_TRUE(engine::Files::Exists(LandPath("a")));
    b->LandFileInput = "a";
    b->NewLandCreate();
    EXPECT_EQ(land->GetByte(2, 3, 2), 9);
    // The file of "a" now holds 9 in this cell, so reading 0 at the end proves that it was written
    // a second time.
    ASSERT_TRUE(land->SetBrick(0, 2, 3, 2));
    land->isSaved = false;
    b->LandFileInput = "fresh";
    b->NewLandCreate();
    b->LandFileInput = "a";
    b->NewLandCreate();
    EXPECT_EQ(land->GetByte(2, 3, 2), 0);  // the second change was kept too
}

// Sets up the places where a block map shows, the land's material and the palette button's,
// together with a fake pick button whose look the tests can read. Pictures are encoded for real,
// so copying and decoding run on actual files.
class ChunkMapTest : public lands_test::LandsFixture {
protected:
    void SetUp() override {
        LandsFixture::SetUp();
        land = MakeChunk();
        landMtl = std::make_shared<engine::Material>();
        land->gameObject()->AddComponent<engine::MeshRenderer>()->SetMaterial(landMtl);
        // The renderer is added after the chunk was made, so the shared pointer is set here by
        // hand.
        Chunk::meshRenderer = land->gameObject()->GetComponent<engine::MeshRenderer>();
        auto* btn = engine::GameObject::Create("paletteBtn");
        btnMtl = std::make_shared<engine::Material>();
        btn->AddComponent<engine::MeshRenderer>()->SetMaterial(btnMtl);
        btn->AddComponent<zendra::TexturesSelectBtn>();
        pickBtn = engine::GameObject::Create("GetChMapBtn")->AddComponent<zendra::test::FakePickImageBtn>();
        zendra::Panels::GetChMapBtn = pickBtn;
        zendra::ListenToModel();
    }
    std::string Picture(const std::string& name, int w = 16, int h = 8) {
        // One even colour, 4 bytes a texel: 16 * 8 * 4 = 512 bytes by default.
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
        const auto bytes = name.ends_with(".png") ? engine::ImageCodec::EncodePng(rgba.data(), w, h, 4)
                                                  : engine::ImageCodec::EncodeJpeg(rgba.data(), w, h, 4, 90);
        // The prefix keeps the source apart from the ChunkMap files that the store writes into the
        // same folder.
        const std::string path = dataDir + "/picked_" + name;
        // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(engine::Files::WriteAll(path, bytes));
        return path;
    }
    Chunk* land = nullptr;
    std::shared_ptr<engine::Material> landMtl, btnMtl;
    zendra::test::FakePickImageBtn* pickBtn = nullptr;
    // The pick button changes to its delete look while a user map is in use, and back when there
    // is none.
    bool DeleteLook() const { return pickBtn->look == zendra::test::FakePickImageBtn::Look::del; }
};

TEST_F(ChunkMapTest, OnlyLowerCasePictureExtensionsAreTaken) {
    for (const char* name : {"map.PNG", "map.Jpg", "map.gif", "noextension", "dir.png/file"}) {
        SCOPED_TRACE(name);
        ChunkMapStore::CopyMapToAppFolder(dataDir + "/" + name);
        EXPECT_EQ(zendra::DebugDisplay::Last().text, "Fyle must be PNG or JPG");
        EXPECT_TRUE((zendra::DebugDisplay::Last().kind == zendra::MessageKind::error));
    }
    EXPECT_EQ(ChunkMapStore::ChechChunkMap(), "none");
    EXPECT_FALSE(zendra::SM::userChunkMap);
}

TEST_F(ChunkMapTest, JpegIsStoredUnderItsExtensionAndGoesOnTheThreePlaces) {
    ChunkMapStore::CopyMapToAppFolder(Picture("blocks.jpeg"));
    // The extension is kept as it was picked, not shortened to .jpg, and ChechChunkMap returns it
    // with its dot.
    EXPECT_TRUE(engine::Files::Exists(dataDir + "/ChunkMap.jpeg"));
    EXPECT_EQ(ChunkMapStore::ChechChunkMap(), ".jpeg");
    EXPECT_TRUE(zendra::SM::userChunkMap);
    EXPECT_TRUE(DeleteLook());
    auto tex = ChunkMapStore::Current();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 16);
    EXPECT_EQ(tex->filterMode, engine::FilterMode::Point);
    // Compares pointers: both materials share the one texture that Current returns, not copies of
    // it.
    EXPECT_EQ(landMtl->mainTexture, tex);
    EXPECT_EQ(btnMtl->mainTexture, tex);
}

TEST_F(ChunkMapTest, PngWinsOverAnEarlierJpegAndDeleteReturnsToTheBuiltInAtlas) {
    ChunkMapStore::CopyMapToAppFolder(Picture("a.jpg"));
    // The earlier ChunkMap.jpg stays beside the new file, and with both present the .png is the
    // one reported.
    ChunkMapStore::CopyMapToAppFolder(Picture("b.png"));
    EXPECT_EQ(zendra::DebugDisplay::Last().text, "ChunkMap.png copied");
    EXPECT_EQ(ChunkMapStore::ChechChunkMap(), ".png");
    ChunkMapStore::DelChunkMap();
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/ChunkMap.png"));
    // The remaining .jpg is not put to use by the delete. ChechChunkMap tells what lies on disk,
    // while userChunkMap tells whether such a map is in use, so the two can differ.
    EXPECT_FALSE(zendra::SM::userChunkMap);
    EXPECT_FALSE(DeleteLook());
    EXPECT_EQ(ChunkMapStore::ChechChunkMap(), ".jpg");  // the older map stays on disk
}

TEST_F(ChunkMapTest, MapThatDoesNotDecodeKeepsTheCurrentAtlasAndSaysSoInRed) {
    auto atlas = std::make_shared<engine::Texture>(8, 8);
    landMtl->mainTexture = atlas;
    // Written straight under the stored name, so SetChunkMap finds it without a copy. It begins
    // like a PNG but ends after six bytes, so it passes by name and fails only when decoded.
    ASSERT_TRUE(engine::Files::WriteAll(dataDir + "/ChunkMap.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2}));
    ChunkMapStore::SetChunkMap();
    EXPECT_TRUE((zendra::DebugDisplay::Last().kind == zendra::MessageKind::error));
    // The old atlas must stay until a new one has decoded, or the land would be left without a
    // texture.
    EXPECT_EQ(landMtl->mainTexture, atlas);
    EXPECT_FALSE(zendra::SM::userChunkMap);
    EXPECT_FALSE(DeleteLook());
}

}  // namespace
