// The land editor: aiming, add and delete, the palette, the preview, the palette button.

#include "core/EditorDocument.h"
#include "lands/ChunksCtrlr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "engine/UIWidget.h"
#include "lands/AddDelBrickBtn.h"
#include "ui/GetBrickFromWidget.h"
#include "ui/TexturesSelectBtn.h"
#include "lands_fixture.h"

namespace {

using engine::Vec3;
using zendra::Chunk;
using zendra::ChunksCtrlr;

// Drives the land editor by placing a camera, aiming it with Look and then calling AddBrick or
// DeleteBrick, so each result follows from the ray along the view. SetUp leaves flat ground with
// its top at y = 3 and nothing unsaved, and the tests read single cells back through At.
// PaletteTest builds on the same scene and adds the picker that sets selectedInventory, the tile
// code that AddBrick places.
class LandEditorTest : public lands_test::LandsFixture {
protected:
    void SetUp() override {
        LandsFixture::SetUp();
        land = MakeChunk();
        // Static call that works on the land MakeChunk has just made, so it has to come second.
        // The isSaved checks below rely on the land counting as saved after it.
        Chunk::ReadOrCreateChunk("edit");
        auto* camGo = engine::GameObject::Create("Main Camera");
        // No test hands this camera to the editor; the tag marks it as the main one.
        camGo->tag = "MainCamera";
        cam = camGo->AddComponent<engine::Camera>();
        editor = engine::GameObject::Create("editor")->AddComponent<ChunksCtrlr>();
    }
    // Puts the camera at `pos` looking along Euler angles (degrees).
    void Look(const Vec3& pos, const Vec3& euler) {
        cam->transform()->localPosition = pos;
        cam->transform()->SetEulerAngles(euler);
    }
    uint8_t At(int x, int y, int z) { return land->GetByte(x, y, z); }

