#include "app/EditorScene.h"
#include "app/PickerWiring.h"
#include "app/PlaybackSound.h"
#include "app/SoundDrops.h"

#include <memory>
#include <tuple>

#include "appearance/SkyController.h"
#include "capture/AviCapture.h"
#include "capture/FrameImage.h"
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
#include "ui/RenderScreenColorBtn.h"
#include "capture/ScreenShutBtn.h"
#include "capture/SoundPlayback.h"
#include "engine/World.h"
#include "platform/DesktopHost.h"
#include "ui/ButtonsController.h"
#include "ui/EditorInterface.h"
#include "ui/DressingView.h"
#include "ui/MenuCtrlr.h"
#include "ui/PersGridCtrl.h"
#include "ui/UserSkinsGridCtrlr.h"
#include "ui/NavigateByJoystick.h"
#include "ui/TargetCamBtn.h"
#include "ui/ToggleCamPosMode.h"
#include "ui/ToggleFrontCam.h"
#include "ui/ControlLayout.h"
#include "ui/TrModeOfCamBtn.h"
#include "ui/UIJoystick.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace zendra::app {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// The characters start near the origin on top of the ground (height 3); the land is centred there.
const Vec3 kOrbitCentre(0.0f, 4.0f, 0.0f);

// Three nested objects split the view: the rig holds the orbit centre and the turn, its child the
// pitch, and the camera just a distance along its own z. Turning the rig swings the camera round
// the centre and leaves tilt and distance alone. With a pitch of 28 degrees and a distance of 11,
// the camera starts 11 * sin 28 = 5.2 above the centre, at a height of about 9.2.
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
    // The zoom limits carry the sign of the camera's local z: -3 is the nearest and -40 the
    // farthest, so MinZoom is the larger number. The starting -11 lies between them.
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
    // A name's position here is its slot in sky->faces, so reordering the list would put the
    // images on other sides.
    static const char* faces[6] = {"front", "back", "left", "right", "up", "down"};
    bool any = false;
    for (int i = 0; i < 6; ++i) {
        sky->faces[static_cast<size_t>(i)] = engine::Resources::LoadTexture(std::string("Skybox/") + faces[i]);
        any = any || sky->faces[static_cast<size_t>(i)];
    }
    // One loaded face is enough to use the material, whose other faces then stay empty. With none,
    // the skybox is null and the local material is released on return.
    engine::RenderSettings::skybox = any ? sky : nullptr;
    s.sky = GameObject::Create("SkyController");
    s.sky->AddComponent<SkyController>();
}

void Tint(engine::UIButton& b, Vec4 colour) {
    b.color = colour;
    b.pressedColor = colour + Vec4(0.1f, 0.1f, 0.1f, 0.1f);
}

// A camera control, laid out from its row of the control table, on a tile of that colour.
engine::UIButton* CamBtn(GameObject* parent, const char* name, Vec4 colour) {
    auto* b = MakeControl<engine::UIButton>(name, parent);
    Tint(*b, colour);
    return b;
}

void BuildJoystick(EditorScene& s, engine::GameObject* nav, bool right) {
    engine::UIButton* area = CamBtn(nav, right ? "JoystickR" : "JoystickL", Vec4(0.1f, 0.12f, 0.15f, 0.35f));
    auto* knob = GameObject::Create("Knob", area->gameObject())->AddComponent<engine::UIButton>();
    knob->size = Vec2(48.0f, 48.0f);
    Tint(*knob, Vec4(0.8f, 0.85f, 0.9f, 0.6f));
    knob->interactive = false;
    auto* stick = area->gameObject()->AddComponent<UIJoystick>();
    stick->target = knob;
    stick->centerOnPress = false;  // the pad stays where it is drawn
    stick->normalize = true;
    auto* mover = area->gameObject()->AddComponent<NavigateByJoystick>();
    mover->Mover = s.camRig;
    mover->isRight = right;
    mover->Speed = 0.12f;    // world units per frame at full tilt
    mover->RotSpeed = 2.0f;  // degrees per frame at full tilt
}

