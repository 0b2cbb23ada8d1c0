/*
 * Turns a name written in a script into a scene object and a screen point, or into a reason why it
 * cannot be used. FindScriptTarget tries the forms in a fixed order: a character, a name within a
 * character, a control row, a registry slot, a path handle and last a search of the scene by name
 * or path. An object found by one of these goes through Place, which judges whether it is visible
 * and works out its point. Overlaps builds on the same visibility and rectangle helpers to list
 * controls that cover each other or a handle in the scene.
 */
#include "app/ScriptTargets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "appearance/HatsLoader.h"
#include "appearance/ObjectsStorer.h"
#include "appearance/PhrasesStorer.h"
#include "appearance/PropsStorer.h"
#include "capture/CaptureCtrlr.h"
#include "ui/IAnimsGridCtrlr.h"
#include "ui/IButtonsController.h"
#include "ui/ICharsGridCtrlr.h"
#include "ui/IFilesGridCtrl.h"
#include "ui/IMenuCtrlr.h"
#include "ui/IPersGridCtrl.h"
#include "ui/IPickImageBtn.h"
#include "appearance/SkinsGridCtrl.h"
#include "core/ITrsRestorer.h"
#include "ui/ITwistController.h"
#include "ui/IUserSkinsGridCtrlr.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UITextInput.h"
#include "engine/UIWidget.h"
#include "ui/LandsFilesCtrlr.h"
#include "paths/CharPosCtrlr.h"
#include "paths/CharRotCtrlr.h"
#include "paths/PathController.h"
#include "paths/PathNode.h"
#include "render/Renderer.h"
#include "ui/ControlLayout.h"
#include "ui/Panels.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra::app {

using engine::GameObject;

