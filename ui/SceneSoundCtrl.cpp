#include "ui/SceneSoundCtrl.h"

#include <filesystem>

#include "capture/SoundTrack.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/UILabel.h"
#include "ui/AndroidLink.h"

namespace zendra {

std::string SceneSoundCtrl::SoundsFolder() { return engine::Files::DataDir() + Constansts::Slash + "Sounds"; }

void SceneSoundCtrl::PickSound() {
    if (!engine::Host::current || !engine::Host::current->LoadSoundFile(AndroidLink::ReceiverName, PickedMethod))
        DebugDisplay::DisplayWarning("no file chooser here: drop a sound file on the window");
}

bool SceneSoundCtrl::SetSound(const std::string& path) {
    if (!engine::Files::IsPlainName(SM::SceneName)) {
        DebugDisplay::DisplayError("sound not set: open a scene first");
        return false;
    }
    const std::string problem = capture::SetSceneSound(path, SoundsFolder(), SM::SceneName);
    if (!problem.empty()) {
        DebugDisplay::DisplayError("sound not set: " + problem);
        return false;
    }
    DebugDisplay::DisplayText("sound of " + SM::SceneName + " set: recordings carry it", 1, 1, 1, 1);
    Refresh();
    return true;
}

void SceneSoundCtrl::RemoveSound() {
    if (capture::SceneSoundPath(SoundsFolder(), SM::SceneName).empty()) {
        DebugDisplay::DisplayText("scene " + SM::SceneName + " has no sound");
        return;
    }
    if (const std::string problem = capture::RemoveSceneSound(SoundsFolder(), SM::SceneName); !problem.empty())
        DebugDisplay::DisplayError("sound not removed: " + problem);
    else
        DebugDisplay::DisplayText("sound of " + SM::SceneName + " removed");
    Refresh();
}

void SceneSoundCtrl::Refresh() {
    shownScene_ = SM::SceneName;
    shownPath_ = capture::SceneSoundPath(SoundsFolder(), SM::SceneName);
    if (SoundLbl) {
        std::string name = shownPath_.empty() ? std::string("none") : std::filesystem::path(shownPath_).filename().string();
        constexpr size_t kShown = 16;  // what fits beside the buttons
        if (name.size() > kShown) name = name.substr(0, kShown - 3) + "...";
        SoundLbl->SetText("sound: " + name);
    }
    if (DelSoundBtn) DelSoundBtn->SetActive(!shownPath_.empty());
}

void SceneSoundCtrl::Update() {
    // Another scene opened, or a file dropped on the window: a few file checks while shown.
    if (SM::SceneName != shownScene_ || capture::SceneSoundPath(SoundsFolder(), SM::SceneName) != shownPath_) Refresh();
}

}  // namespace zendra
