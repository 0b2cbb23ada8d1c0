// The roster's bookkeeping on the characters' controllers: listing a new controller, recording
// the rest pose, selecting a character and when the number labels show.

#include <algorithm>
#include <string>

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/TimelineClass.h"
#include "core/Constansts.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

AnimsController* Ctrlr(int i) {
    return i >= 0 && i < SM::CharactersCount() ? SM::AnimsControllers[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void SM::AddAnimsController(AnimsController* animCtrlr) {
    // The controller lists itself at creation; the roster only makes sure it is there once.
    auto it = std::find(AnimsControllers.begin(), AnimsControllers.end(), animCtrlr);
    if (it == AnimsControllers.end()) {
        AnimsControllers.push_back(animCtrlr);
        it = AnimsControllers.end() - 1;
    }
    animCtrlr->AnimCtrlrID = static_cast<int>(it - AnimsControllers.begin());
    GameEventManager::TriggerCharDigitsChanged();  // its number label reads the number
}

// Takes the active character's present pose as the rest pose, so it has to run while the bones
// still stand in it. The copy buffer gets the same values, so that a paste before any copy gives
// the rest pose. A missing bone keeps a zero rotation.
void SM::FillInitRotsAndPos() {
    AnimsController* c = CurrAnimController();
    if (!c) return;
    InitEulerRots.assign(Constansts::BonesCount, engine::Vec3(0.0f));
    for (size_t k = 0; k < c->bones.size(); ++k)
        if (c->bones[k]) InitEulerRots[k] = c->bones[k]->localEulerAngles();
    InitPos = c->bones[0] ? c->bones[0]->localPosition : engine::Vec3(0.0f);
    EulerRotsCopied = InitEulerRots;
    PosCopied = InitPos;
}

bool SM::CharDigitsShown() {
    return ValidCharsCount >= 2 && !TimelineClass::Play && !ScreenshotMaking && !TimelineClass::RecordVideo &&
           EditMode != EditModes::TerrainEdit;
}

void SM::ShowOrHideCharDigits() { GameEventManager::TriggerCharDigitsChanged(); }

void SM::SelectCharacter(int charInd) {
    if (charInd != ActiveAnimController && Ctrlr(charInd)) {
        ActiveAnimController = charInd;
        GameEventManager::TriggerQueueChanged({QueueChange::Kind::selected, charInd});
        DisplayCurrAnimation();
        SetGhostsByCharInd();
        SetGhostsRotPos();
        if (ghostsManagerScript) ghostsManagerScript->SetMtlsToGhosts();
        SetupGhostsProps();
        Ctrlr(charInd)->SetGhostsToIntFrame();
    }
    if (AnimsController* c = CurrAnimController()) {
        GameEventManager::TriggerFramesCountChanged(c->CurrAnimFramesCount());
        // The label and the strip's light still show the previous character's frame otherwise.
        GameEventManager::TriggerFrameChanged(c->CurrFrameNum() + 1);
    }
}

}  // namespace zendra
