/*
 * Runs a strip of reused buttons over catalogues that may be longer or shorter than the strip.
 * RefreshBtnsForItems switches the kind, recounts the catalogues, swaps the atlas and renames the
 * buttons; MoveToEnd and MoveToStart shift the window by one item and rename them again. The
 * button's name carries the choice: NameBtns writes it, a click hands it to SetItem, and SetItem
 * finds the item by that name, changes the model through SM and reports the change to
 * EditorDocument. MarkCurrent compares the model with the shown items and recolours the buttons.
 */
#include "ui/PersGridCtrl.h"

#include "animation/AnimsController.h"
#include "appearance/HatsLoader.h"
#include "appearance/ObjectsStorer.h"
#include "appearance/PropsStorer.h"
#include "appearance/SkinsGridCtrl.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UIGrid.h"
#include "engine/UISprite.h"
#include "engine/World.h"
#include "rig/MeshController.h"
#include "rig/TrsRestorer.h"
#include "ui/SetItemBtn.h"
#include "ui/View.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace zendra {

namespace {

// Compared with SM::TypeOfObject, like kPictureObject, to decide which extra button goes with the
// free prop.
constexpr uint8_t kColouredObject = 6;
// Item buttons: plain, and the one of what the character wears now.
const engine::Vec4 kPlainColour(0.12f, 0.14f, 0.17f, 0.85f);
const engine::Vec4 kMarkedColour(0.85f, 0.62f, 0.18f, 0.95f);
constexpr uint8_t kPictureObject = 7;

int Kind(ItemsType t) { return static_cast<int>(t); }

// An index outside the list gives an empty name instead of a read past its end.
template <typename List>
std::string MeshNameAt(const List& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].PropMeshResource
                                                                   : std::string();
}

void Show(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

// The hat object can exist while hidden, so both its presence and its active flag count.
bool ActiveHatShown() {
    AnimsController* a = SM::CurrAnimController();
    return a && a->Hat && a->Hat->activeSelf();
}

}  // namespace

// The result serves as button name, sprite name and search key in SetItem, so the three must stay
// the same text. A store that is not there yet or an index past its end gives an empty string.
std::string PersGridCtrl::ItemName(ItemsType kind, int index) {
    if (index < 0) return "";
    const auto i = static_cast<size_t>(index);
    switch (kind) {
        case ItemsType::characters:
            return SM::TrsRestore && i < SM::TrsRestore->CharsDefs.size() ? SM::TrsRestore->CharsDefs[i].TrsResourceName
                                                                          : "";
        case ItemsType::handProps:
            return SM::PropsStoreScript ? MeshNameAt(SM::PropsStoreScript->PropsInfos, index) : "";
        case ItemsType::mcSkins:
            return SM::InAppSkinsCtrlr && i < SM::InAppSkinsCtrlr->mapsResources.size()
                       ? SM::InAppSkinsCtrlr->mapsResources[i]
                       : "";
        case ItemsType::objects:
            return SM::ObjectsStoreScript ? MeshNameAt(SM::ObjectsStoreScript->ObjsInfos, index) : "";
        case ItemsType::caps:
            return SM::HatsStoreScript ? MeshNameAt(SM::HatsStoreScript->HatsInfos, index) : "";
        default:
            return "";
    }
}

// The slots follow the order of ItemsType, because Kind turns a kind straight into a subscript.
// Slots past 4 keep their zero, so those kinds show as empty, and so does a kind whose store does
// not exist yet.
void PersGridCtrl::CountItems() {
    itemsCount[0] = SM::TrsRestore ? static_cast<int>(SM::TrsRestore->CharsDefs.size()) : 0;
    itemsCount[1] = SM::PropsStoreScript ? static_cast<int>(SM::PropsStoreScript->PropsInfos.size()) : 0;
    itemsCount[2] = SM::InAppSkinsCtrlr ? static_cast<int>(SM::InAppSkinsCtrlr->mapsResources.size()) : 0;
    itemsCount[3] = SM::ObjectsStoreScript ? static_cast<int>(SM::ObjectsStoreScript->ObjsInfos.size()) : 0;
    itemsCount[4] = SM::HatsStoreScript ? static_cast<int>(SM::HatsStoreScript->HatsInfos.size()) : 0;
}

