#pragma once
// The animation queue panel (registered as Panels.AnimBtnsCtrlr): one column of entries per
// character, in character order, of which only the active character's shows, and only in the
// paths mode while the user wants it (gridIsActive). Entry i of a column sits at (0,
// AnimBtnHeight x i) in the column and shows queue entry i: clip name, "x" cycles, in-betweens
// and the path / in-place icon. Removed entries wait in a pool and are reused by any column.
// Positions are widget offsets in UI units (y up) from the columns' bottom-left corner.

#include <functional>
#include <string>
#include <vector>

#include "ui/IAnimsGridCtrlr.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class UILabel;
class UITextInput;
}  // namespace engine

namespace zendra {

class AnimBtnCtrlr;

struct AnimsGrid {
    engine::GameObject* GridGO = nullptr;
    std::vector<AnimBtnCtrlr*> AnimBtnScripts;  // queue order
};

class AnimsGridCtrlr : public IAnimsGridCtrlr {
public:
    using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

    std::vector<AnimsGrid> AnimGrids;
    Template CtrlButtonTemplate;  // one entry, carrying its AnimBtnCtrlr
    Template GridTemplate;        // one column
    float AnimBtnHeight = 40.0f;  // UI units
    float ReplBtnYOffset = 0.0f;
    engine::GameObject* GridsAnchor = nullptr;
    engine::GameObject* CtrlButtons = nullptr;
    std::string OnPlaceSprName = "in_place";
    std::string MoveSprName = "path";
    // AnimNameInput (the name field over the current entry), CurrAnimNameLbl and
    // CurrAnimInbetwLbl are in IAnimsGridCtrlr.
    engine::UITextInput* AnimNameInput2 = nullptr;
    std::vector<engine::GameObject*> deletedBtns;
    engine::GameObject* tempBtnGO = nullptr;
    engine::Vec2 startGridsPos{0.0f};
    bool gridIsActive = true;

    // A new character's column (only for the character just added).
    void CreateGrid(int charInd) override;
    // Entries of the active character's column; indexes are queue indexes.
    void AddAnimCtrlBtn(int buttonID) override;
    void RemoveLastAnimBtn() override;
    void RemoveAnimsBtns(int charInd) override;
    void SetActiveAnimBtn(int btnID) override;
    void PlaceInputField(const std::string& inputValue);
    void PlaceAddAnimBtns();
    void PlaceRows();
    float RowY(int entry) const;
    void SetAnimMovMode(int buttonID, bool onPath) override;
    // Switches the entry between path and in place; the new icon's sprite name.
    std::string ChangeAnimMovMode(int buttonID);
    static void SelectAnimation(int btnID);
    void SetCycCountText(const std::string& count) override;
    void SetInbetwCountText(const std::string& count) override;
    void RenameAnimCtrlBtn(const std::string& animName) override;
    // A name field was submitted: renames the current clip (a name that is not a plain file name
    // is refused and both fields show the clip's name again).
    void ChangeAnimName();
    void ShowAnimGrid(bool show) override;
    void ShowAnimGridByBtn(bool show) override;
    void ShowCurrAnimGrid(int charInd) override;
    // Names only while the clip files browser is open; icon and counts otherwise.
    void ShowAnimsInfos() override;
    // The view pass's part: the active character's column and its name field, or none.
    void ShowColumns(bool visible);
    bool GridIsActive() const { return gridIsActive; }

    // Entries in the active character's column (0 without one).
    int ActiveColumnCount() const;
    AnimsGrid* ActiveGrid();

    // Objects the add buttons are: the append button and the menu's new/delete group.
    engine::GameObject* NewDelAnimBtns = nullptr;

    static AnimsGridCtrlr* Current();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateQueueButtons();
    void SetAnimMovModeOf(AnimBtnCtrlr* btn, bool onPath);
};

}  // namespace zendra
