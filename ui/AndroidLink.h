#pragma once
// The bridge to the host platform (its object's name is the receiver the host answers to): asks
// for the storage folder once, starts the host's picture picker, and routes the picked path by
// SM.GetImageFor to the panorama, the user images or the block map. Every picked path is
// checked (a regular PNG or JPEG file that decodes, at most 16 megapixels) before any part
// copies it; a bad one gets a message and changes nothing. The host's answers are polled once
// a frame, so they arrive on the main thread between frames.

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UITextInput;
}  // namespace engine

namespace zendra {

class SceneSoundCtrl;

class AndroidLink : public engine::Component {
public:
    static inline const std::string ReceiverName = "AndroidLink";

    // The last resort when the desktop has no file chooser: a field for the picture's path,
    // shown by the host's answer and handed to onActivityResult on submit (set by the scene).
    engine::UITextInput* PathField = nullptr;
    // Where a picked sound file goes (set by the scene).
    SceneSoundCtrl* SoundCtrl = nullptr;

    // The path field's text: a picture or a sound file, whichever the field was offered for.
    void OnPathField(const std::string& path);

    void setEnvStoreDir(const std::string& envDir);
    void callPickApp();
    void onActivityResult(const std::string& resultData);
    void Share();
    void callShareApp();

    // A host message for this receiver.
    void Receive(const std::string& method, const std::string& argument);

    void Awake() override;

private:
    bool pathFieldForSound_ = false;

public:
    void Update() override;
};

}  // namespace zendra
