#include "ui/UserSkinsGridCtrlr.h"

#include "animation/AnimsController.h"
#include "appearance/UserImageRules.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/UIButton.h"
#include "engine/UIGrid.h"
#include "engine/UISprite.h"
#include "engine/World.h"
#include "platform/PickedImage.h"
#include "rig/MeshController.h"
#include "rig/TrsRestorer.h"
#include "ui/Zoomer.h"

namespace zendra {

namespace {

const engine::Vec4 kBorderColour(0.0f, 0.0f, 0.0f, 0.5f);
const engine::Vec4 kMarkedColour(1.0f, 1.0f, 1.0f, 0.8f);

// A one-sprite atlas over a texture, so the thumbnail draws like any other sprite.
std::shared_ptr<engine::SpriteAtlas> Whole(const std::shared_ptr<engine::Texture>& t) {
    auto a = std::make_shared<engine::SpriteAtlas>();
    a->texture = t;
    // A null texture gives an atlas without sprites instead of a read through a null pointer.
    if (t) a->sprites["all"] = engine::SpriteRect{0, 0, t->width(), t->height()};
    return a;
}

// Stands in for a file that is not a picture, so every later file keeps its index.
std::shared_ptr<engine::Texture> Unreadable(const std::string& name) {
    auto t = std::make_shared<engine::Texture>(2, 2);
    // Squares with an odd x + y are magenta and the others black, so (0, 0) is black and (1, 0)
    // magenta.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) t->SetPixel(x, y, (x + y) % 2 ? engine::Vec4(1, 0, 1, 1) : engine::Vec4(0, 0, 0, 1));
    t->name = name;
    t->filterMode = engine::FilterMode::Point;
    return t;
}

// A plain frame when the scene gives no border sprite: white, tinted by the border colour.
std::shared_ptr<engine::Texture> White() {
    // Made on first use and then shared by every unframed border, since only the sprite's colour
    // differs.
    static std::shared_ptr<engine::Texture> white;
    if (!white) {
        white = std::make_shared<engine::Texture>(1, 1);
        white->SetPixel(0, 0, engine::Vec4(1.0f));
    }
    return white;
}

}  // namespace

// Only colours this border; the callers first put all borders back to the plain colour.
void SetUserSkinBtn::MarkActive() {
    if (BG) BG->color = kMarkedColour;
}

void SetUserSkinBtn::OnClick(const engine::PointerEvent&) {
    if (skinGridCtrlScript) skinGridCtrlScript->SetSkinTextureByInd(index, true);
}

// While a thumbnail is held, the pan type is not Pan, so the camera control does not turn the view
// under the finger. The release gives turning back.
void SetUserSkinBtn::OnPress(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::ScrollFiles; }

void SetUserSkinBtn::OnRelease(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; }

void UserSkinsGridCtrlr::Awake() {
    Offer();
    borderWidth = BtmWidth + 20;
    borderHeight = BtmHeight + 20;
    path = engine::Files::DataDir();
}

void UserSkinsGridCtrlr::OnDestroy() {
    Withdraw();
}

void UserSkinsGridCtrlr::Create() {
    if (created_) return;
    created_ = true;
    // Worked out again because the button size may have been set after Awake: 200 by 100 gives a
    // border of 220 by 120.
    borderWidth = BtmWidth + 20;
    borderHeight = BtmHeight + 20;
    if (_grid) gridGO = _grid->gameObject();
    if (!engine::Files::IsDirectory(path + skinsFolder)) {
        engine::Files::CreateDirectory(path + skinsFolder);
        infoCreated = true;
    }
    if (!engine::Files::IsDirectory(path + propsFolder)) engine::Files::CreateDirectory(path + propsFolder);
    // Both lists are filled here because characters may need either. Props come last, so
    // TypeOfItems and the buttons are left in the prop role until RefreshBtnsForItems switches
    // them.
    TypeOfItems = ItemsType::userSkins;
    UpdateUserSkinsGrid();
    TypeOfItems = ItemsType::userProps;
    UpdateUserSkinsGrid();
}

std::string UserSkinsGridCtrlr::RoleFolder() const {
    if (TypeOfItems == ItemsType::userProps) return path + propsFolder;
    if (TypeOfItems == ItemsType::userSkins) return path + skinsFolder;
    return "";
}

// Any role other than userProps gets the skin list, so SetSkinTextureByInd and DeleteMap test the
// role before they change anything.
std::vector<std::shared_ptr<engine::Texture>>& UserSkinsGridCtrlr::RoleList() {
    return TypeOfItems == ItemsType::userProps ? PropMaps : TexturesPNG;
}

int& UserSkinsGridCtrlr::RoleIndex() { return TypeOfItems == ItemsType::userProps ? ActivePropMap : ActiveTexture; }

// An index below zero or past the end gives null: with three pictures, 0 to 2 are valid and 3 is
// not.
std::shared_ptr<engine::Texture> UserSkinsGridCtrlr::GetPropTexture(int textureInd) const {
    return textureInd >= 0 && static_cast<size_t>(textureInd) < PropMaps.size() ? PropMaps[static_cast<size_t>(textureInd)]
                                                                                 : nullptr;
}

std::shared_ptr<engine::Texture> UserSkinsGridCtrlr::GetSkinTexture(int textureInd) const {
    return textureInd >= 0 && static_cast<size_t>(textureInd) < TexturesPNG.size()
               ? TexturesPNG[static_cast<size_t>(textureInd)]
               : nullptr;
}

void UserSkinsGridCtrlr::UpdateUserSkinsGrid() {
    if (TypeOfItems == ItemsType::userProps) {
        FillFromFolder(path + propsFolder, PropMaps);
    } else if (TypeOfItems == ItemsType::userSkins) {
        FillFromFolder(path + skinsFolder, TexturesPNG);
        Settings::UserTexture = engine::Prefs::GetInt("IsUserTexture", 0) == 1;
        if (Settings::UserTexture) {
            // With nothing stored the index is -1, GetSkinTexture returns null and the current
            // skin texture stays as it was.
            const int stored = engine::Prefs::GetInt("UserSkin", -1);
            if (auto t = GetSkinTexture(stored)) SM::TextureForSkinMesh = t;
        }
    } else {
        return;
    }
    // A second layout, 0.1 seconds after the one in FillFromFolder; `_grid` is tested when it
    // runs, not when it is scheduled.
    if (gameObject()->activeInHierarchy())
        engine::World::WaitSeconds(this, 0.1f, [this] {
            if (_grid) _grid->Reposition();
        });
    ShowExtraBtns();
}

void UserSkinsGridCtrlr::ShowExtraBtns() {
    const size_t n = RoleList().size();
    if (DelBtn) DelBtn->SetActive(n > 1);
    // "+" only while the grid has a free button: a picture past them would be copied, never shown.
    if (AddBtn) AddBtn->SetActive(static_cast<int>(n) < MaxBtnsCount);
}

void UserSkinsGridCtrlr::FillFromFolder(const std::string& folder,
                                        std::vector<std::shared_ptr<engine::Texture>>& list) {
    // Every pooled button leaves the grid first and ButtonFor puts back those in use. Going from
    // five pictures to two leaves three buttons hidden under the panel, ready for reuse.
    for (SetUserSkinBtn* b : UserSkinBtns) {
        b->gameObject()->transform().SetParent(&gameObject()->transform(), false);
        b->gameObject()->SetActive(false);
    }
    // Compares addresses, not contents: the caller must pass the member itself, as a copy of
    // PropMaps would be treated as skins.
    const bool props = &list == &PropMaps;
    size_t loaded = 0;
    for (const std::string& file : engine::Files::List(folder)) {
        // Placeholders count too. With a limit of 5, the sixth file is neither read nor given a
        // button.
        if (static_cast<int>(loaded) >= MaxBtnsCount) break;
        std::shared_ptr<engine::Texture> t;
        std::string why;
        // A file that yields no bytes leaves `t` null and ends up with the same placeholder as one
        // that does not decode; `why` is then empty.
        if (auto bytes = engine::Files::ReadAll(folder + Constansts::Slash + file, platform::PickedImage::kMaxBytes))
            t = engine::TextureFromBytes(*bytes, &why);
        if (!t) {
            engine::Log::Dev("user image " + file + " is not a picture: " + why);
            t = Unreadable(file);
        } else {
            t = props ? NormaliseUserProp(t, Constansts::PixPropWidth, LtlMap ? LtlMap : Unreadable(file))
                      : NormaliseUserSkin(t);
        }
        // Set after normalising, which may have returned a different texture. DeleteMap builds the
        // file's path from this name.
        t->name = file;
        t->filterMode = engine::FilterMode::Point;
        if (loaded < list.size())
            list[loaded] = t;
        else
            list.push_back(t);
        ButtonFor(loaded, t);
        ++loaded;
    }
    // Indices are what characters remember: a picture that is gone must not leave its old
    // texture behind under its index.
    list.resize(loaded);
    if (_grid) _grid->Reposition();
}

SetUserSkinBtn* UserSkinsGridCtrlr::ButtonFor(size_t i, const std::shared_ptr<engine::Texture>& image) {
    const bool props = TypeOfItems == ItemsType::userProps;
    const float thumbW = static_cast<float>(props ? BtmWidth / 2 : BtmWidth);
    SetUserSkinBtn* b = nullptr;
    // FillFromFolder asks for 0, 1, 2 and so on without gaps, so a missing button is appended
    // exactly at `i`. Its `index` therefore equals its place in UserSkinBtns and never needs
    // changing on reuse.
    if (i < UserSkinBtns.size()) {
        b = UserSkinBtns[i];
        if (gridGO) b->gameObject()->transform().SetParent(&gridGO->transform(), false);
        b->gameObject()->SetActive(true);
    } else {
        engine::GameObject* go =
            engine::GameObject::Create("UserImage_" + std::to_string(i), gridGO ? gridGO : gameObject());
        auto* touch = go->AddComponent<engine::UIButton>();
        touch->size = engine::Vec2(static_cast<float>(borderWidth), static_cast<float>(borderHeight));
        // Transparent in both states: this button only takes the touch, while the border and
        // thumbnail below do the drawing.
        touch->color = touch->pressedColor = engine::Vec4(0.0f);
        auto* border = engine::GameObject::Create(BorderSprite.empty() ? "Border" : BorderSprite, go)
                           ->AddComponent<engine::UISprite>();
        const bool framed = Atlas && Atlas->Has(BorderSprite);
        border->atlas = framed ? Atlas : Whole(White());
        border->spriteName = framed ? BorderSprite : "all";
        border->size = touch->size;
        border->color = kBorderColour;
        auto* thumb = engine::GameObject::Create("Thumb", go)->AddComponent<engine::UISprite>();
        thumb->depth = 1;
        b = go->AddComponent<SetUserSkinBtn>();
        b->skinGridCtrlScript = this;
        b->UITxtr = thumb;
        b->BG = border;
        b->index = static_cast<int>(i);
        UserSkinBtns.push_back(b);
    }
    // Done for new and reused buttons alike, because the pool serves both roles: a button that
    // showed a skin 200 wide may now show a prop 100 wide.
    b->Txtre = image;
    b->UITxtr->atlas = Whole(image);
    b->UITxtr->spriteName = "all";
    b->UITxtr->gameObject()->name = image ? image->name : "Thumb";
    b->UITxtr->size = engine::Vec2(thumbW, static_cast<float>(BtmHeight));
    b->BG->color = kBorderColour;
    return b;
}

// Reloads the role's folder before marking, since the stored selection may lie past the end of the
// new list; in that case no button is marked.
void UserSkinsGridCtrlr::RefreshBtnsForItems(ItemsType typeOfItems) {
    TypeOfItems = typeOfItems;
    UpdateUserSkinsGrid();
    // The selection is marked, not applied: opening the panel changes no character.
    const int ind = RoleIndex();
    for (SetUserSkinBtn* b : UserSkinBtns) b->BG->color = kBorderColour;
    if (ind >= 0 && static_cast<size_t>(ind) < RoleList().size() && static_cast<size_t>(ind) < UserSkinBtns.size())
        UserSkinBtns[static_cast<size_t>(ind)]->MarkActive();
}

void UserSkinsGridCtrlr::SetSkinTextureByInd(int textureInd, bool setMapToo) {
    auto& list = RoleList();
    if (TypeOfItems != ItemsType::userSkins && TypeOfItems != ItemsType::userProps) return;
    if (textureInd < 0 || static_cast<size_t>(textureInd) >= list.size()) return;
    for (SetUserSkinBtn* b : UserSkinBtns) b->BG->color = kBorderColour;
    RoleIndex() = textureInd;
    if (static_cast<size_t>(textureInd) < UserSkinBtns.size()) UserSkinBtns[static_cast<size_t>(textureInd)]->MarkActive();
    if (!setMapToo) return;
    if (TypeOfItems == ItemsType::userSkins) {
        SM::SetSkin(list[static_cast<size_t>(textureInd)]);
        const auto a = static_cast<size_t>(SM::ActiveAnimController);
        if (a < SM::MeshControllers.size() && SM::MeshControllers[a]) {
            SM::MeshControllers[a]->MeshesStruct.TextureFileIndex = textureInd;
            SM::MeshControllers[a]->MeshesStruct.UserTexture = true;
        }
        EditorDocument::Changed(DocChange::Outfit);
    } else {
        SM::SetupProps(textureInd + 100);
        EditorDocument::Changed(DocChange::Prop);
    }
}

void UserSkinsGridCtrlr::CopySkinToAppFolder(const std::string& sourceFile) {
    const std::string folder = RoleFolder();
    if (folder.empty()) return;
    const std::string name = platform::PickedImage::FileName(sourceFile);
    if (!engine::Files::IsPlainName(name)) {
        DebugDisplay::DisplayError("USGC.CSTAF: the picture's file name cannot be used: " + name);
        return;
    }
    if (static_cast<int>(RoleList().size()) >= MaxBtnsCount) {
        DebugDisplay::DisplayError("the grid holds " + std::to_string(MaxBtnsCount) +
                                   " pictures: delete one to add another");
        return;
    }
    engine::Files::CreateDirectory(folder);
    std::string error;
    if (!platform::PickedImage::CopyTo(sourceFile, folder + Constansts::Slash + name, &error)) {
        DebugDisplay::DisplayError("USGC.CSTAF: " + error);
        return;
    }
    UpdateUserSkinsGrid();
}

void UserSkinsGridCtrlr::KeepLaterImagesOnTheirCharacters(int deleted) {
    // The scene's characters remember images by index: those after the deleted one move down
    // with their picture instead of silently taking the next one.
    if (TypeOfItems == ItemsType::userSkins) {
        for (MeshController* m : SM::MeshControllers)
            if (m && m->MeshesStruct.UserTexture && m->MeshesStruct.TextureFileIndex > deleted)
                --m->MeshesStruct.TextureFileIndex;
        return;
    }
    // With picture 1 deleted, `after` is 102, that picture's own code. The strict comparison
    // leaves 102 and everything below alone, and 103 becomes 102.
    const int after = 101 + deleted;  // codes of the images after the deleted one start here
    for (auto* codes : {&SM::propTypes, &SM::lHandPropTypes})
        for (uint8_t& c : *codes)
            if (c > after) --c;
}

void UserSkinsGridCtrlr::DeleteMap() {
    if (TypeOfItems != ItemsType::userSkins && TypeOfItems != ItemsType::userProps) return;
    auto& list = RoleList();
    int& sel = RoleIndex();
    if (sel < 0 || static_cast<size_t>(sel) >= list.size()) return;
    const std::string file = RoleFolder() + Constansts::Slash + list[static_cast<size_t>(sel)]->name;
    // The file goes first: if that fails, the list, the selection and the characters are still
    // untouched.
    if (!engine::Files::Delete(file)) {
        DebugDisplay::DisplayError("could not delete " + list[static_cast<size_t>(sel)]->name);
        return;
    }
    const int deleted = sel;
    list.erase(list.begin() + sel);
    // `sel` refers to the stored selection itself. Deleting index 2 of three moves it to 1, while
    // deleting index 0 of three leaves it at 0, now the next picture.
    if (sel >= static_cast<int>(list.size())) sel = std::max(0, sel - 1);
    // Needs the index from before the clamp, hence the copy in `deleted`.
    KeepLaterImagesOnTheirCharacters(deleted);
    UpdateUserSkinsGrid();
    // Applies the neighbouring picture to the active character. If the reload found no pictures,
    // the index is out of range and the call does nothing.
    SetSkinTextureByInd(sel, true);
}

}  // namespace zendra
