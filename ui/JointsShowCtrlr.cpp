/*
 * Fades the active character's joint markers out and keeps the marker of the bone held by the
 * twist control visible in its own look. ShowHelpers starts the countdown; Update turns the time
 * left into opacity and closes the child panels at zero. ShowHeld has to come last in Update,
 * because it puts the held marker back over that result.
 */
#include "ui/JointsShowCtrlr.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "animation/AnimsController.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/World.h"
#include "ui/TwistController.h"
#include "ui/Panels.h"

namespace zendra {

namespace {

// The whole name must be a number: "3" gives 3, while "3b" or an empty name gives -1.
int PanelIndex(const engine::GameObject* p) {
    int v = -1;
    const std::string& n = p->name;
    auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    return ec == std::errc() && ptr == n.data() + n.size() ? v : -1;
}

// The marker look: a bright ring-like square, drawn by the widget renderer.
constexpr engine::Vec4 kMarkerColour{1.0f, 0.95f, 0.2f, 1.0f};
constexpr engine::Vec2 kMarkerSize{14.0f, 14.0f};
// The held bone's marker: the twist control's violet, larger, and see-through so the handle
// under it (the body's, after a body drag) still shows.
constexpr engine::Vec4 kHeldColour{0.8f, 0.45f, 1.0f, 0.6f};
constexpr engine::Vec2 kHeldSize{22.0f, 22.0f};

}  // namespace

void JointsShowCtrlr::Awake() {
    if (!panel) panel = gameObject();
    Panels::JointsDisplayPanel = panel;
}

void JointsShowCtrlr::AddJointMarkers(AnimsController& character) {
    engine::GameObject* holder = character.JointsDisplayPanel;
    if (!holder) return;
    for (engine::Collider* c : character.personColliders) {
        if (!c) continue;
        auto* m = engine::GameObject::Create(c->gameObject()->name, holder)->AddComponent<engine::UIButton>();
        m->interactive = false;
        m->size = kMarkerSize;
        m->color = kMarkerColour;
        m->followWorld = c->transform();
        // A box's centre is given in the bone's own axes, so it is rotated into world axes for the
        // offset.
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) m->followOffset = c->transform()->rotation() * box->center;
    }
}

// Update passes the seconds left, so the clamp holds markers at full opacity until the last
// second: 1.5 gives 1, 0.4 gives 0.4. The held marker is skipped to keep its own alpha.
void JointsShowCtrlr::SetOpacity(float a) {
    const float alpha = std::clamp(a, 0.0f, 1.0f);
    for (engine::Transform* child : panel->transform().children())
        for (engine::Transform* marker : child->children())
            if (auto* b = marker->gameObject()->GetComponent<engine::UIButton>(); b && b->followWorld != held_)
                b->color.a = alpha;
}

void JointsShowCtrlr::ShowHeld() {
    const auto* twist = dynamic_cast<const TwistController*>(Panels::TwistCtrlr);
    engine::GameObject* bone = twist ? twist->HeldBone() : nullptr;
    held_ = bone ? &bone->transform() : nullptr;
    // heldShown_ lets one more pass run after the bone is released, which restores the marker's
    // normal size and colour and hides it if no display is on. Later calls return here until a
    // bone is held again.
    if (!held_ && !heldShown_) return;
    heldShown_ = held_ != nullptr;
    for (engine::Transform* child : panel->transform().children()) {
        // Outside the display of the active character's markers only the held marker shows.
        const bool displayed = isTurnedOn && PanelIndex(child->gameObject()) == SM::ActiveAnimController;
        bool holds = false;
        for (engine::Transform* marker : child->children()) {
            auto* b = marker->gameObject()->GetComponent<engine::UIButton>();
            if (!b) continue;
            const bool isHeld = held_ && b->followWorld == held_;
            holds = holds || isHeld;
            b->size = isHeld ? kHeldSize : kMarkerSize;
            b->color = isHeld ? kHeldColour : engine::Vec4(engine::Vec3(kMarkerColour), b->color.a);
            marker->gameObject()->SetActive(displayed || isHeld);
        }
        // A child panel must stay active for a held marker even outside a display, since an
        // inactive parent would hide it.
        child->gameObject()->SetActive(displayed || holds);
    }
}

void JointsShowCtrlr::ShowHelpers() {
    isTurnedOn = true;
    countdown = ShowTime;
    SetOpacity(1.0f);
    for (engine::Transform* child : panel->transform().children()) {
        const bool mine = PanelIndex(child->gameObject()) == SM::ActiveAnimController;
        child->gameObject()->SetActive(mine);
        // ShowHeld may have switched single markers off while no display was on, so activating the
        // child panel alone would not bring them back.
        if (mine)
            for (engine::Transform* marker : child->children()) marker->gameObject()->SetActive(true);
    }
}

void JointsShowCtrlr::ShowSceneHelpers() {
    JointsShowCtrlr* c = Panels::JointsDisplayPanel ? Panels::JointsDisplayPanel->GetComponent<JointsShowCtrlr>() : nullptr;
    assert(c && "JointsShowCtrlr::ShowSceneHelpers: the scene has no joint markers' panel");
    if (c) c->ShowHelpers();
}

void JointsShowCtrlr::Update() {
    if (isTurnedOn) {
        countdown -= engine::Time::deltaTime;
        SetOpacity(countdown);
        if (countdown <= 0.0f) {
            isTurnedOn = false;
            for (engine::Transform* child : panel->transform().children()) child->gameObject()->SetActive(false);
        }
    }
    ShowHeld();
}

}  // namespace zendra
