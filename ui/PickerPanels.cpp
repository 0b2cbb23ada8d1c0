/*
 * Builds three picker panels and the button that calls the files browser, wiring their parts in
 * code. MakeControl makes the named controls, while the scroll views, grids and controllers are
 * added here with sizes worked out from cell size and button count. In each panel the grid and
 * settings are handed to the controller before it makes its buttons, because it reads them then.
 * The asserts tie these sizes to those the controls come with, so a change on one side must be
 * made on the other.
 */
#include "ui/PickerPanels.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UIGrid.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "ui/CallBrowserBtn.h"
#include "ui/ControlLayout.h"
#include "ui/FilesGridCtrl.h"
#include "ui/PersGridCtrl.h"
#include "ui/ReadBytesWWW.h"
#include "ui/ScrollRepositor.h"
#include "ui/UserSkinsGridCtrlr.h"
#include "engine/Material.h"
#include "engine/Texture.h"

namespace zendra {

using engine::Anchor;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// Given to both the normal and the pressed colour of a panel's background, so a tap on it shows no
// change.
const Vec4 kPanelColour(0.08f, 0.09f, 0.11f, 0.94f);

// The pickers' icons are grey on their dark panels.
void PickerTint(engine::UIButton& b) {
    b.color = Vec4(0.78f, 0.8f, 0.84f, 0.92f);
    b.pressedColor = Vec4(0.45f, 0.5f, 0.6f, 1.0f);
}

}  // namespace

// Returns the controller of a panel that starts hidden; its game object is what MakeCallBrowserBtn
// takes as the panel to open.
FilesGridCtrl* MakeFilesBrowser(GameObject* parent) {
    constexpr int kButtons = 10;
    constexpr float kCellH = 56.0f;
    auto* bg = MakeControl<engine::UIButton>("AnimFilesPanel", parent);  // swallows taps between the buttons
    GameObject* panel = bg->gameObject();
    // With 10 buttons of 56 the view is 7 * 56 = 392 high, so the panel must be 392 + 130 = 522.
    // The comparison is exact, and these values are whole numbers that a float holds without
    // rounding.
    assert(bg->size.y == kCellH * (kButtons - 3) + 130.0f && "MakeFilesBrowser: the panel's row must hold the view and its buttons");
    bg->color = bg->pressedColor = kPanelColour;

    // The view shows three cells fewer than there are buttons: the spare cells are the band the
    // vertical repositioner shifts the window in.
    auto* view = GameObject::Create("FilesScroll", panel)->AddComponent<engine::UIScrollView>();
    view->anchor = Anchor::Top;
    view->offset = Vec2(0.0f, -10.0f);
    view->size = Vec2(150.0f, kCellH * (kButtons - 3));
    view->movement = engine::UIScrollView::Movement::Vertical;
    auto* grid = GameObject::Create("FilesGrid", view->gameObject())->AddComponent<engine::UIGrid>();
    grid->arrangement = engine::UIGrid::Arrangement::Vertical;
    grid->cellWidth = 150.0f;
    grid->cellHeight = kCellH;

    auto* files = panel->AddComponent<FilesGridCtrl>();
    files->BtnsCount = kButtons;
    files->Grid = grid;
    // The repositioner needs all three: the view that scrolls, the grid that moves in it and the
    // controller whose window of files it shifts.
    auto* repos = panel->AddComponent<ScrollRepositor>();
    repos->View = view;
    repos->Grid = grid;
    repos->Files = files;
    // Comes after BtnsCount and Grid are set, which say how many buttons to make and where to hang
    // them.
    files->MakeFileBtns();

    // The interface lays these beside the queue's entries, where the picks land.
    MakeControl<engine::UIButton>("AddAnimToListBtn", panel)->onClick = [files] { files->AddAnimation(); };
    MakeControl<engine::UIButton>("ReplaceAnimBtn", panel)->onClick = [files] { files->ReplaceAnimation(); };
    auto* sample = MakeControl<engine::UIButton>("SampleDownloadBtn", panel);
    // The downloader sits on the button's own object, which the click handler below relies on when
    // it keeps a bare pointer to it.
    auto* download = sample->gameObject()->AddComponent<ReadBytesWWW>();
    sample->onClick = [download] { download->Download(); };
    panel->SetActive(false);
    return files;
}

CallBrowserBtn* MakeCallBrowserBtn(GameObject* parent, FilesGridCtrl* browser) {
    auto* b = MakeControl<engine::UIButton>("CallAnimFilesBtn", parent);
    b->color = Vec4(0.25f, 0.28f, 0.33f, 0.95f);
    auto* sprite = GameObject::Create("Icon", b->gameObject())->AddComponent<engine::UISprite>();
    sprite->atlas = engine::Resources::LoadAtlas("Atlases/uiIcons");
    sprite->size = Vec2(40.0f, 40.0f);
    sprite->spriteName = "open";
    auto* call = b->gameObject()->AddComponent<CallBrowserBtn>();
    call->CallSign = "open";
    call->ReturnSign = "close";
    call->sprite = sprite;
    call->anchorScript = b;
    // It stays where its row puts it until the interface gives it a place beside the open browser.
    call->ClosedOffsetX = call->OpenOffsetX = b->offset.x;
    // A null browser is accepted and leaves the button without a panel.
    call->BrowserPanel = browser ? browser->gameObject() : nullptr;
    return call;
}

