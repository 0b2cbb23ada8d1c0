#include "app/Shortcuts.h"

#include "animation/PoseHistory.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/StateResets.h"
#include "engine/UIInput.h"
#include "engine/UIWidget.h"
#include "ui/KeyTimingPicker.h"

namespace zendra::app {

namespace {

// A pointer of its own, so a key never interferes with the mouse's button.
constexpr int kKeyPointer = 31;

std::vector<Shortcut> MakeTable() {
    return {
        {SDLK_SPACE, false, false, false, "play/pause", "Space", "PlayBtn", nullptr},
        {SDLK_LEFT, false, false, true, "previous key frame", "Left", "PrevFrameBtn", nullptr},
        {SDLK_RIGHT, false, false, true, "next key frame", "Right", "NextFrameBtn", nullptr},
        {SDLK_INSERT, false, false, false, "add key frame", "Insert", "AddFrameBtn", nullptr},
        {SDLK_DELETE, false, false, false, "delete key frame", "Delete", "DelFrameBtn", nullptr},
        // The history of pose changes: step back, and forward again.
        {SDLK_z, true, false, false, "undo", "Ctrl+Z", "UndoBtn", [] { EditorDocument::Undo(); }},
        {SDLK_z, true, true, false, "redo", "Ctrl+Shift+Z", "", [] { EditorDocument::Redo(); }},
        {SDLK_y, true, false, false, "redo (Ctrl+Y)", "Ctrl+Y", "", [] { EditorDocument::Redo(); }},
        {SDLK_s, true, false, false, "save scene", "Ctrl+S", "SaveSceneBtn",
         [] {
             // The save button exists only once a scene is open.
             if (SM::SceneReady()) SM::SaveSceneAndAnims();
         }},
        {SDLK_TAB, false, false, false, "next edit mode", "Tab", "EditModeFwdBtnSprite", nullptr},
        {SDLK_TAB, false, true, false, "previous edit mode", "Shift+Tab", "EditModeBackwdBtnSprite", nullptr},
        {SDLK_ESCAPE, false, false, false, "open or close the menu", "Esc", "CallMenuBtn", nullptr},
        {SDLK_e, false, false, false, "next easing of the key", "E", "", [] { StepCurrentKeyEasing(1); }},
        {SDLK_e, false, true, false, "previous easing of the key", "Shift+E", "", [] { StepCurrentKeyEasing(-1); }},
        {SDLK_g, false, false, false, "previous-frame ghost", "G", "GhostPrevBtn", nullptr},
        {SDLK_h, false, false, false, "next-frame ghost", "H", "GhostNextBtn", nullptr},
        {SDLK_r, true, false, false, "record the movie", "Ctrl+R", "RecordBtn", nullptr},
        {SDLK_r, true, true, false, "record format", "Ctrl+Shift+R", "RecordFormatBtn", nullptr},
        {SDLK_e, true, false, false, "export glTF (scenes menu)", "Ctrl+E", "ExportGltfBtn", nullptr},
        {SDLK_o, true, true, false, "choose the scene's sound (scenes menu)", "Ctrl+Shift+O", "SetSoundBtn", nullptr},
        {SDLK_BACKSPACE, true, true, false, "remove the scene's sound (scenes menu)", "Ctrl+Shift+Backspace",
         "DelSoundBtn", nullptr},
        {SDLK_k, false, false, false, "camera key at this movie frame", "K", "CameraKeyBtn", nullptr},
        {SDLK_LEFTBRACKET, false, false, true, "previous camera key", "[", "CamPrevKeyBtn", nullptr},
        {SDLK_RIGHTBRACKET, false, false, true, "next camera key", "]", "CamNextKeyBtn", nullptr},
        {SDLK_l, false, false, false, "look through the movie camera", "L", "LookThroughBtn", nullptr},
        {SDLK_f, false, false, false, "frame the active character (again: all)", "F", "", nullptr},
        {SDLK_HOME, false, false, false, "the start view", "Home", "", nullptr},
        {SDLK_F12, false, false, false, "screenshot", "F12", "ScreenShutBtn", nullptr},
        {SDLK_q, true, false, false, "quit", "Ctrl+Q", "", nullptr},
        {SDLK_F1, false, false, false, "keyboard shortcuts", "F1", "", nullptr},
    };
}

std::vector<Shortcut>& Storage() {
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
    const bool ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    for (const Shortcut& s : Storage()) {
        if (s.key != key || s.ctrl != ctrl || s.shift != shift) continue;
        if (repeat && !s.repeats) return true;
        if (s.action)
            s.action();
        else if (!s.control.empty())
            PressControl(s.control);
        else
            engine::Log::Dev("shortcut '" + s.name + "' is not wired yet");
        return true;
    }
    return false;
}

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

void Shortcuts::Reset() { Storage() = MakeTable(); }

const engine::StateResets::Entry kShortcutsReset(&Shortcuts::Reset);

}  // namespace zendra::app
