#pragma once
// The animation queue panel (registered as SM.AnimBtnsCtrlr): one column of clip buttons per
// character. Declared here are the calls the queue editing and the controller make; the panel
// fills in the behaviour.

#include <string>

#include "engine/Component.h"

namespace engine {
class UILabel;
class UITextInput;
}  // namespace engine

namespace zendra {

class AnimsGridCtrlr : public engine::Component {
public:
    engine::UILabel* CurrAnimNameLbl = nullptr;    // the current clip's name
    engine::UILabel* CurrAnimInbetwLbl = nullptr;  // the current entry's in-between count
    engine::UITextInput* AnimNameInput = nullptr;  // the current clip's name, editable

    // Entry buttons of the active character's column; indexes are queue indexes.
    virtual void AddAnimCtrlBtn(int buttonID) { (void)buttonID; }
    virtual void RemoveLastAnimBtn() {}
    virtual void RemoveAnimsBtns(int charInd) { (void)charInd; }
    virtual void SetActiveAnimBtn(int btnID) { (void)btnID; }
    virtual void SetAnimMovMode(int buttonID, bool onPath) { (void)buttonID, (void)onPath; }
    virtual void SetCycCountText(const std::string& count) { (void)count; }
    virtual void SetInbetwCountText(const std::string& count) { (void)count; }
    virtual void RenameAnimCtrlBtn(const std::string& animName) { (void)animName; }
};

}  // namespace zendra
