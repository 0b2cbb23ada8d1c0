#pragma once
// The scene's sound in the menu: shows the open scene's sound file ("sound: tone.wav", or
// "sound: none"), asks the host's file chooser for a new one, and removes it. The file is kept as
// "Sounds/<scene>.<ext>" in the data folder, so the scene's own files never change; recordings
// and playback in the paths mode use it. A file is checked (it must decode) before it replaces
// the old one; a bad one gets a message and changes nothing.

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace zendra {

class SceneSoundCtrl : public engine::Component {
public:
    // The host's answer names this method of the bridge, which hands the path here.
    static inline const std::string PickedMethod = "onSoundPicked";

    engine::UILabel* SoundLbl = nullptr;
    engine::GameObject* DelSoundBtn = nullptr;  // shown only while the scene has a sound

    // Opens the file chooser (the answer arrives through the bridge).
    void PickSound();
    // Makes `path` the open scene's sound; false (with a message) when it was refused.
    bool SetSound(const std::string& path);
    // Removes the open scene's sound file.
    void RemoveSound();
    // The label and the remove button follow the open scene's file.
    void Refresh();

    static std::string SoundsFolder();
    // Makes `path` the sound of `scene` and remembers the file's own name for the label; "" when
    // done, else why nothing changed. The window's file drop uses it too.
    static std::string SetFor(const std::string& scene, const std::string& path);
    // The name the label shows for the scene's kept file: the name it was chosen under, while
    // that file is still the one kept.
    static std::string ShownName(const std::string& scene, const std::string& keptPath);

    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    std::string shownScene_;
    std::string shownPath_;
};

}  // namespace zendra