    Chunk* land = nullptr;
    engine::Camera* cam = nullptr;
    ChunksCtrlr* editor = nullptr;
};

// A positive turn about x tips the view down, so 90 looks along -y, -90 along +y, and no turn
// looks along +z.
const Vec3 kDown{90, 0, 0};
const Vec3 kUp{-90, 0, 0};
const Vec3 kForward{0, 0, 0};

// A new brick goes into the empty cell on the near side of the face that was hit, so a top, a side
// and an underside each shift a different coordinate or direction.
TEST_F(LandEditorTest, AddingPlacesTheBrickInFrontOfTheAimedFace) {
    editor->selectedInventory = 7;
    // Top face of the ground: the new brick stands on it.
    Look({5.5f, 6.0f, 5.5f}, kDown);
    editor->AddBrick();
    EXPECT_EQ(At(5, 3, 5), 7);
    EXPECT_FALSE(land->isSaved);
    // Side face (-z) of that brick: beside it.
    Look({5.5f, 3.5f, 1.0f}, kForward);
    // The ray runs along +z at y = 3.5 and meets the brick just added at z = 5, so the free cell
    // before that face is z = 4.
    editor->AddBrick();
    EXPECT_EQ(At(5, 3, 4), 7);
    // Underside of an overhang: below it.
    ASSERT_TRUE(land->SetBrick(9, 10, 6, 10));
    // SetBrick takes the tile code first, then x, y and z. From y = 3.2, just above the ground,
    // the view up meets the underside at y = 6, and the new brick hangs in layer 5.
    Look({10.5f, 3.2f, 10.5f}, kUp);
    editor->AddBrick();
    EXPECT_EQ(At(10, 5, 10), 7);
}

// Deleting takes the cell behind the face that was hit, the opposite side from adding. The order
// matters at the end: the brick at (5, 3, 5) must be gone before the look down can reach the
// ground in layer 2.
TEST_F(LandEditorTest, DeletingRemovesTheAimedBrickFromAnySide) {
    ASSERT_TRUE(land->SetBrick(9, 10, 6, 10));
    Look({10.5f, 3.2f, 10.5f}, kUp);  // looking up at its underside
    editor->DeleteBrick();
    EXPECT_EQ(At(10, 6, 10), 0);
    ASSERT_TRUE(land->SetBrick(9, 5, 3, 5));
    Look({5.5f, 3.5f, 1.0f}, kForward);  // its side
    editor->DeleteBrick();
    EXPECT_EQ(At(5, 3, 5), 0);
    Look({5.5f, 6.0f, 5.5f}, kDown);  // the ground's top
    editor->DeleteBrick();
    EXPECT_EQ(At(5, 2, 5), 0);
}

// The aim is the one that places a brick in the first test, so only the missing selection can hold
// the change back.
TEST_F(LandEditorTest, AddingWithNothingSelectedChangesNothing) {
    Look({5.5f, 6.0f, 5.5f}, kDown);
    const auto before = land->map;
    editor->AddBrick();
    EXPECT_EQ(land->map, before);
    // Nothing changed, so nothing is unsaved.
    EXPECT_TRUE(land->isSaved);
    EXPECT_FALSE(zendra::EditorDocument::Unsaved());
}

TEST_F(LandEditorTest, MissesAndNonLandHitsChangeNothing) {
    editor->selectedInventory = 7;
    const auto before = land->map;
    Look({5.5f, 6.0f, 5.5f}, kUp);  // the sky
    editor->AddBrick();
    Look({5.5f, 12.0f, 5.5f}, kDown);  // ground 9 units away, beyond the reach of 8
    editor->DeleteBrick();
    // The prop stands between the camera and ground that is only 3.5 units away, well within
    // reach. The ray must stop at the prop and change nothing, not pass through to the land.
    auto* box = engine::GameObject::Create("prop")->AddComponent<engine::BoxCollider>();
    box->transform()->localPosition = {5.5f, 4.5f, 5.5f};
    Look({5.5f, 6.5f, 5.5f}, kDown);
    editor->AddBrick();
    EXPECT_EQ(land->map, before);
    EXPECT_TRUE(land->isSaved);
}

// A new button adds unless its add flag is cleared. The camera stays put: once the brick stands at
// (5, 3, 5), the same view down meets its top first, so the delete button takes that brick and not
// the ground.
TEST_F(LandEditorTest, AddDeleteButtonsCallTheEditor) {
    editor->selectedInventory = 3;
    Look({5.5f, 6.0f, 5.5f}, kDown);
    auto* addBtn = engine::GameObject::Create("add")->AddComponent<zendra::AddDelBrickBtn>();
    addBtn->ChunkController = editor;
    addBtn->OnClick({});
    EXPECT_EQ(At(5, 3, 5), 3);
    auto* delBtn = engine::GameObject::Create("del")->AddComponent<zendra::AddDelBrickBtn>();
    delBtn->ChunkController = editor;
    delBtn->add = false;
    delBtn->OnClick({});
    EXPECT_EQ(At(5, 3, 5), 0);
}

TEST_F(LandEditorTest, PreviewOffsetAddressesTheSelectedTileUnderWrapping) {
    // Keeps only the part within one atlas repeat. The two functions may differ by whole repeats
    // and still show the same tile, as an x of 1.875 and one of 0.875 do.
    auto frac = [](engine::Vec2 v) { return v - glm::floor(v); };
    for (int s = 1; s <= 64; ++s) {
        SCOPED_TRACE(s);
        const engine::Vec2 a = frac(ChunksCtrlr::SelTextureOffset(static_cast<uint8_t>(s)));
        const engine::Vec2 b = frac(zendra::TileUv(static_cast<uint8_t>(s)));
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
    }
    // Code 0 means nothing is selected, and the preview then falls back to the tile of code 16,
    // whose left edge is at 7 / 8 = 0.875.
    const engine::Vec2 none = frac(ChunksCtrlr::SelTextureOffset(0));
    EXPECT_NEAR(none.x, 0.875f, 1e-5f);  // tile 16: column 7, row 0
    EXPECT_NEAR(none.y, 0.0f, 1e-5f);

    auto* quad = engine::GameObject::Create("preview");
    quad->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>());
    auto* ed = engine::GameObject::Create("editor2")->AddComponent<ChunksCtrlr>();
    // The quad and the selection must be set before the frame, because Start reads them there.
    ed->TextureDispl = quad;
    ed->selectedInventory = 9;
    engine::World::Frame(0.02f);  // Start takes the material and refreshes the preview
    ASSERT_NE(ed->textureDisplMtl, nullptr);
    // Code 9 is the bottom left tile, so its offset is exactly zero, here without wrapping.
    EXPECT_EQ(ed->textureDisplMtl->mainTextureOffset, engine::Vec2(0.0f, 0.0f));
}

