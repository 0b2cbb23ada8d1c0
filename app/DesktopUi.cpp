/*
 * Runs the hover tooltip, the shortcuts overlay, the window title and the decision whether to
 * draw, all on one shared State. Build creates the widgets once; until then Update and
 * ToggleShortcuts do nothing. Mouse events only record the position and time and hide a shown
 * tooltip, while Update, called per drawn frame, finds the control under a resting pointer and
 * shows its text. NeedsFrame reads the same times, so the loop does not go to sleep before a
 * tooltip is due.
 */
#include "app/DesktopUi.h"

#include <algorithm>
#include <vector>

#include "animation/TimelineClass.h"
#include "app/Shortcuts.h"
#include "assembly/Recovery.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/StateResets.h"
#include "engine/UIButton.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UIWidget.h"
#include "engine/World.h"
#include "ui/SmallControls.h"
#include "ui/Tooltip.h"
#include "ui/UnsavedChangesDialog.h"

namespace zendra::app {

namespace {

struct State {
    engine::UILabel* tip = nullptr;
    engine::GameObject* tipBack = nullptr;
    engine::GameObject* overlay = nullptr;
    // A negative x means no mouse position has been seen yet; Update and NeedsFrame both test for
    // it.
    engine::Vec2 mouse{-1.0f};
    float restingSince = 0.0f;
    bool tipShown = false;
    float activeUntil = 0.0f;
};
// Constructed at first use, so callers do not depend on the order of static initialisation.
State& S() {
    static State s;
    return s;
}

// The hit widget may be a child of the control that carries the tooltip, so the search climbs the
// parents and the nearest one wins.
const Tooltip* TipOf(engine::GameObject* go) {
    for (; go; go = go->parent())
        if (auto* t = go->GetComponent<Tooltip>()) return t;
    return nullptr;
}

void HideTip() {
    State& s = S();
    if (s.tipBack) s.tipBack->SetActive(false);
    s.tipShown = false;
}

}  // namespace

engine::UILabel* DesktopUi::tooltip() { return S().tip; }
engine::GameObject* DesktopUi::overlay() { return S().overlay; }

void DesktopUi::Build(engine::GameObject* uiRoot) {
    State& s = S();
    auto* back = engine::GameObject::Create("TooltipBg", uiRoot)->AddComponent<engine::UIButton>();
    back->interactive = false;
    back->anchor = engine::Anchor::BottomLeft;
    back->color = back->pressedColor = engine::Vec4(0.05f, 0.06f, 0.09f, 0.92f);
    back->depth = 50;
    s.tipBack = back->gameObject();
    // The label is a child that fills the box, so sizing, moving or hiding the box is enough to
    // carry the text along.
    s.tip = engine::GameObject::Create("TooltipLbl", s.tipBack)->AddComponent<engine::UILabel>();
    s.tip->fillParent = true;
    s.tip->fontSize = 16.0f;
    s.tip->depth = 51;
    s.tip->supportEncoding = false;
    s.tipBack->SetActive(false);

    auto* shade = engine::GameObject::Create("ShortcutsOverlay", uiRoot)->AddComponent<engine::UIButton>();
    shade->fillParent = true;
    shade->color = shade->pressedColor = engine::Vec4(0.02f, 0.03f, 0.05f, 0.9f);
    shade->depth = 45;
    shade->onClick = [] { ToggleShortcuts(); };
    auto* title = engine::GameObject::Create("ShortcutsTitle", shade->gameObject())->AddComponent<engine::UILabel>();
    title->anchor = engine::Anchor::Top;
    title->offset = engine::Vec2(0.0f, -40.0f);
    title->size = engine::Vec2(600.0f, 40.0f);
    title->fontSize = 28.0f;
    title->depth = 46;
    title->SetText("Keyboard shortcuts (F1 or a tap closes this)");
    auto* list = engine::GameObject::Create("ShortcutsList", shade->gameObject())->AddComponent<engine::UILabel>();
    list->anchor = engine::Anchor::Top;
    list->offset = engine::Vec2(0.0f, -100.0f);  // under the title
    list->size = engine::Vec2(760.0f, 600.0f);
    list->align = engine::UILabel::Align::Left;
    list->depth = 46;
    list->supportEncoding = false;
    const std::string help = Shortcuts::HelpText();
    list->SetText(help);
    // A line is about as tall as the font: the type shrinks as keys are added, so the list stays
    // between the title and the window's bottom instead of spilling over both.
    const auto lines = static_cast<float>(std::count(help.begin(), help.end(), '\n') + 1);
    // With 600 units of height, 40 lines give 15; up to 33 lines keep the full 18.
    list->fontSize = std::min(18.0f, list->size.y / lines);
    s.overlay = shade->gameObject();
    s.overlay->SetActive(false);
    Shortcuts::Wire("Keyboard shortcuts", [] { ToggleShortcuts(); });
}

void DesktopUi::ToggleShortcuts() {
    if (S().overlay) S().overlay->SetActive(!S().overlay->activeSelf());
}

bool DesktopUi::ShortcutsShown() { return S().overlay && S().overlay->activeSelf(); }

void DesktopUi::MouseMoved(const engine::Vec2& screen, float now) {
    State& s = S();
    s.mouse = screen;
    s.restingSince = now;
    if (s.tipShown) HideTip();
}

void DesktopUi::MousePressed() {
    // With so late a start the rest time is hugely negative and stays below kHoverSeconds.
    S().restingSince = 1e30f;  // no tooltip until the mouse moves again
    HideTip();
}

void DesktopUi::Update(float now) {
    State& s = S();
    if (s.tipShown || !s.tip || s.mouse.x < 0.0f || now - s.restingSince < kHoverSeconds) return;
    // Repeated each drawn frame while no tooltip is shown, so a control that appears under a
    // resting pointer still gets its tip.
    engine::UIWidget* w = engine::UIInput::HitTest(s.mouse);
    const Tooltip* t = w ? TipOf(w->gameObject()) : nullptr;
    if (!t || t->action.empty()) return;
    const std::string text = t->Text();
    auto* back = s.tipBack->GetComponent<engine::UIButton>();
    const float scale = engine::UIWidget::Scale();
    // The width is estimated from the bytes of the text, not measured: 20 bytes give 188 units.
    back->size = engine::Vec2(static_cast<float>(text.size()) * 8.4f + 20.0f, 30.0f);
    // Beside the pointer, kept on the screen.
    float x = s.mouse.x / scale + 14.0f, y = s.mouse.y / scale - 40.0f;
    const float sw = static_cast<float>(engine::Screen::width) / scale, sh = static_cast<float>(engine::Screen::height) / scale;
    // Pixels were divided by the scale, so all of this is in interface units. On a 1280 wide
    // screen a 188 wide box at 1214 would end at 1402, and moves to 1088.
    if (x + back->size.x > sw) x = sw - back->size.x - 4.0f;
    // y grows upwards, so the box starts below the pointer and flips above it near the bottom
    // edge: a pointer at 30 gives -10, then 54.
    if (y < 4.0f) y = s.mouse.y / scale + 24.0f;
    if (y + back->size.y > sh) y = sh - back->size.y - 4.0f;
    back->offset = engine::Vec2(x, y);
    s.tip->SetText(text);
    s.tipBack->SetActive(true);
    s.tipShown = true;
}

std::string DesktopUi::Title() {
    std::string t = "Zendra";
    if (SM::SceneReady() && !SM::SceneName.empty()) t += " - " + SM::SceneName;
    if (UnsavedChangesDialog::HasUnsavedChanges()) t += " *";
    return t;
}

void DesktopUi::RequestQuit(bool& running) {
    // The callback may run only after the user has answered, so the caller's flag must outlive the
    // dialog.
    UnsavedChangesDialog::Guard("close Zendra", [&running] {
        // Saved or thrown away on purpose: this run's recovery copy has nothing left to keep. An
        // earlier run's copy that still waits for the user's answer stays.
        if (RecoveryKeeper::current && !RecoveryKeeper::current->offerPending) Recovery::Discard();
        running = false;
    });
}

void DesktopUi::NoteActivity(float now) { S().activeUntil = now + 1.0f; }

// When this is false the editor loop waits for events instead of drawing. Anything new that moves
// without input needs a condition here, or it will appear frozen.
bool DesktopUi::NeedsFrame(float now) {
    if (now < S().activeUntil) return true;
    // The last condition outlasts the hover wait by a tenth of a second: after a move at 10.0 the
    // tooltip is due at 10.6 and frames are wanted until 10.7.
    return TimelineClass::Play || TimelineClass::RecordVideo || SceneParticles::playing > 0 || engine::World::PendingRoutines() > 0 ||
           DebugDisplay::displayPhase != Phase::TurnedOff || engine::Input::pointersDown() > 0 ||
           (S().mouse.x >= 0.0f && !S().tipShown && now - S().restingSince < kHoverSeconds + 0.1f);
}

// Forgets the widget pointers without destroying the objects; Build must run again before tooltips
// or the overlay work.
void DesktopUi::Reset() { S() = State{}; }

const engine::StateResets::Entry kDesktopUiReset(&DesktopUi::Reset);

}  // namespace zendra::app
