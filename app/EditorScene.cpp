#include "app/EditorScene.h"

#include <memory>

#include "appearance/SkyController.h"
#include "app/EditControls.h"
#include "capture/AviCapture.h"
#include "capture/FrameImage.h"
#include "app/PickerWiring.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UIWidget.h"
#include "platform/DesktopHost.h"
#include "ui/ButtonsController.h"
#include "ui/MenuCtrlr.h"
#include "ui/NavigateByJoystick.h"
#include "ui/TargetCamBtn.h"
#include "ui/ToggleCamPosMode.h"
#include "ui/UIJoystick.h"
#include "ui/Zoomer.h"

namespace zendra::app {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// The characters start near the origin on top of the ground (height 3); the land is centred there.
const Vec3 kOrbitCentre(0.0f, 4.0f, 0.0f);

void BuildCamera(EditorScene& s) {
    GameObject* rig = GameObject::Create("CamRotTarg");
    rig->transform().localPosition = kOrbitCentre;
    // Looking at the characters from the front: they face +z.
    rig->transform().SetLocalEulerAngles(Vec3(0.0f, 210.0f, 0.0f));
    GameObject* pitch = GameObject::Create("CamXTarg", rig);
    pitch->transform().SetLocalEulerAngles(Vec3(28.0f, 0.0f, 0.0f));
    GameObject* cam = GameObject::Create("Main Camera", pitch);
    cam->tag = "MainCamera";
    cam->transform().localPosition = Vec3(0.0f, 0.0f, -11.0f);
    s.camera = cam->AddComponent<engine::Camera>();
    s.camera->fieldOfView = 50.0f;
    s.camera->clearFlags = engine::ClearFlags::Skybox;

    zoomer* z = cam->AddComponent<zoomer>();
    z->RotTarg = &rig->transform();
    z->XTarg = &pitch->transform();
    z->Cam = &cam->transform();
    // Gesture units are UI points: about half a degree of turn and 2 cm of move per point.
    z->PanXSpeed = 1.0f;
    z->PanYSpeed = 1.0f;
    z->ZoomSpeed = 12.0f;
    z->MinZoom = -3.0f;
    z->MaxZoom = -40.0f;
    z->GrabSpeed = 0.02f;
    // The generated ground's top is at height 3: the view stays half a unit above it.
    z->MinCentreHeight = 3.0f;
    z->MinCameraHeight = 3.5f;
    s.camRig = &rig->transform();
    s.camPitch = &pitch->transform();
    s.cameraControl = z;
}

void BuildLight(EditorScene& s) {
    s.light = GameObject::Create("Directional Light");
    s.light->transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    s.light->AddComponent<engine::Light>();
}

void BuildSky(EditorScene& s) {
    // The built-in sky; the user's "Skybox" faces replace it before the first frame.
    auto sky = std::make_shared<engine::Material>();
    sky->name = "BuiltInSky";
    sky->shader = "skybox";
    static const char* faces[6] = {"front", "back", "left", "right", "up", "down"};
    bool any = false;
    for (int i = 0; i < 6; ++i) {
        sky->faces[static_cast<size_t>(i)] = engine::Resources::LoadTexture(std::string("Skybox/") + faces[i]);
        any = any || sky->faces[static_cast<size_t>(i)];
    }
    engine::RenderSettings::skybox = any ? sky : nullptr;
    s.sky = GameObject::Create("SkyController");
    s.sky->AddComponent<SkyController>();
}

engine::UIButton* Panel(GameObject* parent, const std::string& name, engine::Anchor a, Vec2 offset, Vec2 size,
                        Vec4 colour) {
    GameObject* go = GameObject::Create(name, parent);
    auto* b = go->AddComponent<engine::UIButton>();
    b->anchor = a;
    b->offset = offset;
    b->size = size;
    b->color = colour;
    b->pressedColor = colour + Vec4(0.1f, 0.1f, 0.1f, 0.1f);
    return b;
}

void BuildJoystick(EditorScene& s, bool right) {
    const engine::Anchor a = right ? engine::Anchor::BottomRight : engine::Anchor::BottomLeft;
    const Vec2 at(right ? -30.0f : 30.0f, 30.0f);
    engine::UIButton* area = Panel(s.uiRoot, right ? "JoystickR" : "JoystickL", a, at, Vec2(120.0f, 120.0f),
                                   Vec4(0.1f, 0.12f, 0.15f, 0.35f));
    engine::UIButton* knob = Panel(area->gameObject(), "Knob", engine::Anchor::Center, Vec2(0.0f), Vec2(48.0f, 48.0f),
                                   Vec4(0.8f, 0.85f, 0.9f, 0.6f));
    knob->interactive = false;
    auto* stick = area->gameObject()->AddComponent<UIJoystick>();
    stick->target = knob;
    stick->centerOnPress = false;  // the pad stays where it is drawn
    stick->normalize = true;
    auto* nav = area->gameObject()->AddComponent<NavigateByJoystick>();
    nav->Mover = s.camRig;
    nav->isRight = right;
    nav->Speed = 0.12f;    // world units per frame at full tilt
    nav->RotSpeed = 2.0f;  // degrees per frame at full tilt
}

void BuildCameraButtons(EditorScene& s) {
    auto icons = engine::Resources::LoadAtlas("Atlases/uiIcons");
    engine::UIButton* target = Panel(s.uiRoot, "TargetCamBtn", engine::Anchor::BottomRight, Vec2(-170.0f, 30.0f),
                                     Vec2(56.0f, 56.0f), Vec4(0.25f, 0.28f, 0.33f, 0.9f));
    target->atlas = icons;
    target->spriteName = "camera";
    auto* targetBtn = target->gameObject()->AddComponent<TargetCamBtn>();
    targetBtn->CamRotTarg = s.camRig;
    targetBtn->CamCtrl = s.cameraControl;
    if (SM::BtnsCtrlr) SM::BtnsCtrlr->CharTargetBtn = target->gameObject();

    engine::UIButton* mode = Panel(s.uiRoot, "ToggleCamPosMode", engine::Anchor::BottomRight, Vec2(-170.0f, 96.0f),
                                   Vec2(56.0f, 56.0f), Vec4(0.25f, 0.28f, 0.33f, 0.9f));
    GameObject* iconGo = GameObject::Create("Icon", mode->gameObject());
    auto* icon = iconGo->AddComponent<engine::UISprite>();
    icon->atlas = icons;
    icon->size = Vec2(40.0f, 40.0f);
    icon->spriteName = "arrow_right";
    auto* toggle = mode->gameObject()->AddComponent<ToggleCamPosMode>();
    toggle->CapPosYSpr = "arrow_up";
    toggle->CamPosZSpr = "arrow_right";
    toggle->sprite = icon;
}

}  // namespace

EditorScene EditorScene::Build() {
    EditorScene s;
    s.uiRoot = GameObject::Create("UIRoot");
    s.uiRoot->AddComponent<engine::UIWidget>()->fillParent = true;
    BuildCamera(s);
    BuildLight(s);
    BuildSky(s);
    // The scene assembly brings the land, the message line, the characters and the panels.
    BuildEditorScene();
    s.land = GameObject::Find("Land");
    s.messageLine = GameObject::Find("UI/DebugDisplay");
    if (!SM::MenuCtrlrScript) SM::MenuCtrlrScript = GameObject::Create("MenuCtrlr")->AddComponent<MenuCtrlr>();
    s.capture = BuildCaptureObjects(s.uiRoot, s.camera);
    BuildEditControls(s);
    BuildJoystick(s, false);
    BuildJoystick(s, true);
    BuildCameraButtons(s);
    BuildPickerPanels(s);
    capture::AviCapture::screenReader = capture::RenderHostReader(nullptr);
    return s;
}

EditorScene EditorScene::Open() {
    platform::DesktopHost::Install();
    return Build();
}

}  // namespace zendra::app
