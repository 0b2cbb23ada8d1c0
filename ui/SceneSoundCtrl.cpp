#include "ui/SceneSoundCtrl.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "capture/SoundTrack.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/UILabel.h"
#include "ui/AndroidLink.h"

namespace zendra {

std::string SceneSoundCtrl::SoundsFolder() {
    return engine::Files::DataDir() + Constansts::Slash + "Sounds";
}

// Only starts the choice: the answer comes later through the receiver and method named here. The
// warning covers both a missing host and one that returns false.
void SceneSoundCtrl::PickSound() {
    if (!engine::Host::current ||
        !engine::Host::current->LoadSoundFile(AndroidLink::ReceiverName, PickedMethod))
        DebugDisplay::DisplayWarning("no file chooser here: drop a sound file on the window");
}

namespace {

// The preference holding the name a scene's sound was chosen under, with the kept file's size
// so that a file replaced behind our back shows its own name.
std::string NameKey(const std::string& scene) {
    return "SceneSoundName/" + scene;
}

// Gives an empty string instead of throwing when the size cannot be read; ShownName takes an empty
// size as no match.
std::string SizeOf(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? "" : std::to_string(n);
}

// A scene's sound as it stands: the kept file's path and bytes (none: no sound) and the name it was
// chosen under, so that an undo can put it back. The file is written when the sound is set, so
// the step must hold what it replaced.
struct SoundState {
    std::string path;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::string shownName;
    bool known = true;  // false: a file too big to hold, which an undo must not touch
};

SoundState TakeSound(const std::string& scene) {
    SoundState s;
    s.path = capture::SceneSoundPath(SceneSoundCtrl::SoundsFolder(), scene);
    if (!s.path.empty()) {
        auto bytes = engine::Files::ReadAll(s.path);
        if (bytes)
            s.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
        else
            s.known = false;
    }
    s.shownName = engine::Prefs::GetString(NameKey(scene));
    return s;
}

bool PutSound(const std::string& scene, const SoundState& s) {
    if (!s.known) return false;
    if (!capture::RemoveSceneSound(SceneSoundCtrl::SoundsFolder(), scene).empty()) return false;
    if (!s.path.empty() && !engine::Files::WriteAll(s.path, *s.bytes)) return false;
    if (s.shownName.empty())
        engine::Prefs::DeleteKey(NameKey(scene));
    else
        engine::Prefs::SetString(NameKey(scene), s.shownName);
    return true;
}

// The open scene's sound changed from `before`: one undo step that swaps the two states.
void RecordSoundStep(const std::string& scene, SoundState before, const std::string& label) {
    if (scene != SM::SceneName) return;
    EditorDocument::Record(DocChange::Sound, label, [scene, before, after = TakeSound(scene)](bool redo) {
        return scene == SM::SceneName && PutSound(scene, redo ? after : before);
    });
}

}  // namespace

std::string SceneSoundCtrl::SetFor(const std::string& scene, const std::string& path) {
    SoundState before = TakeSound(scene);
    const std::string problem = capture::SetSceneSound(path, SoundsFolder(), scene);
    if (!problem.empty()) return problem;
    const std::string kept = capture::SceneSoundPath(SoundsFolder(), scene);
    engine::Prefs::SetString(NameKey(scene),
                             SizeOf(kept) + "/" + std::filesystem::path(path).filename().string());
    RecordSoundStep(scene, std::move(before), "sound");
    return "";
}

std::string SceneSoundCtrl::ShownName(const std::string& scene, const std::string& keptPath) {
    const std::string stored = engine::Prefs::GetString(NameKey(scene));
    const size_t slash = stored.find('/');
    // The size has only digits, so the first slash ends it. The stored name is used only if the
    // size is not empty, equals that of the kept file, and a name follows. With "48044/tone.wav"
    // and a kept file of 50000 bytes, the kept file's own name is shown.
    std::string name = slash != std::string::npos && slash > 0 &&
                               stored.substr(0, slash) == SizeOf(keptPath) && slash + 1 < stored.size()
                           ? stored.substr(slash + 1)
                           : std::filesystem::path(keptPath).filename().string();
    // A file name may hold anything but '/': no line breaks on the label.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return name;
}

bool SceneSoundCtrl::SetSound(const std::string& path) {
    // The scene's name becomes part of the sound's file name, so it must be a plain one.
    if (!engine::Files::IsPlainName(SM::SceneName)) {
        DebugDisplay::DisplayError("sound not set: open a scene first");
        return false;
    }
    const std::string problem = SetFor(SM::SceneName, path);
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
    SoundState before = TakeSound(SM::SceneName);
    if (const std::string problem = capture::RemoveSceneSound(SoundsFolder(), SM::SceneName);
        !problem.empty())
        DebugDisplay::DisplayError("sound not removed: " + problem);
    else {
        engine::Prefs::DeleteKey(NameKey(SM::SceneName));
        DebugDisplay::DisplayText("sound of " + SM::SceneName + " removed");
        RecordSoundStep(SM::SceneName, std::move(before), "sound removed");
    }
    Refresh();
}

// Records what is shown even without a label, so Update does not call it again for the same state.
void SceneSoundCtrl::Refresh() {
    shownScene_ = SM::SceneName;
    shownPath_ = capture::SceneSoundPath(SoundsFolder(), SM::SceneName);
    if (SoundLbl) {
        std::string name = shownPath_.empty() ? std::string("none") : ShownName(SM::SceneName, shownPath_);
        constexpr size_t kShown = 16;  // what fits beside the buttons
        // Cuts to 13 and adds three dots, 16 in all: "long_recording_take.wav" becomes
        // "long_recordin...".
        if (name.size() > kShown) name = name.substr(0, kShown - 3) + "...";
        SoundLbl->SetText("sound: " + name);
    }
    if (DelSoundBtn) DelSoundBtn->SetActive(!shownPath_.empty());
}

// The path is looked up on each update, but the label is rebuilt only when the scene or the path
// differs from the recorded one.
void SceneSoundCtrl::Update() {
    // Another scene opened, or a file dropped on the window: a few file checks while shown.
    if (SM::SceneName != shownScene_ || capture::SceneSoundPath(SoundsFolder(), SM::SceneName) != shownPath_)
        Refresh();
}

}  // namespace zendra
