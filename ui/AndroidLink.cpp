/*
 * Connects the app to the host platform: requests go out through engine::Host::current, and
 * answers come back as messages that Update polls and Receive dispatches by method name. A picked
 * picture ends in onActivityResult, whether the host sent it or it was typed into PathField, and
 * SM::GetImageFor, read only when the path arrives, decides who gets it. Sound paths go to
 * SoundCtrl instead. Without a host, polling and sharing do nothing.
 */
#include "ui/AndroidLink.h"

#include "appearance/PhrasesStorer.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/UITextInput.h"
#include "platform/DesktopHost.h"
#include "platform/PickedImage.h"
#include "ui/SceneSoundCtrl.h"
#include "ui/UserSkinsGridCtrlr.h"
#include "ui/Panels.h"

namespace zendra {

void AndroidLink::Awake() {
    // Update compares each message's receiver with this object's name, so the name has to be set
    // before the first poll.
    gameObject()->name = ReceiverName;
    if (engine::Host::current) setEnvStoreDir(engine::Host::current->ExternStorDir());
}

void AndroidLink::Update() {
    if (!engine::Host::current) return;
    engine::HostMessage m;
    // Drains the whole queue in one frame; a message addressed to another receiver is taken off
    // the queue and dropped.
    while (engine::Host::current->PollMessage(m))
        if (m.receiver == gameObject()->name) Receive(m.method, m.argument);
}

void AndroidLink::Receive(const std::string& method, const std::string& argument) {
    if (method == "setEnvStoreDir") {
        setEnvStoreDir(argument);
    } else if (method == "onActivityResult") {
        onActivityResult(argument);
    } else if (method == SceneSoundCtrl::PickedMethod) {
        if (SoundCtrl) SoundCtrl->SetSound(argument);
    } else if (method == platform::DesktopHost::PathFieldMethod) {
        // Remembered until submit, because the field's text alone does not tell a sound path from
        // a picture path.
        pathFieldForSound_ = argument == platform::DesktopHost::SoundPathField;
        if (PathField) {
            PathField->gameObject()->SetActive(true);
            PathField->SetValue("");
            PathField->defaultText = pathFieldForSound_ ? "path of a WAV, FLAC, OGG or MP3 file" : "path of a PNG or JPEG picture";
        }
        DebugDisplay::DisplayText(pathFieldForSound_ ? "no file chooser on this desktop: type the sound file's path"
                                                     : "no file chooser on this desktop: type the picture's path",
                                  1, 1, 0, 1);
    }
}

// A typed picture path takes the same route as a picked one, and onActivityResult hides the field.
// For a sound the field is hidden here, and the flag goes back to its picture default.
void AndroidLink::OnPathField(const std::string& path) {
    if (!pathFieldForSound_) {
        onActivityResult(path);
        return;
    }
    pathFieldForSound_ = false;
    if (PathField) PathField->gameObject()->SetActive(false);
    if (SoundCtrl) SoundCtrl->SetSound(path);
}

void AndroidLink::setEnvStoreDir(const std::string& envDir) { SM::EnvStoreDir = envDir; }

void AndroidLink::callPickApp() {
    if (!engine::Host::current) {
        DebugDisplay::DisplayText("no picture picker here: drop a picture on the window", 1, 1, 0, 1);
        return;
    }
    // The answer arrives later as a message, so the method name given here has to be one that
    // Receive tests for.
    engine::Host::current->LoadImageFromGallery(gameObject()->name, "onActivityResult");
}

void AndroidLink::onActivityResult(const std::string& resultData) {
    if (PathField) PathField->gameObject()->SetActive(false);
    if (const std::string why = platform::PickedImage::Check(resultData); !why.empty()) {
        DebugDisplay::DisplayText(why, 1, 0, 0, 1);
        return;
    }
    switch (SM::GetImageFor) {
        case PickImageFor::panorama: {
            // The panorama keeps its own copy: the note then names a file that stays.
            const std::string folder = engine::Files::DataDir() + Constansts::Slash + "Skybox";
            const std::string name = platform::PickedImage::FileName(resultData);
            // The name becomes part of a path, so it has to be plain: "beach.png" is stored in the
            // Skybox folder as "panorama_beach.png".
            if (!engine::Files::IsPlainName(name)) {
                DebugDisplay::DisplayText("the picture's file name cannot be used: " + name, 1, 0, 0, 1);
                return;
            }
            engine::Files::CreateDirectory(folder);
            const std::string target = folder + Constansts::Slash + "panorama_" + name;
            std::string error;
            // SetPanoramaImage runs only after the copy succeeds, so a failed copy leaves the
            // panorama setting as it was.
            if (!platform::PickedImage::CopyTo(resultData, target, &error)) {
                DebugDisplay::DisplayText("picture not copied: " + error, 1, 0, 0, 1);
                return;
            }
            SM::SetPanoramaImage(target);
            break;
        }
        case PickImageFor::mc_user_skin:
            if (Panels::UserSkinsCtrlr) Panels::UserSkinsCtrlr->CopySkinToAppFolder(resultData);
            break;
        case PickImageFor::mc_blocks:
            SM::CopyMapToAppFolder(resultData);
            break;
    }
}

void AndroidLink::Share() {
    engine::Log::Dev("Share()");
    callShareApp();
}

void AndroidLink::callShareApp() {
    if (!engine::Host::current) return;
    PhrasesStorer* p = SM::PhrasesStoreScript;
    // Without a phrase store both texts are empty, and the share still goes out with the
    // screenshot path.
    engine::Host::current->ShareText(p ? p->GetShortPhrase() : "", p ? p->GetLongPhrase() : "", SM::ScreenshotPath);
}

}  // namespace zendra
