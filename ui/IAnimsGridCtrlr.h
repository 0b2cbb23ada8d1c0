#pragma once
// What the queue editing and the characters' controllers ask of the animation queue panel
// (registered as Panels.AnimBtnsCtrlr): one column of clip buttons per character.

#include <string>

#include "engine/Component.h"

namespace engine {
class UILabel;
class UITextInput;
}  // namespace engine

namespace zendra {

class IAnimsGridCtrlr : public engine::Component {
public:
    engine::UILabel* CurrAnimNameLbl = nullptr;    // the current clip's name
    engine::UILabel* CurrAnimInbetwLbl = nullptr;  // the current entry's in-between count
    engine::UITextInput* AnimNameInput = nullptr;  // the current clip's name, editable

    // Makes the column of the character just added (charInd at least SM.CharactersCount - 1).
    virtual void CreateGrid(int charInd) = 0;
    // Shows or hides the active column; shows the column of charInd.
    virtual void ShowAnimGrid(bool show) = 0;
    virtual void ShowCurrAnimGrid(int charInd) = 0;
    // Lays the entries out for the clip browser's state.
    virtual void ShowAnimsInfos() = 0;

    // Entry buttons of the active character's column; indexes are queue indexes.
    virtual void AddAnimCtrlBtn(int buttonID) = 0;
    virtual void RemoveLastAnimBtn() = 0;
    virtual void RemoveAnimsBtns(int charInd) = 0;
    virtual void SetActiveAnimBtn(int btnID) = 0;
    virtual void SetAnimMovMode(int buttonID, bool onPath) = 0;
    virtual void SetCycCountText(const std::string& count) = 0;
    virtual void SetInbetwCountText(const std::string& count) = 0;
    virtual void RenameAnimCtrlBtn(const std::string& animName) = 0;
    // The user's show/hide choice for the column (a recording hides it and brings it back).
    virtual void ShowAnimGridByBtn(bool show) = 0;
};

}  // namespace zendra
