#include "app/Shortcuts.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/StateResets.h"
#include "engine/UIInput.h"
#include "engine/UIWidget.h"
#include "ui/ViewRules.h"

namespace zendra::app {

namespace {

// A pointer of its own, so a key never interferes with the mouse's button.
constexpr int kKeyPointer = 31;

// "Ctrl+Shift+Backspace": the modifiers, then SDL's name of the key ("Esc" as the user reads it).
Shortcut Parse(const std::string& label) {
    Shortcut s{SDLK_UNKNOWN, false, false, false, {}, label, {}, nullptr};
    std::string rest = label;
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        const std::string mod = rest.substr(0, plus);
        if (mod == "Ctrl") s.ctrl = true;
        else if (mod == "Shift") s.shift = true;
        else break;
        rest = rest.substr(plus + 1);
    }
    s.key = SDL_GetKeyFromName(rest == "Esc" ? "Escape" : rest.c_str());
    return s;
}

// The keys of the control table's rows, then the keys without a control.
std::vector<Shortcut> MakeTable() {
    std::vector<Shortcut> table;
    for (const ViewRule& r : ViewRules()) {
        if (!r.key) continue;
        Shortcut s = Parse(r.key);
        s.repeats = r.keyRepeats;
        s.name = r.tip;
        s.control = r.name;
        if (r.keyAction) s.action = r.keyAction;
        table.push_back(std::move(s));
    }
    for (const KeyCommand& k : KeyCommands()) {
        Shortcut s = Parse(k.key);
        s.name = k.name;
        if (k.action) s.action = k.action;
        table.push_back(std::move(s));
    }
    return table;
}

std::vector<Shortcut>& Storage() {
    // Built on the first call and kept for the whole run, so wired actions last from one key press
    // to the next.
    static std::vector<Shortcut> table = MakeTable();
    return table;
}

}  // namespace

std::vector<Shortcut>& Shortcuts::Table() { return Storage(); }

bool Shortcuts::PressControl(const std::string& name) {
    for (engine::UIWidget* w : engine::UIWidget::All()) {
        if (w->gameObject()->name != name || !w->isActiveAndEnabled() || !w->interactive) continue;
        const engine::Vec4 r = w->ScreenRect();
        const engine::Vec2 at(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
        // Through the router: a control under the menu or a dialog is not reached.
        if (engine::UIInput::HitTest(at) != w) return false;
        engine::Input::PointerDown(kKeyPointer, at);
        engine::Input::PointerUp(kKeyPointer, at);
        return true;
    }
    return false;
}

bool Shortcuts::HandleKey(SDL_Keycode key, Uint16 mod, bool repeat) {
    // Either Ctrl or the GUI key (Cmd) counts as ctrl.
    const bool ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    for (const Shortcut& s : Storage()) {
        // Both modifiers must match exactly, which keeps Ctrl+Shift+Z from stopping at the undo
        // row: its shift differs, so the search goes on to redo.
        if (s.key != key || s.ctrl != ctrl || s.shift != shift) continue;
        // A held key is still taken, so its repeats do not pass on to other key handling.
        if (repeat && !s.repeats) return true;
        if (s.action)
            s.action();
        else if (!s.control.empty())
            PressControl(s.control);
        else
            engine::Log::Dev("shortcut '" + s.name + "' is not wired yet");
        // The key counts as taken even when PressControl found nothing to click.
        return true;
    }
    return false;
}

// The name must match in full: wiring "redo" leaves the "redo (Ctrl+Y)" row as it was.
bool Shortcuts::Wire(const std::string& name, std::function<void()> action) {
    for (Shortcut& s : Storage())
        if (s.name == name) {
            s.action = std::move(action);
            return true;
        }
    return false;
}

std::string Shortcuts::HelpText() {
    std::string out;
    for (const Shortcut& s : Storage()) {
        if (!out.empty()) out += "\n";
        out += s.label + "  -  " + s.name;
    }
    // The mouse's view steering has no button to press, so it is listed here only.
    static const char* mouse[] = {
        "Left drag  -  turn the view about the active character",
        "Alt+left drag  -  turn the view about the ground point pressed",
        "Right or middle drag  -  move the view (the ground follows the mouse)",
        "Wheel  -  zoom toward the mouse",
    };
    for (const char* line : mouse) out += std::string("\n") + line;
    return out;
}

// Assigns into the same vector, so a reference from Table() stays good but references to its rows
// do not.
void Shortcuts::Reset() { Storage() = MakeTable(); }

const engine::StateResets::Entry kShortcutsReset(&Shortcuts::Reset);

}  // namespace zendra::app