class PaletteTest : public LandEditorTest {
protected:
    void SetUp() override {
        LandEditorTest::SetUp();
        palette = engine::GameObject::Create("palette");
        // Far from the land, which spans 0 to 20, so a ray at the palette meets no bricks.
        palette->transform().localPosition = {100, 0, 10};
        auto* w = palette->AddComponent<engine::UIWidget>();
        w->size = {8, 8};
        auto* box = palette->AddComponent<engine::BoxCollider>();
        box->size = {8, 8, 0.1f};
        hidden = engine::GameObject::Create("crosshair");
        picker = palette->AddComponent<zendra::GetBrickFromWidget>();
        picker->ChunkCtrlr = editor;
        picker->Obj2Hide = {hidden};
        picker->cam = cam;
    }
    engine::GameObject* palette = nullptr;
    engine::GameObject* hidden = nullptr;
    zendra::GetBrickFromWidget* picker = nullptr;
};

// Codes count along a row from the left, but the rows are not in plain order: the top row holds 1
// to 8, the bottom row 9 to 16, and the rest go upwards from 17. With r' = (row + 1) % 8 the code
// is r' * 8 + column + 1, so column 3 in row 4 gives 5 * 8 + 3 + 1 = 44.
TEST_F(PaletteTest, TappedTileGivesTheAtlasCode) {
    EXPECT_FALSE(palette->activeSelf());  // hides itself at creation
    const struct {
        const char* name;
        int column, rowFromBottom;
        int code;
    } cases[] = {
        {"top left", 0, 7, 1},      {"bottom left", 0, 0, 9}, {"bottom right", 7, 0, 16},
        {"above bottom left", 0, 1, 17}, {"top right", 7, 7, 8}, {"middle", 3, 4, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tile centres in the palette's local space (8 x 8 units, centred).
        const Vec3 local(-4.0f + static_cast<float>(c.column) + 0.5f, -4.0f + static_cast<float>(c.rowFromBottom) + 0.5f, 0);
        ASSERT_TRUE(picker->PickAtLocal(local));
        EXPECT_EQ(editor->selectedInventory, c.code);
    }
    // The picture reaches 4 units from its centre, so 4.01 is just outside and must be refused.
    EXPECT_FALSE(picker->PickAtLocal({4.01f, 0, 0}));  // off the picture's right edge
}

TEST_F(PaletteTest, TapThroughTheCameraPicksHidesThePaletteAndShowsTheHiddenObjects) {
    // Showing the palette is itself what hides the objects in Obj2Hide, as the next check
    // confirms.
    palette->SetActive(true);
    EXPECT_FALSE(hidden->activeSelf());
    // Camera straight in front of the palette; tap the screen point of tile (column 1, row 6).
    Look({100, 0, 0}, kForward);
    // The collider is 0.1 thick, so -0.05 puts the target on the face towards the camera, where
    // the ray enters.
    const Vec3 target = palette->transform().position() + Vec3(-4 + 1.5f, -4 + 6.5f, -0.05f);
    engine::PointerEvent tap;
    tap.position = engine::Vec2(cam->WorldToScreenPoint(target));
    picker->OnClick(tap);
    EXPECT_EQ(editor->selectedInventory, 7 * 8 + 1 + 1);  // row 6 from the bottom -> r' = 7: codes 57..64
    EXPECT_FALSE(palette->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

// The palette starts hidden. A press alone leaves it so, and each release flips it; Press(false)
// counts as a release even with no press before it.
TEST_F(PaletteTest, PaletteButtonTogglesOnReleaseOnly) {
    auto* btn = engine::GameObject::Create("paletteBtn")->AddComponent<zendra::TexturesSelectBtn>();
    btn->PaletteGO = palette;
    btn->OnPress({});
    EXPECT_FALSE(palette->activeSelf());
    btn->OnRelease({});
    EXPECT_TRUE(palette->activeSelf());
    btn->Press(false);
    EXPECT_FALSE(palette->activeSelf());
}

}  // namespace
