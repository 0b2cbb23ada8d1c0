#include "app/Shortcuts.h"

#include "animation/PoseHistory.h"
#include "animation/TimelineClass.h"
#include "core/GameEventManager.h"
#include "ui/MenuCtrlr.h"
#include "core/SM.h"
#include "engine/Log.h"

namespace zendra::app {

namespace {

std::vector<Shortcut> MakeTable() {
    return {
        // The play button: MenuCtrlr.Play with the opposite of the current state.
        {SDLK_SPACE, false, false, "play/pause",
         [] {
             if (SM::MenuCtrlrScript) SM::MenuCtrlrScript->Play(!TimelineClass::Play);
         }},
        // The frame-step buttons raise ChangeFrame(-1) and ChangeFrame(+1).
        {SDLK_LEFT, false, true, "previous key frame", [] { GameEventManager::TriggerChangeFrame(-1); }},
        {SDLK_RIGHT, false, true, "next key frame", [] { GameEventManager::TriggerChangeFrame(1); }},
        {SDLK_s, true, false, "save scene",
         [] {
             // The save button exists only once a scene is open.
             if (SM::SceneReady()) SM::SaveSceneAndAnims();
         }},
        // The history of pose changes: step back, and forward again (before plain Ctrl+Z).
        {SDLK_z, true, false, "redo", [] { PoseHistory::Redo(); }, true},
        {SDLK_y, true, false, "redo (Ctrl+Y)", [] { PoseHistory::Redo(); }},
        {SDLK_z, true, false, "undo", [] { PoseHistory::Undo(); }},
    };
}

std::vector<Shortcut>& Storage() {
    static std::vector<Shortcut> table = MakeTable();
    return table;
}

}  // namespace

std::vector<Shortcut>& Shortcuts::Table() { return Storage(); }

bool Shortcuts::HandleKey(SDL_Keycode key, Uint16 mod, bool repeat) {
    const bool ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    for (const Shortcut& s : Storage()) {
        if (s.key != key || s.ctrl != ctrl || (s.shift && !shift)) continue;
        if (repeat && !s.repeats) return true;
        if (s.action)
            s.action();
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

void Shortcuts::Reset() { Storage() = MakeTable(); }

}  // namespace zendra::app