int PersGridCtrl::CurrentItem(ItemsType kind) {
    AnimsController* a = SM::CurrAnimController();
    // A negative active index becomes a huge size_t here and fails the bounds tests below, which
    // stand for "no such character".
    const auto i = static_cast<size_t>(SM::ActiveAnimController);
    const MeshController* m = i < SM::MeshControllers.size() ? SM::MeshControllers[i] : nullptr;
    switch (kind) {
        case ItemsType::characters:
            return a ? a->PersType : -1;
        case ItemsType::handProps: {
            const auto& codes = SM::SetRtHandProp ? SM::propTypes : SM::lHandPropTypes;
            if (i >= codes.size()) return -1;
            // Code 0 is the catalogue's "none"; built-in props are entry + 1; user props are not here.
            const int code = codes[i];
            // Code 5 gives entry 4, and code 120 gives -1, so no built-in prop is lit for it.
            return code == 0 ? 0 : code <= 99 ? code - 1 : -1;
        }
        case ItemsType::mcSkins:
            // A user's own texture matches no built-in skin, whatever index was left from an
            // earlier pick.
            return m && !m->MeshesStruct.UserTexture ? m->MeshesStruct.TextureFileIndex : -1;
        case ItemsType::objects:
            return SM::TypeOfObject;
        case ItemsType::caps:
            // With no hat showing the answer is entry 0, even if HatTypes still holds another
            // number.
            return i < SM::HatTypes.size() && a && a->Hat && a->Hat->activeSelf() ? SM::HatTypes[i] : 0;
        default:
            return -1;
    }
}

// Runs after each renaming and also every frame from LateUpdate, so it stays cheap: a button's
// colour is written only when it differs.
void PersGridCtrl::MarkCurrent() {
    const int current = CurrentItem(TypeOfItems);
    for (size_t b = 0; b < itemsSprites.size(); ++b) {
        // The list holds the pictures; the button is the parent that MakeBtns hung each one on.
        auto* button = itemsSprites[b]->gameObject()->parent()->GetComponent<engine::UIButton>();
        if (!button) continue;
        const engine::Vec4 colour = ShownItem(static_cast<int>(b)) == current ? kMarkedColour : kPlainColour;
        if (button->color != colour) button->color = colour;
    }
}

// Wraps the window round the catalogue. With 5 items and a start of 4, button 3 shows (3 + 4) % 5
// = item 2. Adding n before the second remainder keeps a negative sum in range, and the early
// return avoids a division by zero. When there are fewer items than buttons, the same item appears
// on several of them.
int PersGridCtrl::ShownItem(int buttonIndex) const {
    const int k = Kind(TypeOfItems);
    const int n = itemsCount[static_cast<size_t>(k)];
    if (n <= 0) return -1;
    return ((buttonIndex + startItemIndex[static_cast<size_t>(k)]) % n + n) % n;
}

void PersGridCtrl::Awake() {
    Panels::ItemsSelector = this;
    currAtlas = engine::Resources::LoadAtlas(atlasesFolder + Atlases[0]);
    startItemIndex.fill(0);
    itemsCount.fill(0);
}

void PersGridCtrl::OnDestroy() {
    // Clears the entry only if it is still this picker, so one registered later keeps its place.
    if (Panels::ItemsSelector == this) Panels::ItemsSelector = nullptr;
}

void PersGridCtrl::Start() {
    MakeBtns();
    RefreshBtnsForItems(TypeOfItems);
}

void PersGridCtrl::OnEnable() {
    engine::World::WaitSeconds(this, 0.1f, [this] {
        if (_grid) _grid->Reposition();
    });
}

// May be called more than once: the scene calls it and Start does again, but isMaked stops a
// second set of buttons. Without a grid it leaves the flag unset, so a later call can still
// succeed.
void PersGridCtrl::MakeBtns() {
    if (isMaked || !_grid) return;
    gridGO = _grid->gameObject();
    for (int i = 0; i < BtnsCount; ++i) {
        engine::GameObject* go = engine::GameObject::Create("none", gridGO);
        auto* touch = go->AddComponent<engine::UIButton>();
        touch->size = engine::Vec2(_grid->cellWidth, _grid->cellHeight);
        touch->color = kPlainColour;
        auto* sprite = engine::GameObject::Create("Picture", go)->AddComponent<engine::UISprite>();
        sprite->atlas = currAtlas;
        sprite->spriteName = "none";
        // The picture leaves a margin of 6 on each side: a cell of 104 holds a picture of 92.
        sprite->size = engine::Vec2(_grid->cellWidth - 12.0f, _grid->cellHeight - 12.0f);
        go->AddComponent<SetItemBtn>()->ItemsController = this;
        itemsSprites.push_back(sprite);
    }
    _grid->Reposition();
    isMaked = true;
}

void PersGridCtrl::NameBtns() {
    for (size_t i = 0; i < itemsSprites.size(); ++i) {
        engine::UISprite* s = itemsSprites[i];
        const int item = ShownItem(static_cast<int>(i));
        engine::GameObject* button = s->gameObject()->parent();
        button->name = item >= 0 ? ItemName(TypeOfItems, item) : "none";
        // Name and sprite change together, so a click picks the item whose picture is on the
        // button.
        s->spriteName = button->name;
    }
    MarkCurrent();
}

