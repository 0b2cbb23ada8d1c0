#pragma once
// The animation queue panel (registered as SM.AnimBtnsCtrlr): one column of clip buttons per
// character.

#include <string>

#include "core/IAnimsGridCtrlr.h"

namespace zendra {

class AnimsGridCtrlr : public IAnimsGridCtrlr {
public:
    void CreateGrid(int charInd) override { (void)charInd; }
    void ShowAnimGrid(bool show) override { (void)show; }
    void ShowCurrAnimGrid(int charInd) override { (void)charInd; }
    void ShowAnimsInfos() override {}
    void AddAnimCtrlBtn(int buttonID) override { (void)buttonID; }
    void RemoveLastAnimBtn() override {}
    void RemoveAnimsBtns(int charInd) override { (void)charInd; }
    void SetActiveAnimBtn(int btnID) override { (void)btnID; }
    void SetAnimMovMode(int buttonID, bool onPath) override { (void)buttonID, (void)onPath; }
    void SetCycCountText(const std::string& count) override { (void)count; }
    void SetInbetwCountText(const std::string& count) override { (void)count; }
    void RenameAnimCtrlBtn(const std::string& animName) override { (void)animName; }
};

}  // namespace zendra