namespace {

// Depth first, a parent before its children, so matches are collected in hierarchy order. The
// functor goes by reference, so one instance keeps its state through the whole tree. Inactive
// objects are not filtered here; visitors decide.
template <class F>
void Walk(GameObject* go, F& f) {
    f(go);
    for (engine::Transform* c : go->transform().children()) Walk(c->gameObject(), f);
}

template <class F>
void WalkAll(F f) {
    // Roots may change under a handler; these walks only read.
    for (GameObject* r : GameObject::Roots()) Walk(r, f);
}

// The object that carries a registered component. A slot may hold an interface that is not the
// component's first base, so both sides are compared as whole objects.
template <class Slot>
GameObject* Holding(Slot* slot) {
    // An empty slot gives nullptr, which FindScriptTarget remembers as a known name that holds
    // nothing.
    if (!slot) return nullptr;
    // A dynamic_cast to void pointer yields the address of the most derived object, so two
    // pointers to different bases of one component compare equal.
    const void* whole = dynamic_cast<const void*>(slot);
    GameObject* found = nullptr;
    // The walk has no early exit; the test of `found` keeps the first match.
    WalkAll([&](GameObject* go) {
        for (const auto& c : go->components())
            if (!found && dynamic_cast<const void*>(c.get()) == whole) found = go;
    });
    return found;
}

using Resolver = std::function<GameObject*()>;

// The registry's slots: a script names a registered controller or catalogue by its slot, and
// means the object that carries it. (Controls are named by their rows of the control table.)
const std::vector<std::pair<std::string, Resolver>>& Aliases() {
    // Built once, on the first call. The lambdas read their slots when called, so the table
    // follows later changes of the registry. The last three slots give an object directly and need
    // no Holding.
    static const std::vector<std::pair<std::string, Resolver>> table = {
        // The scene manager's registry.
        {"MenuCtrlrScript", [] { return Holding(Panels::MenuCtrlrScript); }},
        {"AnimFilesCtrlr", [] { return Holding(Panels::AnimFilesCtrlr); }},
        {"LandFilesScript", [] { return Holding(Panels::LandFilesScript); }},
        {"AnimBtnsCtrlr", [] { return Holding(Panels::AnimBtnsCtrlr); }},
        {"CharsGridScript", [] { return Holding(Panels::CharsGridScript); }},
        {"InAppSkinsCtrlr", [] { return Holding(SM::InAppSkinsCtrlr); }},
        {"ObjectsStoreScript", [] { return Holding(SM::ObjectsStoreScript); }},
        {"HatsStoreScript", [] { return Holding(SM::HatsStoreScript); }},
        {"UserSkinsCtrlr", [] { return Holding(Panels::UserSkinsCtrlr); }},
        {"PhrasesStoreScript", [] { return Holding(SM::PhrasesStoreScript); }},
        {"CaptureController", [] { return Holding(SM::CaptureController); }},
        {"TrsRestore", [] { return Holding(SM::TrsRestore); }},
        {"ghostsManagerScript", [] { return Holding(SM::ghostsManagerScript); }},
        {"PropsStoreScript", [] { return Holding(SM::PropsStoreScript); }},
        {"ItemsSelector", [] { return Holding(Panels::ItemsSelector); }},
        {"BtnsCtrlr", [] { return Holding(Panels::BtnsCtrlr); }},
        {"ScenesBrowserScript", [] { return Holding(Panels::ScenesBrowserScript); }},
        {"TrsBtnScript", [] { return Holding(Panels::TrsBtnScript); }},
        {"TwistCtrlr", [] { return Holding(Panels::TwistCtrlr); }},
        {"GetChMapBtn", [] { return Holding(Panels::GetChMapBtn); }},
        {"JointsDisplayPanel", [] { return Panels::JointsDisplayPanel; }},
        {"PasteBtn", [] { return Panels::PasteBtn; }},
        {"FreeProp", [] { return SM::FreeProp; }},
    };
    return table;
}

AnimsController* Character(int k) {  // k from 1
    // Scripts count from 1 and the array from 0: k = 1 reads entry 0. A number outside the current
    // count gives nullptr, so callers must test the result.
    return k >= 1 && k <= SM::CharactersCount() ? SM::AnimsControllers[static_cast<size_t>(k - 1)] : nullptr;
}

bool ParseCharacter(const std::string& s, int& k) {
    // Exactly one digit from 1 to 9: an empty string, "0" and "12" fail and leave k as it was.
    // Whether that character exists is left to Character.
    if (s.size() != 1 || s[0] < '1' || s[0] > '9') return false;
    k = s[0] - '0';
    return true;
}

bool Matches(const GameObject* go, const std::string& name) {
    // Without a slash the object's own name must be equal. With one, the name must be the full
    // path or a tail that starts at a path step: "Panel/Ok" fits "Root/Panel/Ok" but not
    // "Root/SubPanel/Ok".
    if (name.find('/') == std::string::npos) return go->name == name;
    const std::string p = ObjectPath(go);
    // The size test comes first because it keeps both subtractions from wrapping below zero.
    return p == name ||
           (p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
            p[p.size() - name.size() - 1] == '/');
}

// An object counts as inside itself. A null on either side gives false.
bool Inside(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// Handles hide either by their objects (pose handles) or by switching off their own looks and
// colliders (path nodes, position handles): an object whose every renderer and collider is off is
// hidden. Objects with neither (bones, groups) show while active.
bool SwitchedOn(const GameObject* go) {
    // Becomes true on meeting a renderer or collider that is off; one that is on returns at once.
    // So the last line answers false only when there was at least one and all were off.
    bool any = false;
    for (const auto& c : go->components()) {
        const engine::Component* p = c.get();
        if (!dynamic_cast<const engine::MeshRenderer*>(p) &&
            !dynamic_cast<const engine::SkinnedMeshRenderer*>(p) && !dynamic_cast<const engine::Collider*>(p))
            continue;
        if (p->enabled()) return true;
        any = true;
    }
    return !any;
}

// On an object with a widget, the widget's own flag and the drawing of the interface decide, and
// its renderers and colliders are not consulted. Transparency and covering are left to Unseen, so
// a transparent control still counts as shown here.
bool Shown(GameObject* go) {
    if (!go->activeInHierarchy()) return false;
    // While a movie records, the interface is not drawn at all.
    if (auto* w = go->GetComponent<engine::UIWidget>()) return w->enabled() && render::Renderer::drawUi;
    return SwitchedOn(go);
}

// Whether the widget puts anything on the screen: an alpha above zero on what it draws.
bool Inks(const engine::UIWidget& w) {
    if (auto* l = dynamic_cast<const engine::UILabel*>(&w)) return l->color.a > 0.0f && !l->text().empty();
    if (auto* s = dynamic_cast<const engine::UISprite*>(&w)) return s->color.a > 0.0f && s->HasSprite();
    // A button with a clear background still draws if its caption is visible.
    if (auto* b = dynamic_cast<const engine::UIButton*>(&w))
        return b->CurrentColor().a > 0.0f || (!b->caption.empty() && b->textColor.a > 0.0f);
    // Other kinds of widget have no test here and count as drawing.
    return true;
}

// The widget or anything shown inside it draws.
bool Drawn(GameObject* go) {
    // An inactive object ends its whole branch. A transparent parent still counts as drawn when
    // some descendant draws.
    if (!go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (auto* w = dynamic_cast<const engine::UIWidget*>(c.get()); w && w->enabled() && Inks(*w)) return true;
    for (engine::Transform* c : go->transform().children())
        if (Drawn(c->gameObject())) return true;
    return false;
}

// Draw order of widgets (and of the hit test): depth, then creation.
bool Above(const engine::UIWidget& a, const engine::UIWidget& b) {
    // Depth 5 is above depth 3 whatever the serials; at equal depth the higher serial is on top. A
    // widget is not above itself.
    return a.depth != b.depth ? a.depth > b.depth : a.serial() > b.serial();
}

// Why a shown widget is still not seen at its centre, or empty when it is.
std::string Unseen(const engine::UIWidget& w, const engine::Vec2& at) {
    // The first reason that applies is the one reported. The far edges are exclusive: on a screen
    // 800 wide, x = 799.5 is on it and x = 800 is off.
    if (at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(engine::Screen::width) ||
        at.y >= static_cast<float>(engine::Screen::height))
        return "is off the screen";
    // Holds x, y, width and height, and is read only when ClipRectOf returns true.
    engine::Vec4 clip;
    if (engine::UIScrollView::ClipRectOf(w, clip) &&
        (at.x < clip.x || at.x > clip.x + clip.z || at.y < clip.y || at.y > clip.y + clip.w))
        return "is scrolled out of its list's view";
    if (!Drawn(w.gameObject())) return "is fully transparent";
    // What the hit test finds covers the widget only if it is another object outside it and sorts
    // above it. A hit on the widget's own child is still a hit on the control.
    const engine::UIWidget* top = engine::UIInput::HitTest(at);
    if (top && top != &w && !Inside(top->gameObject(), w.gameObject()) && Above(*top, w))
        return "is covered by " + ObjectPath(top->gameObject());
    return {};
}

// A control's rectangle as the user sees it: cut to the screen and to its list's view; empty
// (w or h 0) when nothing of it is on the screen.
engine::Vec4 SeenRect(const engine::UIWidget& w) {
    engine::Vec4 r = w.ScreenRect();
    // Intersects r with c in place, so the cuts add up. A span from -10 to 40 cut at 0 keeps a
    // width of 40. When the two do not meet the difference is negative, and the clamp turns it
    // into 0.
    auto cut = [&](const engine::Vec4& c) {
        const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
        const float x1 = std::min(r.x + r.z, c.x + c.z), y1 = std::min(r.y + r.w, c.y + c.w);
        r = engine::Vec4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    };
    cut(engine::Vec4(0.0f, 0.0f, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)));
    if (engine::Vec4 clip; engine::UIScrollView::ClipRectOf(w, clip)) cut(clip);
    return r;
}

// Touching edges count as held, so a rectangle holds itself.
bool Holds(const engine::Vec4& outer, const engine::Vec4& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
           inner.y + inner.w <= outer.y + outer.w;
}

// The object is stored before any test, so it is filled in for a hidden result too. The detail is
// written only when the result is Hidden.
TargetLookup Place(GameObject* go, ScriptTarget& out, std::string& detail) {
    out.object = go;
    if (!Shown(go)) {
        detail = ObjectPath(go);
        return TargetLookup::Hidden;
    }
    if (auto* w = go->GetComponent<engine::UIWidget>()) {
        const engine::Vec4 r = w->ScreenRect();
        // The centre of the rectangle: x 100 and width 40 give 120. It has to be set before
        // Unseen, which tests this very point.
        out.screen = engine::Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
        out.inFront = r.x > -1e5f;  // a label that follows an object behind the camera
        if (const std::string why = Unseen(*w, out.screen); !why.empty()) {
            detail = ObjectPath(go) + " " + why;
            return TargetLookup::Hidden;
        }
        return TargetLookup::Shown;
    }
    // Widgets have returned by now; only objects in the scene need a camera to get a screen point.
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        detail = "no camera sees " + ObjectPath(go);
        return TargetLookup::Hidden;
    }
    // Where the object is seen and taken: the middle of its own box (a bone's picker lies along
    // the bone, whose origin is the joint its handle sits on), else its origin.
    engine::Vec3 at = go->transform().position();
    // The box centre is in the object's local space and must go through the transform. A disabled
    // box is ignored and the origin stays.
    if (auto* box = go->GetComponent<engine::BoxCollider>(); box && box->enabled())
        at = go->transform().TransformPoint(box->center);
    const engine::Vec3 p = cam->WorldToScreenPoint(at);
    out.screen = engine::Vec2(p.x, p.y);
    // An object behind the camera is still returned as Shown, so callers have to read inFront
    // before using the point.
    out.inFront = p.z > 0.0f;
    return TargetLookup::Shown;
}

// Levenshtein distance: the fewest insertions, deletions and replacements that turn a into b, kept
// in a single row. After round i, row[j] is the distance between the first i characters of a and
// the first j of b. "ab" against "b" gives 1.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value must be saved before it is overwritten, because it is the diagonal of
            // the next column.
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The nearest known name to a mistyped one, if one is near enough to be meant.
std::string NearestName(const std::string& name, GameObject* within) {
    std::string best;
    // One more than the largest distance accepted. A name of 12 characters allows 4 edits, and one
    // of 4 characters allows 2. Later candidates must be strictly nearer, so the first of equals
    // wins.
    size_t bestDistance = std::max<size_t>(2, name.size() / 3) + 1;
    auto consider = [&](const std::string& candidate) {
        const size_t d = EditDistance(name, candidate);
        // Distance 0 is the typed name itself, as when a known slot is empty, and would be no help
        // as a suggestion.
        if (d > 0 && d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    };
    auto visit = [&](GameObject* go) { consider(go->name); };
    // Inside a character only its own objects can be meant, so slots and control names are left
    // out.
    if (within) {
        Walk(within, visit);
    } else {
        WalkAll(visit);
        for (const auto& a : Aliases()) consider(a.first);
        for (const ViewRule& r : ViewRules())
            if (r.script) consider(r.script);
    }
    return best;
}

// Visible matches take priority; hidden ones are used only when there are none. Both lists are in
// walk order.
TargetLookup Search(const std::string& name, GameObject* within, ScriptTarget& out, std::string& detail) {
    std::vector<GameObject*> shown, hidden;
    auto visit = [&](GameObject* go) {
        if (!Matches(go, name)) return;
        (Shown(go) ? shown : hidden).push_back(go);
    };
    if (within)
        Walk(within, visit);
    else
        WalkAll(visit);
    if (shown.empty()) {
        if (hidden.empty()) {
            detail = "unknown name " + name;
            if (const std::string near = NearestName(name, within); !near.empty())
                detail += " (did you mean " + near + "?)";
            return TargetLookup::Unknown;
        }
        // The name exists but is not visible. The first match goes to Place, which supplies the
        // Hidden result and its detail.
        return Place(hidden.front(), out, detail);
    }
    // Within one character several matches are not ambiguous: the first in walk order is taken
    // below.
    if (shown.size() > 1 && !within) {
        // A pose handle or label of the active character wins over the others' (and the ghosts').
        AnimsController* active = SM::CurrAnimController();
        GameObject* root = active ? active->gameObject() : nullptr;
        std::vector<GameObject*> mine;
        // With no active character the root is null and the list stays empty. Only a single match
        // inside the active character settles the choice; two or more are reported as ambiguous.
        for (GameObject* go : shown)
            if (root && Inside(go, root)) mine.push_back(go);
        if (mine.size() == 1) return Place(mine.front(), out, detail);
        detail = name + " matches " + std::to_string(shown.size()) + " shown objects (" +
                 ObjectPath(shown[0]) + ", " + ObjectPath(shown[1]) + (shown.size() > 2 ? ", ..." : "") +
                 "); name one by its path";
        return TargetLookup::Ambiguous;
    }
    return Place(shown.front(), out, detail);
}

// The path handles by character number K from 1: `PathNode_K_I` (node I from 0 of the curve
// shown), `PosController_K` and `RotController_K`. The objects' own names count characters from 0
// ("PosController_0" is character 1's), so scripts use these instead. nullptr with an empty
// detail when the name has none of these forms.
GameObject* PathHandle(const std::string& name, std::string& detail) {
    // One digit, 0 included, because nodes count from 0. A character given as 0 passes here and is
    // refused by Character.
    auto number = [](const std::string& s, int& v) {
        if (s.size() != 1 || s[0] < '0' || s[0] > '9') return false;
        v = s[0] - '0';
        return true;
    };
    int k = 0, i = 0;
    AnimsController* c = nullptr;
    auto character = [&](const std::string& s) {
        c = number(s, k) ? Character(k) : nullptr;
        if (!c) detail = name + ": there is no character " + s;
        return c != nullptr;
    };
    if (name.rfind("PathNode_", 0) == 0) {
        // "PathNode_2_0" leaves "2_0", which splits into character 2 and node 0.
        const std::string rest = name.substr(9);
        const size_t us = rest.find('_');
        if (us == std::string::npos || !character(rest.substr(0, us))) {
            // A failed character lookup has already written its own reason, which must not be
            // replaced. This text is for a missing second underscore.
            if (detail.empty()) detail = "PathNode_K_I needs a character K from 1 and a node I from 0 to 2";
            return nullptr;
        }
        // The cast gives nullptr for an empty pointer and for another type alike, so both end in
        // the same message as a bad node number.
        auto* path = dynamic_cast<PathController*>(c->PathCtrlr);
        if (!path || !number(rest.substr(us + 1), i) || i >= static_cast<int>(path->PathNodes.size())) {
            detail = name + ": character " + std::to_string(k) + " has no such path node";
            return nullptr;
        }
        return path->PathNodes[static_cast<size_t>(i)]->gameObject();
    }
    for (const char* prefix : {"PosController_", "RotController_"}) {
        const std::string p(prefix);
        if (name.rfind(p, 0) != 0) continue;
        if (!character(name.substr(p.size()))) return nullptr;
        // The rotation handle is reached through the position controller, so that one must exist
        // for both prefixes. The first letter of the prefix tells which is wanted.
        auto* pos = dynamic_cast<CharPosCtrlr*>(c->PosCtrlr);
        if (!pos || (p[0] == 'R' && !pos->CharRotScript)) {
            detail = name + ": character " + std::to_string(k) + " has no such handle";
            return nullptr;
        }
        return p[0] == 'P' ? pos->gameObject() : pos->CharRotScript->gameObject();
    }
    return nullptr;
}

}  // namespace

TargetLookup FindScriptTarget(const std::string& name, ScriptTarget& out, std::string& detail) {
    out = ScriptTarget{};
    // Must start empty: after PathHandle an empty detail means that the name is not a path handle,
    // and a filled one that it was recognised but failed.
    detail.clear();
    int k = 0;
    // Tested before the general colon form, which would take "char" for a character number and
    // refuse it.
    if (name.rfind("char:", 0) == 0) {
        if (!ParseCharacter(name.substr(5), k)) {
            detail = "char:K needs a character number K from 1 to 5";
            return TargetLookup::Unknown;
        }
        AnimsController* c = Character(k);
        if (!c || !c->CharNumText) {
            detail = "there is no character " + std::to_string(k);
            return TargetLookup::Unknown;
        }
        return Place(c->CharNumText, out, detail);
    }
    if (const size_t colon = name.find(':'); colon != std::string::npos) {
        // "2:Head" splits into character 2 and "Head"; "2:" has no name and is refused. Every name
        // with a colon returns within this block.
        if (!ParseCharacter(name.substr(0, colon), k) || colon + 1 >= name.size()) {
            detail = "K:NAME needs a character number K from 1 to 5 and a name";
            return TargetLookup::Unknown;
        }
        AnimsController* c = Character(k);
        if (!c) {
            detail = "there is no character " + std::to_string(k);
            return TargetLookup::Unknown;
        }
        const TargetLookup r = Search(name.substr(colon + 1), c->gameObject(), out, detail);
        // Replaces the message from Search, so that the suggestion carries the character prefix
        // and can be typed as it stands.
        if (r == TargetLookup::Unknown) {
            const std::string near = NearestName(name.substr(colon + 1), c->gameObject());
            detail = "character " + std::to_string(k) + " has no " + name.substr(colon + 1) +
                     (near.empty() ? "" : " (did you mean " + std::to_string(k) + ":" + near + "?)");
        }
        return r;
    }
    // Remembers that the name is a known row or slot that has no object now. The lookup still goes
    // on, since an object in the scene may bear the same name.
    bool slot = false;
    // A control by its row (or by the field that holds it): the object inside its row's group.
    for (const ViewRule& r : ViewRules())
        if (name == r.name || (r.script && name == r.script)) {
            if (GameObject* go = ControlObject(r)) return Place(go, out, detail);
            slot = true;
        }
    for (const auto& [alias, resolve] : Aliases())
        if (alias == name) {
            if (GameObject* go = resolve()) return Place(go, out, detail);
            slot = true;
        }
    if (GameObject* go = PathHandle(name, detail)) return Place(go, out, detail);
    // The name had the form of a path handle but a wrong number, so the scene is not searched for
    // it.
    if (!detail.empty()) return TargetLookup::Unknown;
    const TargetLookup r = Search(name, nullptr, out, detail);
    // For a known slot the reason is that it is empty, so this replaces the message about an
    // unknown name.
    if (r == TargetLookup::Unknown && slot) detail = name + " holds nothing yet";
    return r;
}

// Works in two passes: each pair of visible interactive controls, then each visible handle against
// the widget the hit test finds at its point. An empty list means neither pass found anything.
std::vector<std::string> Overlaps() {
    struct Seen {
        const engine::UIWidget* w;
        engine::Vec4 r;
    };
    // Two pixels of shared border are drawing, not covering.
    constexpr float kSlack = 2.0f;
    std::vector<Seen> controls;
    for (const engine::UIWidget* w : engine::UIWidget::All()) {
        if (!w->interactive || !w->isActiveAndEnabled() || !render::Renderer::drawUi || !Drawn(w->gameObject()))
            continue;
        // Uses the part on screen, so controls scrolled out of their list or outside the screen
        // drop out at the size test.
        const engine::Vec4 r = SeenRect(*w);
        if (r.z > kSlack && r.w > kSlack) controls.push_back({w, r});
    }
    auto size = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    std::vector<std::string> found;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            // The list order says nothing of the draw order, so the pair is swapped if needed to
            // put the upper control first in the report.
            const Seen* top = &controls[i];
            const Seen* below = &controls[j];
            if (Above(*below->w, *top->w)) std::swap(top, below);
            GameObject* a = top->w->gameObject();
            GameObject* b = below->w->gameObject();
            // Nested controls belong together, and an upper control that lies wholly within the
            // lower one, such as a button on a panel, is not counted.
            if (Inside(a, b) || Inside(b, a) || Holds(below->r, top->r)) continue;
            // The smaller right edge less the larger left edge. Spans 100 to 200 and 190 to 300
            // share 10 pixels; spans that do not meet give a negative number, which the test below
            // rejects.
            const float w = std::min(top->r.x + top->r.z, below->r.x + below->r.z) - std::max(top->r.x, below->r.x);
            const float h = std::min(top->r.y + top->r.w, below->r.y + below->r.w) - std::max(top->r.y, below->r.y);
            if (w > kSlack && h > kSlack)
                found.push_back(ObjectPath(a) + " overlaps " + ObjectPath(b) + " by " + size(w) + " x " + size(h));
        }
    engine::Camera* cam = engine::Camera::main();
    // Handles cannot be projected without a camera, so only the pairs of controls are returned.
    if (!cam) return found;
    const float screen = static_cast<float>(engine::Screen::width) * static_cast<float>(engine::Screen::height);
    for (const engine::Collider* c : engine::Physics::Colliders()) {
        GameObject* go = c->gameObject();
        if (go->layer != engine::Physics::kHandleLayer || !c->isActiveAndEnabled()) continue;
        ScriptTarget t;
        std::string detail;
        // Place refuses hidden handles. Those behind the camera come back as Shown and are dropped
        // by inFront.
        if (Place(go, t, detail) != TargetLookup::Shown || !t.inFront) continue;
        const engine::UIWidget* top = engine::UIInput::HitTest(t.screen);
        if (!top) continue;
        const engine::Vec4 r = SeenRect(*top);
        // A widget that fills at least nine tenths of the screen is not reported. On a screen of
        // 1000 by 800 the limit is 720000 square pixels.
        if (r.z * r.w >= 0.9f * screen) continue;
        found.push_back(ObjectPath(top->gameObject()) + " covers the handle " + ObjectPath(go));
    }
    return found;
}

// Built from the object upwards, each parent put in front: "Ok", "Panel/Ok", "Root/Panel/Ok". The
// object must not be null. Matches depends on the slash as separator.
std::string ObjectPath(const GameObject* go) {
    std::string p = go->name;
    for (const GameObject* a = go->parent(); a; a = a->parent()) p = a->name + "/" + p;
    return p;
}

// Slots come first, then control rows that have a script name. Nothing is sorted or merged, and a
// slot is listed even while it is empty.
std::vector<std::string> ScriptAliasNames() {
    std::vector<std::string> names;
    for (const auto& a : Aliases()) names.push_back(a.first);
    for (const ViewRule& r : ViewRules())
        if (r.script) names.push_back(r.script);
    return names;
}

}  // namespace zendra::app
