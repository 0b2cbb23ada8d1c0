#pragma once
// What tapping each control of the view table does, as script lines the control sweep plays in
// every swept state where the control shows: the lines press it through the real input path,
// check what changed (a state, a text, a message, a file, the picture) and put the state back,
// so that the sweep goes on from where it was. Keyed by the rows' object names.

#include <span>
#include <string>

#include "ui/ViewMode.h"
#include "ui/ViewRules.h"

namespace zendra::sweep {

// Where the sweep stands when a row's lines run.
struct SweepState {
    ViewMode view;
    ViewFacts facts;
};

struct ControlEffect {
    const char* name;  // the row's object name
    // The lines for a state where the row shows; empty where the effect is not tried there, and
    // then `skipWhy` says why. Lines may use {look} (remember the characters' part of the window
    // and check that it stands still) and {seen} (a frame later, that part has changed).
    std::string (*lines)(const SweepState&, std::string& skipWhy);
};

std::span<const ControlEffect> ControlEffects();
const ControlEffect* FindControlEffect(const char* name);

// "posing", "paths" or "land": the editing mode under the menu.
const char* ModeWord(EditModes m);

}  // namespace zendra::sweep