// Touches only the controls of the current kind; those of other kinds stay as they were.
void PersGridCtrl::ShowKindControls() {
    if (TypeOfItems == ItemsType::objects) {
        Show(ObjColorBtn, SM::TypeOfObject == kColouredObject);
        Show(ObjImageBtn, SM::TypeOfObject == kPictureObject);
    }
    if (TypeOfItems == ItemsType::caps) Show(HatBtns, ActiveHatShown());
}

// The count must come before the naming, since ShownItem takes its remainder by it. The start
// index is kept per kind, so coming back to a kind shows the strip where it was left.
void PersGridCtrl::RefreshBtnsForItems(ItemsType typeOfItems) {
    TypeOfItems = typeOfItems;
    CountItems();  // the catalogues are fixed after their creation; this only catches a late one
    const int k = Kind(typeOfItems);
    // A kind without an atlas of its own keeps the one loaded before.
    if (k >= 0 && k < static_cast<int>(Atlases.size())) {
        currAtlas = engine::Resources::LoadAtlas(atlasesFolder + Atlases[static_cast<size_t>(k)]);
        for (engine::UISprite* s : itemsSprites) s->atlas = currAtlas;
    }
    NameBtns();
    ShowKindControls();
    engine::Resources::ReleaseUnused();
}

void PersGridCtrl::MoveToEnd() {
    const auto k = static_cast<size_t>(Kind(TypeOfItems));
    const int n = itemsCount[k];
    // Past the last item the window starts over: with 5 items, 4 becomes 5 and then 0. An empty
    // kind stays at 0.
    if (++startItemIndex[k] >= n) startItemIndex[k] = 0;
    NameBtns();
}

void PersGridCtrl::MoveToStart() {
    const auto k = static_cast<size_t>(Kind(TypeOfItems));
    const int n = itemsCount[k];
    // With 5 items, 0 becomes -1 and then 4; an empty kind goes back to 0 rather than to -1.
    if (--startItemIndex[k] < 0) startItemIndex[k] = n > 0 ? n - 1 : 0;
    NameBtns();
}

// Searches the catalogue by name, so of two items with the same name the earlier one is chosen,
// and an unknown name changes nothing in the model. In each case the model changes first and
// EditorDocument hears of it afterwards.
void PersGridCtrl::SetItem(const std::string& itemName) {
    const int n = itemsCount[static_cast<size_t>(Kind(TypeOfItems))];
    for (int j = 0; j < n; ++j) {
        if (ItemName(TypeOfItems, j) != itemName) continue;
        switch (TypeOfItems) {
            case ItemsType::characters:
                SM::SetPersType(j);
                EditorDocument::Changed(DocChange::Outfit);
                Show(LimbsShapeBtns, true);
                return;
            case ItemsType::handProps:
                SM::SetupProps(j);
                EditorDocument::Changed(DocChange::Prop);
                Show(PropScaleBtns, true);
                View::Refresh();  // the prop's texture buttons at once
                return;
            case ItemsType::mcSkins: {
                if (SM::InAppSkinsCtrlr) SM::SetSkin(SM::InAppSkinsCtrlr->GetTexture(itemName));
                const auto a = static_cast<size_t>(SM::ActiveAnimController);
                if (a < SM::MeshControllers.size() && SM::MeshControllers[a]) {
                    // CurrentItem reads these two fields: without the index the old button would
                    // stay lit, and with UserTexture still set none would match.
                    SM::MeshControllers[a]->MeshesStruct.TextureFileIndex = j;
                    SM::MeshControllers[a]->MeshesStruct.UserTexture = false;
                }
                EditorDocument::Changed(DocChange::Outfit);
                return;
            }
            case ItemsType::objects:
                SM::SetupObject(j);
                // Only a fresh pick moves it: a reopened scene keeps the backdrop where it was saved.
                if (SM::TypeOfObject == kPictureObject) SM::PlaceBackdrop();
                EditorDocument::Changed(DocChange::FreeProp);
                Show(ObjColorBtn, SM::TypeOfObject == kColouredObject);
                Show(ObjImageBtn, SM::TypeOfObject == kPictureObject);
                return;
            case ItemsType::caps:
                SM::SetupHat(j);
                EditorDocument::Changed(DocChange::Outfit);
                Show(HatBtns, true);
                View::Refresh();  // the hat's height buttons at once, not when the panel opens again
                return;
            default:
                break;
        }
    }
    engine::Resources::ReleaseUnused();
}

void SetItemBtn::OnClick(const engine::PointerEvent&) {
    // The name is read at the click, so a button that has been renamed by scrolling picks what it
    // shows now.
    if (ItemsController) ItemsController->SetItem(gameObject()->name);
}

// The pan type is shared state in zoomer: it is ScrollFiles while an item button is held and
// returns to Pan on release.
void SetItemBtn::OnPress(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::ScrollFiles; }

void SetItemBtn::OnRelease(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; }

}  // namespace zendra
