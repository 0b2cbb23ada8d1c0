/*
 * Shows the add and remove buttons and the number labels according to SM's character count, and
 * colours the selected character's label. The labels are matched to characters by their position
 * in selCharTextMeshes, so they must be added in character order.
 */
#include "ui/CharsGridCtrlr.h"

#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/PanelEvents.h"
#include "ui/Panels.h"

namespace zendra {

void CharsGridCtrlr::Awake() {
    Panels::CharsGridScript = this;
    ListenToModel();
}

void CharsGridCtrlr::OnDestroy() {
    // Another control may have registered since; its entry is left alone.
    if (Panels::CharsGridScript == this) Panels::CharsGridScript = nullptr;
}

void CharsGridCtrlr::AddGharSelBtn(engine::UILabel* tMesh) {
    selCharTextMeshes.push_back(tMesh);
    ShowOrHideCtrlBtns();
}

void CharsGridCtrlr::ShowOrHideCtrlBtns() {
    // A single character cannot be removed and needs no number; at MaxCharsCount the add button
    // goes instead.
    const bool several = SM::ValidCharsCount > 1;
    if (DelCharBtn) DelCharBtn->SetActive(several);
    for (engine::UILabel* label : selCharTextMeshes)
        if (label) label->SetEnabled(several);
    if (AddCharBtn) AddCharBtn->SetActive(SM::ValidCharsCount < Constansts::MaxCharsCount);
}

void CharsGridCtrlr::MarkSelCharBtn(int charInd) {
    for (size_t i = 0; i < selCharTextMeshes.size(); ++i) {
        if (!selCharTextMeshes[i]) continue;
        selCharTextMeshes[i]->color =
            static_cast<int>(i) == charInd ? engine::Vec4(1, 0, 0, 1) : engine::Vec4(1, 1, 1, 1);
    }
}

void CharsGridCtrlr::ShowBtns(bool show) {
    if (show) {
        ShowOrHideCtrlBtns();
        return;
    }
    // Hiding covers the two buttons; the labels keep their state.
    if (AddCharBtn) AddCharBtn->SetActive(false);
    if (DelCharBtn) DelCharBtn->SetActive(false);
}

}  // namespace zendra
