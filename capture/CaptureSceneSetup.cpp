/*
 * Creates the objects that recordings and shots work with and wires them by pointer. A single
 * ShutCam object goes to both the hotkey component and the capture controller, so the two switch
 * the same camera; UICam goes to the controller alone.
 */
#include "capture/CaptureSceneSetup.h"

#include "capture/CaptureCtrlr.h"
#include "capture/ScreenshutByHotkey.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace zendra {

namespace {

// The clear colour of the transparent-background images: light grey, alpha 0.
const engine::Vec4 kShotBackground{0.8f, 0.8f, 0.8f, 0.0f};

}  // namespace

CaptureSceneObjects BuildCaptureObjects(engine::Camera* mainCam) {
    CaptureSceneObjects out;
    out.uiCam = engine::GameObject::Create("UICam");

    // With a null `mainCam` the object gets no parent, and the camera keeps its default lens
    // values and culling mask.
    engine::GameObject* shutCam = engine::GameObject::Create("ShutCam", mainCam ? mainCam->gameObject() : nullptr);
    auto* cam = shutCam->AddComponent<engine::Camera>();
    if (mainCam) {
        // Copied once: later changes to the main camera's lens or mask don't arrive through this
        // function.
        cam->fieldOfView = mainCam->fieldOfView;
        cam->nearClipPlane = mainCam->nearClipPlane;
        cam->farClipPlane = mainCam->farClipPlane;
        cam->cullingMask = mainCam->cullingMask;
    }
    cam->clearFlags = engine::ClearFlags::SolidColor;
    cam->backgroundColor = kShotBackground;
    shutCam->SetActive(false);
    out.shutCam = shutCam;

    engine::GameObject* hotkey = engine::GameObject::Create("ScreenshutByHotkey");
    out.hotkey = hotkey->AddComponent<ScreenshutByHotkey>();
    out.hotkey->ShutCam = shutCam;

    out.capture = engine::GameObject::Create("CaptureCtrlr")->AddComponent<CaptureCtrlr>();
    out.capture->UICam = out.uiCam;
    out.capture->ShutCam = shutCam;
    return out;
}

}  // namespace zendra
