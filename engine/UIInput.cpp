/*
 * Tracks each held pointer from press to release and turns its movement into hook calls on
 * widgets, and passes typing to one focused text input. A press records its target and the scroll
 * view above it under the pointer id; later moves and the release look that record up and return
 * false when there is none. One shared state holds the presses and the focus as plain pointers, so
 * a widget going away must pass through Forget.
 */
#include "engine/UIInput.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/UIScrollView.h"
#include "engine/UITextInput.h"
#include "engine/UIWidget.h"

namespace engine {

namespace {

struct Held {
    UIWidget* target = nullptr;
    UIScrollView* scroll = nullptr;  // nearest scroll view above the target, if any
    Vec2 pressPosition{0};
    Vec2 lastPosition{0};
    bool scrolling = false;  // the drag went to the scroll view instead of the target
};

struct State {
    std::map<int, Held> presses;
    UITextInput* focus = nullptr;
};

// Allocated once and never deleted, so the state stays usable while static objects are being
// destroyed.
State& S() {
    static auto* s = new State();
    return *s;
}

bool Visible(const UIWidget& w, const Vec2& p) {
    if (!w.isActiveAndEnabled() || !w.Contains(p)) return false;
    // The clip is x, y, width, height with both edges included: x = 10 and width = 100 accept
    // points from 10 to 110.
    Vec4 clip;
    if (UIScrollView::ClipRectOf(w, clip))
        return p.x >= clip.x && p.x <= clip.x + clip.z && p.y >= clip.y && p.y <= clip.y + clip.w;
    return true;
}

UIScrollView* ScrollAbove(const UIWidget& w) {
    for (GameObject* p = w.gameObject()->parent(); p; p = p->parent())
        if (auto* sv = p->GetComponent<UIScrollView>(); sv && sv->isActiveAndEnabled()) return sv;
    return nullptr;
}

enum class Hook { Press, Drag, Release, Click };

// Calls the hook on every enabled component of the widget's object. A callback may destroy the
// object (closing a panel), so the widget's life is checked after each call.
void Dispatch(UIWidget* w, Hook hook, const PointerEvent& e) {
    if (!UIWidget::IsAlive(w)) return;
    GameObject* go = w->gameObject();
    // The count is taken once, so components that a hook appends miss this event; the check in the
    // loop covers a list that shrank.
    size_t n = go->components().size();
    for (size_t i = 0; i < n && UIWidget::IsAlive(w); ++i) {
        if (i >= go->components().size()) break;
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (hook) {
            case Hook::Press: c->OnPress(e); break;
            case Hook::Drag: c->OnDrag(e); break;
            case Hook::Release: c->OnRelease(e); break;
            case Hook::Click: c->OnClick(e); break;
        }
    }
}

PointerEvent Event(int id, const Held& pr, const Vec2& at, const Vec2& delta) {
    PointerEvent e;
    e.pointerId = id;
    e.position = at;
    e.delta = delta;
    e.pressPosition = pr.pressPosition;
    return e;
}

}  // namespace

UIWidget* UIInput::HitTest(const Vec2& p) {
    UIWidget* best = nullptr;
    // All() is in creation order, so ">=" lets the later of equal depth win.
    for (UIWidget* w : UIWidget::All()) {
        if (!w->interactive || !Visible(*w, p)) continue;
        if (!best || w->depth >= best->depth) best = w;
    }
    return best;
}

void UIInput::Press(int id, UIWidget* w, const Vec2& p) {
    Held pr;
    pr.target = w;
    // A widget that handles its own drag, or is itself a scroll view, records no outer one, so its
    // drags never switch target.
    pr.scroll = dynamic_cast<UIScrollView*>(w) || w->ownsDrag ? nullptr : ScrollAbove(*w);
    pr.pressPosition = pr.lastPosition = p;
    // Stored before the hooks run, so Owns is already true inside them and Forget can reach the
    // record.
    S().presses[id] = pr;
    Dispatch(w, Hook::Press, Event(id, pr, p, Vec2(0)));
}

bool UIInput::PointerMove(int id, const Vec2& p) {
    auto it = S().presses.find(id);
    if (it == S().presses.end()) return false;
    Held& pr = it->second;
    Vec2 delta = p - pr.lastPosition;
    pr.lastPosition = p;
    // The threshold is scaled to pixels: 8 units at scale 2 need more than 16 pixels. With scale
    // 1, a press at 100 moved to 105 and then 112 starts scrolling at 112 with a delta of 12, not
    // 7.
    if (!pr.scrolling && pr.scroll && UIWidget::IsAlive(pr.scroll) &&
        glm::length(p - pr.pressPosition) > dragThreshold * UIWidget::Scale()) {
        pr.scrolling = true;
        // The whole movement so far scrolls, so the list stays under the finger.
        delta = p - pr.pressPosition;
        Dispatch(pr.scroll, Hook::Press, Event(id, pr, p, Vec2(0)));
    }
    UIWidget* to = pr.scrolling ? static_cast<UIWidget*>(pr.scroll) : pr.target;
    Dispatch(to, Hook::Drag, Event(id, pr, p, delta));
    return true;
}

bool UIInput::PointerUp(int id, const Vec2& p) {
    auto it = S().presses.find(id);
    if (it == S().presses.end()) return false;
    Held pr = it->second;
    // Erased before the hooks run, so they see the pointer as free and may start anew; the local
    // copy is beyond Forget's reach, hence the IsAlive check before the click.
    S().presses.erase(it);
    PointerEvent e = Event(id, pr, p, p - pr.lastPosition);
    if (pr.scrolling) Dispatch(pr.scroll, Hook::Release, e);
    // The target was pressed before scrolling began, so it gets its release too, but no click.
    Dispatch(pr.target, Hook::Release, e);
    if (!pr.scrolling && UIWidget::IsAlive(pr.target) && Visible(*pr.target, p)) Dispatch(pr.target, Hook::Click, e);
    return true;
}

bool UIInput::Wheel(const Vec2& p, float pixels) {
    UIWidget* w = HitTest(p);
    if (!w) return false;
    auto* sv = dynamic_cast<UIScrollView*>(w);
    if (!sv) sv = ScrollAbove(*w);
    if (sv) sv->Scroll(Vec2(0.0f, pixels));
    // True even when nothing scrolls: a widget under the point still takes the wheel.
    return true;
}

bool UIInput::Owns(int id) { return S().presses.count(id) != 0; }

void UIInput::Focus(UITextInput* input) {
    if (S().focus == input) return;
    // Set before OnFocus, so focused() already returns the new input there.
    S().focus = input;
    if (input) input->OnFocus();
}
UITextInput* UIInput::focused() { return S().focus; }

bool UIInput::TextEntered(const std::string& utf8) {
    UITextInput* f = S().focus;
    if (!f || !f->isActiveAndEnabled()) return false;
    f->Insert(utf8);
    return true;
}

bool UIInput::Backspace() {
    UITextInput* f = S().focus;
    if (!f || !f->isActiveAndEnabled()) return false;
    f->Backspace();
    return true;
}

bool UIInput::Submit() {
    UITextInput* f = S().focus;
    if (!f || !f->isActiveAndEnabled()) return false;
    f->Submit();
    return true;
}

void UIInput::Forget(const UIWidget* w) {
    State& s = S();
    if (s.focus == w) s.focus = nullptr;
    // The press stays owned by the UI until released, so the scene never sees half a gesture.
    for (auto& [id, pr] : s.presses) {
        if (pr.target == w) pr.target = nullptr;
        if (pr.scroll == w) {
            pr.scroll = nullptr;
            // Cleared together with the pointer, since PointerMove sends drags to `scroll` while
            // this is set; later drags go back to the target.
            pr.scrolling = false;
        }
    }
}

void UIInput::Reset() {
    // Drops the presses without calling any release hook.
    S().presses.clear();
    S().focus = nullptr;
}

}  // namespace engine