PersGridCtrl* MakeItemsPicker(GameObject* parent) {
    constexpr int kButtons = 8;
    constexpr float kCell = 104.0f;
    auto* bg = MakeControl<engine::UIButton>("ItemsPicker", parent);
    GameObject* panel = bg->gameObject();
    // The view takes 6 * 104 = 624, so the panel must be 754 wide and 120 high.
    assert(bg->size == Vec2(kCell * (kButtons - 2) + 130.0f, kCell + 16.0f) &&
           "MakeItemsPicker: the strip's row must hold its view and arrows");
    bg->color = bg->pressedColor = kPanelColour;

    // Two buttons more than the view shows: the strip can be dragged a cell either way before
    // the repositioner shifts the items.
    auto* view = GameObject::Create("ItemsScroll", panel)->AddComponent<engine::UIScrollView>();
    view->anchor = Anchor::Center;
    view->size = Vec2(kCell * (kButtons - 2), kCell);
    view->movement = engine::UIScrollView::Movement::Horizontal;
    view->restrictWithinPanel = false;
    auto* grid = GameObject::Create("ItemsGrid", view->gameObject())->AddComponent<engine::UIGrid>();
    grid->cellWidth = kCell;
    grid->cellHeight = kCell;
    // Half a cell to the left, -52 for a cell of 104.
    grid->offset = Vec2(-kCell * 0.5f, 0.0f);  // the resting place, in the middle of the band

    auto* picker = panel->AddComponent<PersGridCtrl>();
    picker->BtnsCount = kButtons;
    picker->_grid = grid;
    auto* repos = panel->AddComponent<ScrollRepositorHoriz>();
    repos->View = view;
    repos->Grid = grid;
    repos->Picker = picker;
    // The buttons must exist before the refresh on the next line, which gives each picture its
    // atlas and name. The picker's own Start repeats both calls, and the second MakeBtns then
    // returns at once.
    picker->MakeBtns();
    picker->RefreshBtnsForItems(ItemsType::characters);

    auto* prev = MakeControl<engine::UIButton>("ItemsPrevBtn", panel);
    // The arrows make the same one-item shift as dragging the strip, so they wrap at both ends
    // too.
    prev->onClick = [picker] { picker->MoveToStart(); };
    auto* next = MakeControl<engine::UIButton>("ItemsNextBtn", panel);
    next->onClick = [picker] { picker->MoveToEnd(); };
    for (engine::UIButton* b : {prev, next}) {
        PickerTint(*b);
        // Half the view is 312, so each arrow's centre must lie 344 from the middle; abs lets one
        // test serve both sides.
        assert(std::abs(b->offset.x) == kCell * (kButtons - 2) * 0.5f + 32.0f &&
               "MakeItemsPicker: the arrows' rows must stand just outside the view");
    }
    return picker;
}

// The caller supplies what the add button does, while deletion is handled by the panel's own
// controller.
UserSkinsGridCtrlr* MakeUserSkinsPanel(GameObject* parent, std::function<void()> onAdd) {
    auto* bg = MakeControl<engine::UIButton>("UserImagesPanel", parent);
    GameObject* panel = bg->gameObject();
    // Three pictures of 240 take 720, so the panel must be 870 by 150. With the view 10 in from
    // the left, 140 remain on the right for the two buttons.
    assert(bg->size == Vec2(3 * 240.0f + 150.0f, 150.0f) && "MakeUserSkinsPanel: the panel's row must hold three pictures and their buttons");
    bg->color = bg->pressedColor = kPanelColour;
    auto* view = GameObject::Create("UserImagesScroll", panel)->AddComponent<engine::UIScrollView>();
    view->anchor = Anchor::Left;
    view->offset = Vec2(10.0f, 0.0f);
    view->size = Vec2(3 * 240.0f, 130.0f);
    view->movement = engine::UIScrollView::Movement::Horizontal;
    auto* grid = GameObject::Create("UserImagesGrid", view->gameObject())->AddComponent<engine::UIGrid>();
    grid->cellWidth = 240.0f;
    grid->cellHeight = 130.0f;

    auto* images = panel->AddComponent<UserSkinsGridCtrlr>();
    images->_grid = grid;
    // The placeholder for prop pictures too small to use: a 16 x 16 question of grey squares.
    auto ltl = std::make_shared<engine::Texture>(16, 16);
    // Integer division groups the pixels into 4 x 4 squares, and the parity of the two square
    // numbers picks the shade: pixel (0, 0) gives 0 and the dark grey, pixel (4, 0) gives 1 and
    // the light one.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ltl->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? Vec4(0.55f, 0.55f, 0.6f, 1) : Vec4(0.35f, 0.35f, 0.4f, 1));
    // Point filtering keeps the edges of the squares sharp when the small picture is enlarged.
    ltl->filterMode = engine::FilterMode::Point;
    ltl->name = "LtlMap";
    images->LtlMap = ltl;
    auto mtl = std::make_shared<engine::Material>();
    mtl->name = "UserProp";
    mtl->shader = "opaque";
    images->UserPropMtl = mtl;

    auto* add = MakeControl<engine::UIButton>("AddUsetSkinBtn", panel);
    add->onClick = std::move(onAdd);
    auto* del = MakeControl<engine::UIButton>("DelUserSkinBtn", panel);
    del->onClick = [images] { images->DeleteMap(); };
    for (engine::UIButton* b : {add, del}) PickerTint(*b);
    images->AddBtn = add->gameObject();
    images->DelBtn = del->gameObject();
    // Called once the grid, placeholder, material and both buttons are in place, so Create finds
    // them set; only then is the panel hidden.
    images->Create();
    panel->SetActive(false);
    return images;
}

}  // namespace zendra
