#pragma once
// Builds and finds controls from the control table (ui/ViewRules): a maker creates the object
// and wires what it does; where it lies, how it looks and what its tooltip says come from its row.

#include "engine/GameObject.h"
#include "ui/ViewRules.h"

namespace zendra {

// The object of a row in the scene: the first of that name inside its `in` row's object, else
// anywhere; nullptr when the scene has none.
engine::GameObject* ControlObject(const ViewRule& r);

// Puts the row's place, size, icon, caption and tooltip on the object (what the row leaves
// empty stays as it is).
void LayOut(const ViewRule& r, engine::GameObject& go);
// The same by the object's name, which must have a row.
void LayOut(engine::GameObject& go);
// The tooltip of every row whose object exists now, for controls whose maker lays out the
// rest itself (the capture objects, the pickers, the dialogs).
void ApplyTooltips();

// A new object named after its row with a widget of type W, laid out from the row; a button
// also gets the row's action.
template <class W>
W* MakeControl(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    W* w = go->AddComponent<W>();
    LayOut(*go);
    return w;
}

}  // namespace zendra
