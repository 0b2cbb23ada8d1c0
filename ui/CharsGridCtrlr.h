#pragma once
// The characters control (registered as Panels.CharsGridScript): the add and remove character
// buttons and the characters' floating number labels, whose red one marks the selected character.

#include <vector>

#include "ui/ICharsGridCtrlr.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace zendra {

class CharsGridCtrlr : public ICharsGridCtrlr {
public:
    engine::GameObject* AddCharBtn = nullptr;
    engine::GameObject* DelCharBtn = nullptr;
    std::vector<engine::UILabel*> selCharTextMeshes;  // character order

    void AddGharSelBtn(engine::UILabel* tMesh) override;
    void ShowOrHideCtrlBtns() override;
    void MarkSelCharBtn(int charInd) override;
    void ShowBtns(bool show) override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zendra
