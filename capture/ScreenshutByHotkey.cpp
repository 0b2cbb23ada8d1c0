/*
 * Grabs a frame in two steps when the key is released. Shoot stops playback, prepares the output
 * folder and hands the cameras to BeginShot; SecondPass, queued for the end of the frame, reads
 * the pixels, encodes them and writes the file. Both steps build their ShotCameras from the same
 * members, so these must not change in between. Failures go to the developer log only.
 */
#include "capture/ScreenshutByHotkey.h"

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "capture/ScreenShot.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/KeyEvents.h"

namespace zendra {

void ScreenshutByHotkey::Awake() {
    scrWidth = engine::Screen::width;
    scrHeight = engine::Screen::height;
}

void ScreenshutByHotkey::Start() {
    if (ShutCam) shCam = ShutCam->GetComponent<engine::Camera>();
    mainCam = engine::Camera::main();
    if (mainCam) oldMask = mainCam->cullingMask;
    alphaCamRenderTexture = std::make_shared<engine::RenderTexture>(scrWidth, scrHeight, true);
}

// Acts on release, so holding the key down takes one picture and not one per frame.
void ScreenshutByHotkey::Update() {
    if (platform::KeyEvents::WasReleased(platform::Key::KeypadPlus)) Shoot();
}

void ScreenshutByHotkey::Shoot() {
    TimelineClass::Play = false;
    tex1 = engine::PixelImage{};
    tex1.channels = WithAlpha ? 4 : 3;
    if (!WithAlpha) currentRT = mainCam ? mainCam->targetTexture.get() : nullptr;
    dirPath = engine::Files::DataDir() + Constansts::Slash + SM::SceneName + Constansts::OutImgPostfix;
    engine::Log::Dev("image saved to " + dirPath);
    // A failure here is only logged; the shot goes on, and the write in SecondPass decides the
    // outcome.
    if (!engine::Files::IsDirectory(dirPath) && !engine::Files::CreateDirectory(dirPath))
        engine::Log::Dev("ScreenshutByHotkey: could not create " + dirPath);
    BeginShot(ShotCameras{ShutCam, shCam, mainCam, oldMask, alphaCamRenderTexture, WithAlpha});
    engine::World::WaitEndOfFrame(this, [this] { SecondPass(); });
}

void ScreenshutByHotkey::SecondPass() {
    const ShotCameras cams{ShutCam, shCam, mainCam, oldMask, alphaCamRenderTexture, WithAlpha};
    if (!TakeShot(cams, scrWidth, scrHeight, tex1)) {
        engine::Log::Dev("ScreenshutByHotkey: the screen could not be read");
        return;
    }
    const std::vector<uint8_t> bytes = EncodeShot(tex1, toPNG, JpegQuality, ext);
    // Without an active controller the name gets frame 0.
    const AnimsController* active = SM::CurrAnimController();
    const std::string path =
        dirPath + Constansts::Slash + ShotFileName(SM::SceneName, active ? active->currFrameInd : 0, ext);
    std::string error;
    if (bytes.empty() || !engine::Files::WriteAll(path, bytes, &error)) {
        engine::Log::Dev("ScreenshutByHotkey: " + path + " not written: " + error);
        return;
    }
    // Reached only after a successful write, so lastPath still names the previous image when a
    // shot fails.
    lastPath = path;
}

}  // namespace zendra
