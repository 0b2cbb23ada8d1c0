#pragma once
// The view pass: the editor's controls follow the view's mode value and the scene's facts. Every
// change of the mode goes through Do; every change of the scene that a control depends on ends in
// Refresh (the model raises GameEventManager::ViewChanged, which calls it). One pass sets every
// row of ViewRules that has a place of its own (Placed); nothing else shows or hides those
// controls. Rows inside them follow their group; rows with an owner are the owner's.

#include "ui/ViewMode.h"
#include "ui/ViewRules.h"

namespace zendra {

class View {
public:
    static inline ViewMode mode;
    static inline bool pasteWaiting = false;  // a pose was copied and not pasted yet

    // Moves the mode on (Next), keeps the scene manager's EditMode in step and runs the pass.
    static void Do(ViewAction a, int panel = 0);
    // Derives and applies the visibility of every row.
    static void Refresh();
    // The facts the rows read, from the scene as it is.
    static ViewFacts Gather();
    // Subscribes Refresh to the model's change events (once, when the editor's interface is built).
    static void Listen();

    static void Reset();

private:
    static void Apply();
};

}  // namespace zendra
