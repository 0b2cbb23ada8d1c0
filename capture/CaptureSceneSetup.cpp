/*
 * Builds the capture objects under the interface root and the main camera, wires them together and
 * returns pointers to them. One ShutCam object is shared by the screenshot button, the hotkey
 * grabber and the capture controller, so it is created before them. The controller comes last and
 * also receives the UICam object made at the start.
 */
#include "capture/CaptureSceneSetup.h"

#include "capture/CaptureCtrlr.h"
#include "capture/ExportGltfBtn.h"
#include "capture/RenderScreenColorBtn.h"
#include "capture/ScreenShutBtn.h"
#include "capture/ScreenshutByHotkey.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UISprite.h"

namespace zendra {

namespace {

// The clear colour of the transparent-background images: light grey, alpha 0.
const engine::Vec4 kShotBackground{0.8f, 0.8f, 0.8f, 0.0f};

// The button and the swatch below share x 40 and stand 60 apart, at y -110, -170 and -230. That is
// more than the 56 units of a button, so a larger size here needs wider offsets.
engine::UIButton* CornerButton(engine::GameObject* parent, const char* name, engine::Vec2 offset, const char* caption) {
    auto* b = engine::GameObject::Create(name, parent)->AddComponent<engine::UIButton>();
    b->anchor = engine::Anchor::TopLeft;
    b->offset = offset;
    b->size = engine::Vec2(56.0f, 56.0f);
    b->caption = caption;
    return b;
}

}  // namespace

CaptureSceneObjects BuildCaptureObjects(engine::GameObject* uiRoot, engine::Camera* mainCam) {
    CaptureSceneObjects out;
    out.uiCam = engine::GameObject::Create("UICam");

    // Without a main camera ShutCam has no parent and keeps the Camera component's default view
    // settings.
    engine::GameObject* shutCam = engine::GameObject::Create("ShutCam", mainCam ? mainCam->gameObject() : nullptr);
    auto* cam = shutCam->AddComponent<engine::Camera>();
    if (mainCam) {
        cam->fieldOfView = mainCam->fieldOfView;
        cam->nearClipPlane = mainCam->nearClipPlane;
        cam->farClipPlane = mainCam->farClipPlane;
        cam->cullingMask = mainCam->cullingMask;
    }
    // Set outside the branch above and not taken from the main camera: the alpha of 0 must apply
    // whichever view is used.
    cam->clearFlags = engine::ClearFlags::SolidColor;
    cam->backgroundColor = kShotBackground;
    shutCam->SetActive(false);

    auto* shotBtn = CornerButton(uiRoot, "ScreenShutBtn", engine::Vec2(40.0f, -110.0f), "shot");
    out.screenshot = shotBtn->gameObject()->AddComponent<ScreenShutBtn>();
    out.screenshot->ShutCam = shutCam;

    engine::GameObject* colorGo = engine::GameObject::Create("RenderScreenColorBtn", uiRoot);
    auto* swatch = colorGo->AddComponent<engine::UISprite>();
    swatch->anchor = engine::Anchor::TopLeft;
    swatch->offset = engine::Vec2(40.0f, -170.0f);
    swatch->size = engine::Vec2(40.0f, 40.0f);
    swatch->interactive = true;
    out.colorBtn = colorGo->AddComponent<RenderScreenColorBtn>();
    out.colorBtn->Colors = {{1, 1, 1, 1}, {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1},
                            {0.95f, 0.85f, 0.2f, 1}};
    // Reads the first palette entry, so Colors has to be filled, and not empty, before this line.
    swatch->color = out.colorBtn->Colors[0];

    auto* exportBtn = CornerButton(uiRoot, "ExportGltfBtn", engine::Vec2(40.0f, -230.0f), "glTF");
    out.exportGltf = exportBtn->gameObject()->AddComponent<ExportGltfBtn>();

    engine::GameObject* hotkey = engine::GameObject::Create("ScreenshutByHotkey");
    out.hotkey = hotkey->AddComponent<ScreenshutByHotkey>();
    out.hotkey->ShutCam = shutCam;

    out.capture = engine::GameObject::Create("CaptureCtrlr")->AddComponent<CaptureCtrlr>();
    out.capture->UICam = out.uiCam;
    out.capture->ShutCam = shutCam;
    return out;
}

}  // namespace zendra
