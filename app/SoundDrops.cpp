/*
 * Registers a drop handler that gives a dropped sound file to the scene named by SM::SceneName and
 * shows the outcome on screen.
 */
#include "app/SoundDrops.h"

#include "app/FileDrops.h"
#include "capture/SoundTrack.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "ui/SceneSoundCtrl.h"
#include "engine/Files.h"

namespace zendra::app {

void AddSoundDrops() {
    FileDrops::Add([](const std::string& path) {
        if (!capture::IsSoundFileName(path)) return false;
        const std::string problem = SceneSoundCtrl::SetFor(SM::SceneName, path);
        if (problem.empty())
            DebugDisplay::DisplayText("sound of " + SM::SceneName + " set: recordings carry it", 1, 1, 1, 1);
        else
            DebugDisplay::DisplayError("sound not set: " + problem);
        // A sound that could not be set is still taken, as its error has been shown.
        return true;
    });
}

}  // namespace zendra::app
