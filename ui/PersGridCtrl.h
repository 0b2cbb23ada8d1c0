#pragma once
// The item picker (registered as Panels.ItemsSelector): one strip of reused picture buttons that
// shows, in turn, the character types, hand props, built-in skins, objects and hats. Button i
// shows item (i + startItemIndex[kind]) mod itemsCount[kind]; the horizontal scroll repositioner
// moves that start by one as the strip is dragged, so the strip wraps around endlessly. A button
// is named after the item it shows and its picture is the atlas sprite of that name.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "ui/IPersGridCtrl.h"

namespace engine {
class GameObject;
class UIGrid;
class UISprite;
struct SpriteAtlas;
}  // namespace engine

namespace zendra {

class PersGridCtrl : public IPersGridCtrl {
public:
    static constexpr int KindsCount = 7;  // members of ItemsType

    int BtnsCount = 8;
    // Atlas resource per kind, ItemsType 0 to 4.
    std::array<std::string, 5> Atlases = {"charsIcons", "propsIcons", "skinsIcons", "objsIcons", "capsIcons"};
    ItemsType TypeOfItems = ItemsType::characters;
    engine::UIGrid* _grid = nullptr;  // set by the scene before the first frame
    engine::GameObject* gridGO = nullptr;
    std::vector<engine::UISprite*> itemsSprites;  // button order
    bool isMaked = false;
    std::array<int, KindsCount> startItemIndex{};
    std::array<int, KindsCount> itemsCount{};
    std::string atlasesFolder = "Atlases/";
    std::shared_ptr<engine::SpriteAtlas> currAtlas;

    // Controls the picker shows for some kinds (any may be missing from a scene): the limb shape,
    // prop size and hat buttons after a pick, and the free prop's colour and picture buttons.
    engine::GameObject* LimbsShapeBtns = nullptr;
    engine::GameObject* PropScaleBtns = nullptr;
    engine::GameObject* HatBtns = nullptr;
    engine::GameObject* ObjColorBtn = nullptr;
    engine::GameObject* ObjImageBtn = nullptr;

    void RefreshBtnsForItems(ItemsType typeOfItems) override;
    void MoveToEnd();
    void MoveToStart();
    // Dresses the active character with the first item of the current kind named itemName.
    void SetItem(const std::string& itemName);

    // Name of item `index` of a kind from the catalogues in the registry ("" when there is none).
    static std::string ItemName(ItemsType kind, int index);
    // Reads the catalogues' sizes into itemsCount (slots 0 to 4).
    void CountItems();
    // Index of the item button i shows for the current kind, -1 with an empty kind.
    int ShownItem(int buttonIndex) const;
    // The item of the current kind the active character wears now, -1 when none of them.
    static int CurrentItem(ItemsType kind);
    // Lights the button of the current item (the others take the plain colour).
    void MarkCurrent();

    // Makes the strip's buttons once the grid is set (the scene calls it, as the picker may start
    // hidden inside a panel).
    void MakeBtns();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Undo, another character or a scene may change what is worn while the strip shows.
    void LateUpdate() override { MarkCurrent(); }

private:
    void NameBtns();
    void ShowKindControls();
};

}  // namespace zendra
