/*
 * Takes one tap to a stored picture in two steps. Tap and FirstPass get the folder, the image and
 * the cameras ready and hide the handles, then SecondPass, queued for the end of the frame, reads
 * the pixels back, encodes them and writes the file. The steps share their state through the
 * members. Each way out of SecondPass goes through EndShot, which brings back the handles
 * FirstPass hid, while TakeShot restores the cameras itself.
 */
#include "capture/ScreenShutBtn.h"

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "appearance/PhrasesStorer.h"
#include "capture/ScreenShot.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "core/GameEventManager.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace zendra {

// The mask is remembered here and not in FirstPass, because BeginShot may stop the main camera
// from drawing; a mask read after that would not be the one to restore.
void ScreenShutBtn::Start() {
    if (ShutCam) shCam = ShutCam->GetComponent<engine::Camera>();
    mainCam = engine::Camera::main();
    if (mainCam) oldMask = mainCam->cullingMask;
}

void ScreenShutBtn::Tap() {
    DebugDisplay::DisplayText("RENDERING ...", 0, 1, 0, 1, 1);
    const int w = engine::Screen::width, h = engine::Screen::height;
    alphaCamRenderTexture = std::make_shared<engine::RenderTexture>(w, h, true);
    TimelineClass::Play = false;
    // Start may have run before there was a main camera, so it gets a second chance here.
    if (!mainCam) Start();
    tex1 = engine::PixelImage{};
    tex1.channels = WithAlpha ? 4 : 3;
    if (!WithAlpha) currentRT = mainCam ? mainCam->targetTexture.get() : nullptr;
    dirPath = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir + Constansts::Slash + SM::SceneName +
              Constansts::OutImgPostfix;
    // A missing folder is only logged and the shot goes on; a write that fails because of it is
    // reported on screen by SecondPass.
    if (!engine::Files::IsDirectory(dirPath) && !engine::Files::CreateDirectory(dirPath))
        engine::Log::Dev("ScreenShutBtn: could not create " + dirPath);
    FirstPass();
}

void ScreenShutBtn::FirstPass() {
    SM::ScreenshotMaking = true;
    SM::ShowOrHideCharDigits();
    ShotHandles::Hide(true);
    BeginShot(ShotCameras{ShutCam, shCam, mainCam, oldMask, alphaCamRenderTexture, WithAlpha});
    engine::World::WaitEndOfFrame(this, [this] { SecondPass(); });
}

void ScreenShutBtn::SecondPass() {
    const ShotCameras cams{ShutCam, shCam, mainCam, oldMask, alphaCamRenderTexture, WithAlpha};
    if (!TakeShot(cams, engine::Screen::width, engine::Screen::height, tex1)) {
        DebugDisplay::DisplayError("the image could not be read from the screen");
        EndShot();
        return;
    }
    const std::vector<uint8_t> bytes = EncodeShot(tex1, toPNG, JpegQuality, ext);
    const AnimsController* active = SM::CurrAnimController();
    // The controller counts key frames from 0 and the name from 1, so index 4 ends in "_fr_05".
    // With no active character index 0 is passed, which gives "_fr_01".
    const std::string path = dirPath + Constansts::Slash +
                             ShotFileName(SM::SceneName, active ? active->currFrameInd : 0, ext);
    std::string error;
    if (bytes.empty() || !engine::Files::WriteAll(path, bytes, &error)) {
        // The last good image stays the one the share button sends.
        DebugDisplay::DisplayError("image not saved: " + (bytes.empty() ? std::string("encoding failed") : error));
        EndShot();
        return;
    }
    SM::ScreenshotPath = path;
    // The file's own name, from the storage folder on: the user can find it.
    const std::string shown = !SM::EnvStoreDir.empty() && path.rfind(SM::EnvStoreDir + "/", 0) == 0
                                  ? path.substr(SM::EnvStoreDir.size() + 1)
                                  : path;
    DebugDisplay::DisplayText("image saved to " + shown, 1, 1, 1, 1, 1);
    if (SM::PhrasesStoreScript) SM::PhrasesStoreScript->PreparePhrases();
    EndShot();
    if (engine::Host::current) engine::Host::current->AddImageToGallery(SM::ScreenshotPath);
    GameEventManager::TriggerViewChanged();  // there is a picture to share now
}

void ScreenShutBtn::EndShot() {
    SM::ScreenshotMaking = false;
    SM::ShowOrHideCharDigits();
    ShotHandles::Hide(false);
}

}  // namespace zendra
