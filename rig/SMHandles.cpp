// The characters' handles and colliders, switched for every character at once.

#include "animation/AnimsController.h"
#include "core/GameEventManager.h"
#include "core/ISetFreeProp.h"
#include "core/SM.h"
#include "rig/TargsHider.h"

namespace zendra {

// The number label's collider has its own flag, so a character can stay selectable by its number
// while its other colliders are off.
void SM::TogglePersonColliders(bool activate, bool activateCenter) {
    for (AnimsController* c : AnimsControllers)
        if (c && c->CollidersCtrlScript) c->CollidersCtrlScript->TogglePersonColliders(activate, activateCenter);
}

// Leaves the label's collider in whatever state it was.
void SM::TogglePersonColliders(bool activate) {
    for (AnimsController* c : AnimsControllers)
        if (c && c->CollidersCtrlScript) c->CollidersCtrlScript->TogglePersonColliders(activate);
}

// Affects the free prop and the current character only, unlike the collider switches, which go
// through all characters.
void SM::ShowHandles(bool show) {
    if (FreePropScript) {
        if (show)
            FreePropScript->ShowAfterPlay();
        else
            FreePropScript->HideOnPlay();
    }
    AnimsController* c = CurrAnimController();
    if (c && c->TargsHiderScript) {
        if (show)
            c->TargsHiderScript->ShowAfterPlay();
        else
            c->TargsHiderScript->HideOnPlay();
    }
}

// Only the active character, and only in AnimationEdit, reacts to the selection; the others lose
// their handle groups and mirror sign.
void SM::TargetSelected(engine::GameObject* selectedTarg) {
    for (int i = 0; i < CharactersCount(); ++i) {
        TargsHider* h = AnimsControllers[static_cast<size_t>(i)]->TargsHiderScript;
        if (!h) continue;
        if (i == ActiveAnimController && EditMode == EditModes::AnimationEdit) {
            const size_t k = static_cast<size_t>(i);
            // Both flags must be set before the call below, which reads them. An index beyond the
            // list counts as an empty hand.
            h->holdsRightProp = k < propTypes.size() && propTypes[k] != 0;
            h->holdsLeftProp = k < lHandPropTypes.size() && lHandPropTypes[k] != 0;
            h->TargetSelected(selectedTarg);
        } else {
            h->HideOnPlay();
        }
    }
}

}  // namespace zendra
