/*
 * Turns changes in the model into updates of the interface. ListenToModel subscribes to the
 * GameEventManager events once, and the handlers look up the panels registered in Panels at the
 * moment an event comes. Queue changes go through FollowQueueChange, which picks the panel calls
 * by the change's kind, and the number labels are refreshed by FollowCharDigits. No handler keeps
 * a panel pointer of its own, so a panel may come or go between events, and a missing one is
 * skipped.
 */
#include "ui/PanelEvents.h"

#include <string>

#include "animation/AnimsController.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/UILabel.h"
#include "ui/IAnimsGridCtrlr.h"
#include "ui/ICharsGridCtrlr.h"
#include "ui/IFilesGridCtrl.h"
#include "ui/IMenuCtrlr.h"
#include "ui/IPickImageBtn.h"
#include "ui/LandsFilesCtrlr.h"
#include "ui/Panels.h"
#include "ui/TexturesSelectBtn.h"

namespace zendra {

namespace {

bool listening = false;

// Fills the queue panel from the active character, whichever character the change named. The entry
// index is tested before its cast to size_t, since a negative one would become a huge subscript.
void ShowCurrentEntry(IAnimsGridCtrlr& q) {
    AnimsController* c = SM::CurrAnimController();
    if (!c) return;
    q.SetActiveAnimBtn(c->currentAnim());
    const int e = c->currentAnim();
    const AnimClass* clip = c->CurrClip();
    if (q.CurrAnimNameLbl && clip) q.CurrAnimNameLbl->SetText(clip->AnimName);
    if (q.CurrAnimInbetwLbl && e >= 0 && e < static_cast<int>(c->AnimStructs.size()))
        q.CurrAnimInbetwLbl->SetText(std::to_string(c->AnimStructs[static_cast<size_t>(e)].InbetwCount));
}

}  // namespace

void FollowCharDigits() {
    const bool show = SM::CharDigitsShown();
    for (AnimsController* c : SM::AnimsControllers) {
        if (!c || !c->CharNumText) continue;
        // Ids count from zero and labels from one: id 0 reads 1.
        const std::string number = std::to_string(c->AnimCtrlrID + 1);
        c->CharNumText->name = number;
        if (auto* label = c->CharNumText->GetComponent<engine::UILabel>()) label->SetText(number);
        c->CharNumText->SetActive(show);
    }
}

void FollowQueueChange(const QueueChange& c) {
    using K = QueueChange::Kind;
    // Handled ahead of the queue panel's null test, so a saved clip reaches the files browser even
    // when no queue panel is registered. The mark on the selected character below works the same
    // way.
    if (c.kind == K::clipSaved) {
        if (Panels::AnimFilesCtrlr) Panels::AnimFilesCtrlr->AddBtnForFile(c.name);
        return;
    }
    if (c.kind == K::selected && Panels::CharsGridScript) Panels::CharsGridScript->MarkSelCharBtn(c.charInd);
    IAnimsGridCtrlr* q = Panels::AnimBtnsCtrlr;
    if (!q) return;
    switch (c.kind) {
        case K::added:
            q->AddAnimCtrlBtn(c.place);
            q->SetAnimMovMode(c.place, false);
            break;
        case K::addedClip: q->AddAnimCtrlBtn(c.place); break;
        case K::removedLast: q->RemoveLastAnimBtn(); break;
        case K::cleared: q->RemoveAnimsBtns(c.charInd); break;
        case K::cycles: q->SetCycCountText(std::to_string(c.count)); break;
        case K::inbetweens:
            q->SetInbetwCountText(std::to_string(c.count));
            if (q->CurrAnimInbetwLbl) q->CurrAnimInbetwLbl->SetText(std::to_string(c.count));
            break;
        case K::current: ShowCurrentEntry(*q); break;
        case K::renamed: q->RenameAnimCtrlBtn(c.name); break;
        case K::selected:
            q->ShowCurrAnimGrid(c.charInd);
            q->ShowAnimsInfos();
            break;
        case K::clipSaved: break;
    }
}

void ListenToModel() {
    if (listening) return;
    listening = true;
    GameEventManager::QueueChanged += [](const QueueChange& c) { FollowQueueChange(c); };
    // The block map's button offers to pick a map or to remove the user's own.
    GameEventManager::ViewChanged += [] {
        // ShowBlockMap runs even when no block map button is registered.
        if (IPickImageBtn* b = Panels::GetChMapBtn) SM::userChunkMap ? b->SetSpriteDel() : b->SetSpriteOpen();
        TexturesSelectBtn::ShowBlockMap();
    };
    GameEventManager::LandNameChanged += [] {
        if (LandsFilesCtrlr* b = Panels::LandFilesScript) b->DisplLandName();
    };
    // A save leaves a name typed but not entered in the input.
    GameEventManager::LandSaved += [] {
        if (LandsFilesCtrlr* b = Panels::LandFilesScript) b->DeActivateBtns();
    };
    GameEventManager::CharDigitsChanged += [] { FollowCharDigits(); };
    // A pose put on by the pose tools closes them.
    GameEventManager::PoseApplied += [] {
        if (Panels::MenuCtrlrScript) Panels::MenuCtrlrScript->DeActivatePosesBtns(false);
    };
}

// Clears only the flag, so the next ListenToModel adds its handlers again.
void ResetPanelEvents() { listening = false; }

}  // namespace zendra