void BuildCameraButtons(EditorScene& s, engine::GameObject* nav) {
    auto icons = engine::Resources::LoadAtlas("Atlases/uiIcons");
    const Vec4 tile(0.25f, 0.28f, 0.33f, 0.9f);
    engine::UIButton* target = CamBtn(s.uiRoot, "TargetCamBtn", tile);
    auto* targetBtn = target->gameObject()->AddComponent<TargetCamBtn>();
    targetBtn->CamRotTarg = s.camRig;
    targetBtn->CamCtrl = s.cameraControl;
    if (Panels::BtnsCtrlr) Panels::BtnsCtrlr->CharTargetBtn = target->gameObject();

    engine::UIButton* mode = CamBtn(nav, "ToggleCamPosMode", tile);
    GameObject* iconGo = GameObject::Create("Icon", mode->gameObject());
    auto* icon = iconGo->AddComponent<engine::UISprite>();
    icon->atlas = icons;
    icon->size = Vec2(40.0f, 40.0f);
    icon->spriteName = "arrow_right";
    auto* toggle = mode->gameObject()->AddComponent<ToggleCamPosMode>();
    toggle->CapPosYSpr = "arrow_up";
    toggle->CamPosZSpr = "arrow_right";
    toggle->sprite = icon;

    // A second camera looking at the characters from the front, in a corner of the screen.
    GameObject* front = GameObject::Create("FrontCam");
    front->transform().localPosition = Vec3(0.0f, 4.5f, 9.0f);
    front->transform().SetLocalEulerAngles(Vec3(8.0f, 180.0f, 0.0f));
    auto* frontCam = front->AddComponent<engine::Camera>();
    frontCam->fieldOfView = 45.0f;
    frontCam->depth = 1.0f;
    frontCam->rect = Vec4(0.6f, 0.2f, 0.25f, 0.25f);
    frontCam->clearFlags = engine::ClearFlags::Skybox;
    front->SetActive(false);
    engine::UIButton* frontBtn = CamBtn(s.uiRoot, "ToggleFrontCam", tile);
    GameObject* frontIconGo = GameObject::Create("Icon", frontBtn->gameObject());
    auto* frontIcon = frontIconGo->AddComponent<engine::UISprite>();
    frontIcon->atlas = icons;
    frontIcon->size = Vec2(40.0f, 40.0f);
    frontIcon->spriteName = "face";
    auto* ft = frontBtn->gameObject()->AddComponent<ToggleFrontCam>();
    ft->FrontCam = front;
    ft->CamOn = "face";
    ft->CamOff = "close";
    ft->sprite = frontIcon;
    ft->toggle = false;  // the front view starts off: the first tap shows it
    // Made after the menu: kept under its background.
    frontBtn->depth = -1;
    frontIcon->depth = -1;
    target->depth = -1;

    // The camera-mode pair: turn or move.
    GameObject* modes = GameObject::Create("CamRotTrMode", nav);
    modes->AddComponent<engine::UIWidget>()->fillParent = true;
    auto* rt = modes->AddComponent<ToggleCamRotTrMode>();
    for (auto [name, type] : {std::pair{"RtModeBtn", TransformationType::rotation},
                              std::pair{"TrModeBtn", TransformationType::translation}}) {
        engine::UIButton* b = CamBtn(modes, name, Vec4(0.85f, 0.9f, 1.0f, 1.0f));
        b->gameObject()->AddComponent<TrModeOfCamBtn>()->TrnType = type;
        (type == TransformationType::rotation ? rt->Rt : rt->Tr) = b->gameObject();
    }
    rt->ToggleTrnType(TransformationType::rotation);
}

}  // namespace

EditorScene EditorScene::Build() {
    EditorScene s;
    // Playback takes one step per fixed step and a movie one step per frame: with the movie's
    // clock the editor shows the motion at the movie's speed, and its sound at its own pitch.
    engine::Time::fixedDeltaTime = 1.0f / capture::kPlaybackFps;
    s.uiRoot = GameObject::Create("UIRoot");
    s.uiRoot->AddComponent<engine::UIWidget>()->fillParent = true;
    BuildCamera(s);
    BuildLight(s);
    BuildSky(s);
    // The scene assembly brings the land, the message line, the characters and the panels.
    BuildEditorScene();
    s.land = GameObject::Find("Land");
    s.messageLine = GameObject::Find("UI/DebugDisplay");
    s.capture = BuildCaptureObjects(s.camera);
    s.captureButtons = BuildCaptureButtons(s.uiRoot, s.capture.shutCam);
    EditorInterfaceInputs in;
    in.uiRoot = s.uiRoot;
    in.camera = s.camera;
    in.light = s.light ? s.light->GetComponent<engine::Light>() : nullptr;
    in.colorBtn = s.captureButtons.colorBtn ? s.captureButtons.colorBtn->gameObject() : nullptr;
    const EditorInterface ui = BuildEditorInterface(in);
    BuildJoystick(s, ui.navigation, false);
    BuildJoystick(s, ui.navigation, true);
    BuildCameraButtons(s, ui.navigation);
    BuildPickerPanels(s);
    if (MenuCtrlr* menu = ui.menu; menu && menu->BG && s.cameraControl) {
        // On the camera, which is always live: the BG is hidden once the menu closes.
        auto* dressing = s.cameraControl->gameObject()->AddComponent<DressingView>();
        dressing->shade = menu->BG->GetComponent<engine::UIButton>();
        dressing->title = menu->TitleLebel;
        if (menu->ItemsSelector) dressing->strips[0] = menu->ItemsSelector->gameObject()->GetComponent<engine::UIWidget>();
        if (menu->UserPickers) dressing->strips[1] = menu->UserPickers->gameObject()->GetComponent<engine::UIWidget>();
        dressing->view = s.cameraControl;
    }
    AddSoundDrops();
    AddPlaybackSound();
    capture::AviCapture::screenReader = capture::RenderHostReader(nullptr);  // where reads cannot be queued
    // The window is read into the renderer's ring of pixel buffers before it is swapped, and the
    // encoders take the frames from there.
    capture::AviCapture::grabTarget = [] { return static_cast<const engine::RenderTexture*>(nullptr); };
    // Controls whose makers leave their tooltips to the control table.
    ApplyTooltips();
    return s;
}

// The host goes in first because Build already loads textures and creates cameras. The caller has
// to uninstall it when done, as RunExport does.
EditorScene EditorScene::Open() {
    platform::DesktopHost::Install();
    return Build();
}

}  // namespace zendra::app
