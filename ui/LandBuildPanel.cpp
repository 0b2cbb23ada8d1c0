#include "ui/LandBuildPanel.h"

#include <memory>
#include <string>

#include "core/Constansts.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "lands/AddDelBrickBtn.h"
#include "lands/ChunkMapStore.h"
#include "lands/ChunksCtrlr.h"
#include "ui/ControlLayout.h"
#include "ui/GetBrickFromWidget.h"
#include "ui/TexturesSelectBtn.h"

namespace zendra {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kTile = 16;  // atlas pixels a tile
constexpr int kTiles = 8;  // tiles a side

// The block atlas as sprites: "all" for the palette, "tileK" for brick code K (1 to 64).
std::shared_ptr<engine::SpriteAtlas> BlockAtlas() {
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    atlas->texture = ChunkMapStore::Current() ? ChunkMapStore::Current() : engine::Resources::LoadTexture(Constansts::ChunkMap);
    atlas->sprites["all"] = {0, 0, kTile * kTiles, kTile * kTiles};
    // Brick code k uses tile k, where the mesher's texture coordinates put it: codes 1 to 8 on
    // the top row of the picture, 9 to 16 on the bottom row, then upwards row by row.
    for (int k = 1; k <= kTiles * kTiles; ++k) {
        const int q = (k - 1) / kTiles;
        const int rowFromTop = q == 0 ? 0 : kTiles - q;
        atlas->sprites["tile" + std::to_string(k)] = {((k - 1) % kTiles) * kTile, rowFromTop * kTile, kTile, kTile};
    }
    return atlas;
}

// The palette as an on-screen picture: a tap is turned into the picture's own coordinates
// (centre origin, UI units, y up), which is what the palette's tile table works in.
class PalettePicture : public engine::Component {
public:
    GetBrickFromWidget* palette = nullptr;
    engine::UISprite* picture = nullptr;
    engine::UISprite* selection = nullptr;  // shows the brick that add places
    ChunksCtrlr* editor = nullptr;

    void OnClick(const engine::PointerEvent& e) override {
        if (!palette || !picture) return;
        const engine::Vec4 r = picture->ScreenRect();
        const float s = engine::UIWidget::Scale();
        const Vec3 local((e.position.x - (r.x + r.z * 0.5f)) / s, (e.position.y - (r.y + r.w * 0.5f)) / s, 0.0f);
        if (palette->PickAtLocal(local)) {
            if (selection && editor) selection->SetSprite("tile" + std::to_string(editor->selectedInventory));
            gameObject()->SetActive(false);
        }
    }
};

// A land button laid out from its row of the control table; it darkens while pressed.
engine::UIButton* Button(GameObject* parent, const char* name) {
    auto* b = MakeControl<engine::UIButton>(name, parent);
    b->pressedColor = engine::Vec4(0.45f, 0.5f, 0.6f, 1.0f);
    return b;
}

}  // namespace

GameObject* BuildLandBuildPanel(GameObject* uiRoot, engine::Camera* aim) {
    GameObject* group = GameObject::Create("LandBuildPanel", uiRoot);
    group->AddComponent<engine::UIWidget>()->fillParent = true;

    // The land editor aims from the screen centre; the orbit camera sits farther off than a
    // hand-held one, so its reach covers the whole land.
    auto* editor = group->AddComponent<ChunksCtrlr>();
    editor->maxInteractDistance = 60.0f;
    editor->aimCamera = aim;
    editor->selectedInventory = Constansts::GroundBrick;

    auto* cross = GameObject::Create("Crosshair", group)->AddComponent<engine::UILabel>();
    cross->SetText("+");
    cross->fontSize = 40.0f;
    cross->size = Vec2(40.0f, 40.0f);

    auto atlas = BlockAtlas();
    Button(group, "AddBrickBtn")
        ->gameObject()->AddComponent<AddDelBrickBtn>()->ChunkController = editor;
    auto* del = Button(group, "DelBrickBtn")
                    ->gameObject()->AddComponent<AddDelBrickBtn>();
    del->ChunkController = editor;
    del->add = false;

    // The palette button shows the brick that add places; a tap opens the palette.
    auto* pick = Button(group, "PaletteBtn");
    auto* chosen = GameObject::Create("Selected", pick->gameObject())->AddComponent<engine::UISprite>();
    chosen->atlas = atlas;
    chosen->size = Vec2(40.0f, 40.0f);
    chosen->SetSprite("tile" + std::to_string(editor->selectedInventory));

    GameObject* paletteGo = GameObject::Create("Palette", group);
    auto* picture = paletteGo->AddComponent<engine::UISprite>();
    picture->atlas = atlas;
    picture->SetSprite("all");
    picture->size = Vec2(320.0f, 320.0f);
    picture->interactive = true;
    picture->depth = 50;
    auto* adapter = paletteGo->AddComponent<PalettePicture>();
    GetBrickFromWidget::uiTextureComp = picture;
    auto* palette = paletteGo->AddComponent<GetBrickFromWidget>();  // measures the picture, hides it
    palette->ChunkCtrlr = editor;
    adapter->palette = palette;
    adapter->picture = picture;
    adapter->selection = chosen;
    adapter->editor = editor;
    pick->gameObject()->AddComponent<TexturesSelectBtn>()->PaletteGO = paletteGo;

    group->SetActive(false);
    return group;
}

}  // namespace zendra
