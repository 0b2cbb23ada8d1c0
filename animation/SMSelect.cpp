// The scene manager's selection of the active character. It lives with the animation code, not
// with the roster, because the pose handles below the interface select their character on press.

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "core/GameEventManager.h"
#include "core/ICharsGridCtrlr.h"
#include "core/SM.h"

namespace zendra {

void SM::SelectCharacter(int charInd) {
    AnimsController* chosen = charInd >= 0 && charInd < CharactersCount() ? AnimsControllers[static_cast<size_t>(charInd)]
                                                                          : nullptr;
    if (charInd != ActiveAnimController && chosen) {
        ActiveAnimController = charInd;
        if (CharsGridScript) CharsGridScript->MarkSelCharBtn(charInd);
        DisplayCurrAnimation();
        SetGhostsByCharInd();
        SetGhostsRotPos();
        // Both ghosts take the look of the new active character.
        if (ghostsManagerScript) ghostsManagerScript->SetMtlsToGhosts();
        SetupGhostsProps();
        chosen->SetGhostsToIntFrame();
    }
    if (AnimsController* c = CurrAnimController()) GameEventManager::TriggerFramesCountChanged(c->CurrAnimFramesCount());
}

}  // namespace zendra
