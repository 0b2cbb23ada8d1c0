/*
 * Applies rows of the control table to scene objects: place, size, icon, caption, action and
 * tooltip. ControlObject finds a row's object by name, and LayOut fills in the widget it finds
 * there; values a row leaves empty mostly keep what the object has.
 */
#include "ui/ControlLayout.h"

#include <cassert>

#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UIWidget.h"
#include "ui/Tooltip.h"

namespace zendra {

namespace {

// Icons are drawn light on the scene and warm while pressed.
const engine::Vec4 kIconTint(0.85f, 0.9f, 1.0f, 1.0f);
const engine::Vec4 kIconPressed(1.0f, 0.85f, 0.4f, 1.0f);

// Searches depth first, starting with `go` itself, so the first match in child order wins when
// names repeat.
engine::GameObject* Named(engine::GameObject* go, const char* name) {
    if (go->name == name) return go;
    for (engine::Transform* c : go->transform().children())
        if (engine::GameObject* f = Named(c->gameObject(), name)) return f;
    return nullptr;
}

engine::GameObject* AnyNamed(const char* name) {
    for (engine::GameObject* r : engine::GameObject::Roots())
        if (engine::GameObject* f = Named(r, name)) return f;
    return nullptr;
}

void SetTooltip(const ViewRule& r, engine::GameObject& go) {
    if (!r.tip) return;
    // An existing tooltip is reused, so applying a row twice does not add a second one. A row
    // without a key clears the shortcut.
    Tooltip* t = go.GetComponent<Tooltip>();
    if (!t) t = go.AddComponent<Tooltip>();
    t->action = r.tip;
    t->shortcut = r.key ? r.key : "";
}

}  // namespace

// The group is found the same way, through its own `in`, so groups must not form a circle. If the
// group or the name inside it is not found, the whole scene is searched.
engine::GameObject* ControlObject(const ViewRule& r) {
    if (r.in)
        if (const ViewRule* group = FindViewRule(r.in))
            if (engine::GameObject* within = ControlObject(*group))
                if (engine::GameObject* go = Named(within, r.name)) return go;
    return AnyNamed(r.name);
}

void LayOut(const ViewRule& r, engine::GameObject& go) {
    // A row with no width leaves the widget's anchor, offset and size alone.
    if (auto* w = go.GetComponent<engine::UIWidget>(); w && r.size.x > 0.0f) {
        w->anchor = r.anchor;
        w->offset = r.at;
        w->size = r.size;
    }
    if (auto* b = go.GetComponent<engine::UIButton>()) {
        if (r.icon) {
            b->atlas = engine::Resources::LoadAtlas("Atlases/uiIcons");
            b->spriteName = r.icon;
            b->caption.clear();
            b->color = kIconTint;
            b->pressedColor = kIconPressed;
        }
        if (r.caption) b->caption = r.caption;
        // A click handler set earlier is kept.
        if (r.action && !b->onClick) b->onClick = r.action;
    } else if (auto* s = go.GetComponent<engine::UISprite>(); s && r.icon) {
        s->atlas = engine::Resources::LoadAtlas("Atlases/uiIcons");
        s->spriteName = r.icon;
    } else if (auto* c = go.GetComponent<engine::UICheckbox>(); c && r.caption) {
        c->caption = r.caption;
    } else if (auto* l = go.GetComponent<engine::UILabel>(); l && r.caption) {
        l->SetText(r.caption);
    }
    SetTooltip(r, go);
}

void LayOut(engine::GameObject& go) {
    const ViewRule* r = FindViewRule(go.name.c_str());
    // With asserts compiled out, a control without a row is left as it is.
    assert(r && "LayOut: the control has no row in the control table");
    if (r) LayOut(*r, go);
}

void ApplyTooltips() {
    // Rows without a tip skip the search, and rows whose object does not exist yet are passed
    // over.
    for (const ViewRule& r : ViewRules())
        if (engine::GameObject* go = r.tip ? ControlObject(r) : nullptr) SetTooltip(r, *go);
}

}  // namespace zendra
