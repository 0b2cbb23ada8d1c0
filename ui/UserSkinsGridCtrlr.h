#pragma once
// The user images panel (registered as Panels.UserSkinsCtrlr): the user's own skins ("mcSkins") and
// hand-prop pictures ("propMaps") in the data folder, loaded as point-filtered textures, shown as
// a grid of thumbnail buttons "UserImage_N" (N = the image's index), applied to the active
// character on a tap, added from a picked file and deleted on request. One panel serves both
// roles, switched by TypeOfItems. Characters remember a user skin by its index and a hand its
// user prop by code 101 + index, so the rig assembly and the prop set-up read the images here.

#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "ui/IUserSkinsGridCtrlr.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Material;
class Texture;
class UIGrid;
class UISprite;
struct SpriteAtlas;
}  // namespace engine

namespace zendra {

class UserSkinsGridCtrlr;

class SetUserSkinBtn : public engine::Component {
public:
    UserSkinsGridCtrlr* skinGridCtrlScript = nullptr;
    std::shared_ptr<engine::Texture> Txtre;
    engine::UISprite* UITxtr = nullptr;
    engine::UISprite* BG = nullptr;  // the border, which doubles as the selection mark
    int index = 0;

    void MarkActive();
    void OnClick(const engine::PointerEvent&) override;
    void OnPress(const engine::PointerEvent&) override;
    void OnRelease(const engine::PointerEvent&) override;
};

class UserSkinsGridCtrlr : public IUserSkinsGridCtrlr {
public:
    std::shared_ptr<engine::SpriteAtlas> Atlas;  // the border sprite's atlas (optional)
    std::string BorderSprite;
    int BtmWidth = 200;  // UI units
    int BtmHeight = 100;
    int MaxBtnsCount = 5;
    std::shared_ptr<engine::Texture> LtlMap;  // shown for prop pictures too small to cut
    int ActiveTexture = 0;
    int ActivePropMap = 0;
    ItemsType TypeOfItems = ItemsType::userSkins;
    engine::UIGrid* _grid = nullptr;  // set by the scene before Create
    engine::GameObject* gridGO = nullptr;
    std::vector<SetUserSkinBtn*> UserSkinBtns;
    int borderWidth = 0;
    int borderHeight = 0;
    std::vector<std::shared_ptr<engine::Texture>> TexturesPNG;
    std::vector<std::shared_ptr<engine::Texture>> PropMaps;
    std::string path;
    std::string skinsFolder = "/mcSkins";
    std::string propsFolder = "/propMaps";
    bool infoCreated = false;
    // The panel's add and delete buttons (set by the scene).
    engine::GameObject* AddBtn = nullptr;
    engine::GameObject* DelBtn = nullptr;

    void UpdateUserSkinsGrid();
    void RefreshBtnsForItems(ItemsType typeOfItems) override;
    void SetSkinTextureByInd(int textureInd, bool setMapToo) override;
    // A picked picture file: checked, then copied atomically into the current role's folder.
    void CopySkinToAppFolder(const std::string& sourceFile) override;
    void DeleteMap();
    std::shared_ptr<engine::Texture> GetPropTexture(int textureInd) const override;
    int GetPropsCount() const override { return static_cast<int>(PropMaps.size()); }
    int GetSkinsCount() const override { return static_cast<int>(TexturesPNG.size()); }
    std::shared_ptr<engine::Texture> GetSkinTexture(int textureInd) const override;
    // The role's folder ("" for a role that has none).
    std::string RoleFolder() const;

    // The creation steps that need the scene's fields: folders and both lists. The scene calls it
    // once the grid is set.
    void Create();

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<engine::Texture>>& RoleList();
    int& RoleIndex();
    void FillFromFolder(const std::string& folder, std::vector<std::shared_ptr<engine::Texture>>& list);
    SetUserSkinBtn* ButtonFor(size_t i, const std::shared_ptr<engine::Texture>& image);
    void ShowExtraBtns();
    void KeepLaterImagesOnTheirCharacters(int deleted);
    bool created_ = false;
};

}  // namespace zendra
