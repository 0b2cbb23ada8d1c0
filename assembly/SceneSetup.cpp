#include "assembly/SceneSetup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/PoseHistory.h"
#include "appearance/HatsLoader.h"
#include "appearance/ObjectsStorer.h"
#include "appearance/PhrasesStorer.h"
#include "appearance/PropsStorer.h"
#include "appearance/SetFreeProp.h"
#include "appearance/ShadowsCtrlr.h"
#include "appearance/SkinsGridCtrl.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "lands/Chunk.h"
#include "paths/CharPosCtrlr.h"
#include "rig/FollowBody.h"
#include "rig/TargsHider.h"
#include "paths/CharRotCtrlr.h"
#include "paths/GrabPathNode.h"
#include "paths/PathController.h"
#include "rig/CharacterTemplate.h"
#include "rig/MeshController.h"
#include "rig/PoseHandles.h"
#include "ui/NumberAboveHat.h"
#include "ui/PosingControls.h"
#include "rig/TargsHider.h"
#include "rig/TrsFile.h"
#include "rig/TrsRestorer.h"
#include "ui/ButtonsController.h"
#include "ui/CharsGridCtrlr.h"
#include "ui/ControlLayout.h"
#include "ui/SceneSteps.h"
#include "ui/ScenesFileCtrlr.h"
#include "ui/Panels.h"

namespace zendra {

namespace {

// The scene manager's own behaviour: the start-up steps at creation and before the first frame.
class SceneManagerBehaviour : public engine::Component {
public:
    void Awake() override { SM::StartUpAtCreation(gameObject()); }
    void Start() override { SM::StartUpBeforeFirstFrame(); }
};

template <typename W>
W* AddWidget(const char* name, engine::GameObject* parent, engine::Anchor anchor, engine::Vec2 offset) {
    auto* w = engine::GameObject::Create(name, parent)->AddComponent<W>();
    w->anchor = anchor;
    w->offset = offset;
    return w;
}

ScenesFileCtrlr* BuildScenesBrowser(engine::GameObject* ui) {
    engine::GameObject* panel = engine::GameObject::Create("ScenesBrowser", ui);
    auto* bg = panel->AddComponent<engine::BoxCollider>();
    auto* input = MakeControl<engine::UITextInput>("SceneFileInput", panel);
    auto* num = MakeControl<engine::UILabel>("NumLbl", panel);
    auto* fwd = MakeControl<engine::UIButton>("SceneFwdBtn", panel);
    auto* back = MakeControl<engine::UIButton>("SceneBackwdBtn", panel);
    auto* process = MakeControl<engine::UIButton>("ProcessSceneBtn", panel);
    auto* caption = MakeControl<engine::UILabel>("ProcessBtnLbl", process->gameObject());
    // The user opened it to choose: it lies over the panels in the middle of the screen.
    for (engine::UIWidget* w : std::initializer_list<engine::UIWidget*>{input, num, fwd, back, process, caption})
        w->depth = 20;

    auto* browser = panel->AddComponent<ScenesFileCtrlr>();
    browser->SceneFileInput = input;
    browser->NumLbl = num;
    browser->ProcessBtnLbl = caption;
    browser->BgCollider = bg;
    browser->SceneFwdBtn = fwd->gameObject();
    browser->SceneBackwdBtn = back->gameObject();
    browser->ProcessSceneBtn = process->gameObject();
    input->onChange = [](const std::string&) { Panels::ScenesBrowserScript->SetSceneFile(); };
    return browser;
}

}  // namespace

namespace {

// A soft round blob: black, alpha falling off from the centre (64 x 64).
std::shared_ptr<engine::Texture> BlobTexture() {
    auto t = std::make_shared<engine::Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - 32.0f) / 32.0f;
            const float dy = (static_cast<float>(y) + 0.5f - 32.0f) / 32.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            t->SetPixel(x, y, engine::Vec4(0.0f, 0.0f, 0.0f, 0.55f * std::clamp(1.0f - d, 0.0f, 1.0f)));
        }
    t->wrapMode = engine::WrapMode::Clamp;
    return t;
}

// The meshes and material every character shares, made on first use.
struct SharedLooks {
    std::shared_ptr<engine::Mesh> shadowQuad;
    std::shared_ptr<engine::Material> shadowMaterial;
    std::shared_ptr<engine::Mesh> cube;
};
SharedLooks looks;

// One shadow patch: a unit quad in its xy plane (laid flat by the shadow controller's turn).
engine::Transform* ShadowPatch(const char* name, engine::GameObject* parent, float size) {
    std::shared_ptr<engine::Mesh>& quad = looks.shadowQuad;
    std::shared_ptr<engine::Material>& material = looks.shadowMaterial;
    if (!quad) {
        quad = engine::Mesh::UnitQuad();
        material = std::make_shared<engine::Material>();
        material->name = "Shadow";
        material->shader = "ghost";  // unlit, blended, no depth write
        material->twoSided = true;
        material->mainTexture = BlobTexture();
    }
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().localScale = engine::Vec3(size);
    go->AddComponent<engine::MeshFilter>()->mesh = quad;
    go->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    return &go->transform();
}

// A cube of side 1 centred on its origin, faces wound as fronts ((b - a) x (c - a) points out).
std::shared_ptr<engine::Mesh> CubeMesh() {
    std::shared_ptr<engine::Mesh>& cube = looks.cube;
    if (!cube) cube = engine::Mesh::UnitCube();
    return cube;
}

// A small cube of one colour, drawn without light, on `go` itself.
void AddCubeLook(engine::GameObject* go, const engine::Vec4& colour) {
    go->AddComponent<engine::MeshFilter>()->mesh = CubeMesh();
    auto mtl = std::make_shared<engine::Material>();
    mtl->shader = "unlit";
    mtl->color = colour;
    go->AddComponent<engine::MeshRenderer>()->SetMaterial(mtl);
}

// A visible handle whose look is a child (the position handle shows and hides its children).
engine::GameObject* Marker(const char* name, engine::GameObject* parent, const engine::Vec3& size,
                           const engine::Vec4& colour) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::GameObject* look = engine::GameObject::Create("Look", go);
    look->transform().localScale = size;
    AddCubeLook(look, colour);
    return go;
}

// The path's node handles (pressable) and the markers along its curve; the path controller shows
// and hides the renderers of its own children, so each carries its look itself.
engine::GameObject* PathNodeFromTemplate(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("Node", parent);
    go->layer = engine::Physics::kHandleLayer;
    go->transform().localScale = engine::Vec3(0.3f);
    AddCubeLook(go, engine::Vec4(1.0f, 0.3f, 0.8f, 1.0f));  // magenta: unlike every pose handle
    go->AddComponent<engine::BoxCollider>()->size = engine::Vec3(0.4f / 0.3f);  // local units
    go->AddComponent<GrabPathNode>();  // before the PathNode, whose release writes the curve
    return go;
}

engine::GameObject* PathPointFromTemplate(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("Point", parent);
    go->layer = engine::Physics::kHandleLayer;
    go->transform().localScale = engine::Vec3(0.1f);
    AddCubeLook(go, engine::Vec4(1.0f));
    return go;
}

// The ghosts' looks: the key frame before in blue, the one after in orange, translucent; the
// alternative look is lit.
void SetGhostMaterials(GhostsManager& ghosts) {
    auto look = [](const char* name, const char* shader, const engine::Vec4& colour) {
        auto m = std::make_shared<engine::Material>();
        m->name = name;
        m->shader = shader;
        m->color = colour;
        return m;
    };
    ghosts.PrevGhostMtl = look("PrevGhost", "ghost", engine::Vec4(0.35f, 0.6f, 1.0f, 0.35f));
    ghosts.NextGhostMtl = look("NextGhost", "ghost", engine::Vec4(1.0f, 0.6f, 0.25f, 0.35f));
    ghosts.PrevGhostTxMtl = look("PrevGhostTx", "ghostLit", engine::Vec4(0.35f, 0.6f, 1.0f, 0.5f));
    ghosts.NextGhostTxMtl = look("NextGhostTx", "ghostLit", engine::Vec4(1.0f, 0.6f, 0.25f, 0.5f));
}

}  // namespace

engine::GameObject* MakeCharacterFromTemplate(engine::GameObject* parent) {
    engine::GameObject* character = BuildCharacter(parent);
    // The character's floating number, over its head.
    auto* number = AddWidget<engine::UILabel>("CharNum", character, engine::Anchor::Center, {0, 0});
    number->transform()->localPosition = engine::Vec3(0.0f, 2.4f, 0.0f);
    number->followWorld = number->transform();
    number->size = {40, 30};
    number->color = engine::Vec4(1.0f, 0.85f, 0.2f, 1.0f);
    number->depth = -2;  // part of the scene: under every control and panel
    AddCentreHandle(number->gameObject());
    auto* ctrl = character->AddComponent<AnimsController>();
    ctrl->CharNumText = number->gameObject();
    engine::Transform* body = character->transform().Find(Constansts::RigName + Constansts::ByteBoneNames[0]);
    number->gameObject()->AddComponent<FollowBody>()->Bind(body, false);
    auto* aboveHat = number->gameObject()->AddComponent<NumberAboveHat>();
    aboveHat->character = ctrl;
    aboveHat->number = number;
    if (auto* hider = character->GetComponent<TargsHider>(); hider && hider->MirrorSign)
        hider->MirrorSign->AddComponent<FollowBody>()->Bind(body, true);
    ctrl->TargsHiderScript = character->GetComponent<TargsHider>();
    ctrl->CollidersCtrlScript = character->GetComponent<CollidersSwithcher>();
    ctrl->CollidersCtrlScript->CollidersList.push_back(ctrl->personColliders);
    ctrl->CollidersCtrlScript->CenterCollider = number->gameObject()->GetComponent<engine::Collider>();
    // Blob shadows under the centre of gravity and the feet, on the ground below the character.
    auto* shadows = character->AddComponent<ShadowsCtrlr>();
    shadows->COG = character->transform().Find(Constansts::RigName + Constansts::ByteBoneNames[0]);
    shadows->ShadowRPos = character->transform().Find(kFootIkPaths[0]);
    shadows->ShadowLPos = character->transform().Find(kFootIkPaths[1]);
    shadows->ShadowCentr = ShadowPatch("ShadowCentr", character, 1.1f);
    shadows->ShadowR = ShadowPatch("ShadowR", character, 0.45f);
    shadows->ShadowL = ShadowPatch("ShadowL", character, 0.45f);
    ctrl->ShadowsCtrlrScript = shadows;
    SM::AddAnimsController(ctrl);
    ConnectPoseHandles(*ctrl);
    ConnectPosingControls(*ctrl);
    return character;
}

engine::GameObject* MakePathCtrlrFromTemplate(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("PathController", parent);
    auto* path = go->AddComponent<PathController>();
    path->NodeTemplate = &PathNodeFromTemplate;
    path->PointTemplate = &PathPointFromTemplate;
    return go;
}

engine::GameObject* MakeCharPosFromTemplate(engine::GameObject* parent) {
    // A flat square under the character's feet that stands for its start position.
    engine::GameObject* go = Marker("PosController", parent, engine::Vec3(0.9f, 0.05f, 0.9f),
                                    engine::Vec4(0.2f, 0.8f, 1.0f, 1.0f));
    go->AddComponent<engine::BoxCollider>()->size = engine::Vec3(0.9f, 0.1f, 0.9f);
    // The rotation handle, a blue knob one unit in front: where the character faces.
    engine::GameObject* rot = engine::GameObject::Create("RotController", go);
    rot->transform().localPosition = engine::Vec3(0.0f, 0.05f, 1.0f);
    rot->transform().localScale = engine::Vec3(0.25f);
    AddCubeLook(rot, engine::Vec4(0.15f, 0.35f, 1.0f, 1.0f));
    rot->AddComponent<engine::BoxCollider>()->size = engine::Vec3(1.6f);  // local units
    auto* rotCtrl = rot->AddComponent<CharRotCtrlr>();
    auto* posCtrl = go->AddComponent<CharPosCtrlr>();
    posCtrl->CharRotScript = rotCtrl;
    rotCtrl->CharPosScript = posCtrl;
    for (engine::GameObject* g : {go, go->transform().Find("Look")->gameObject(), rot})
        g->layer = engine::Physics::kHandleLayer;
    return go;
}

void ResetSceneSetupState() { looks = SharedLooks{}; }

EditorSceneObjects BuildEditorScene() {
    EditorSceneObjects out;

    // Registries first: the characters made at start-up read them. The settings read the stored
    // flags at once: the land's material and the ghosts' look depend on them.
    engine::GameObject* registry = engine::GameObject::Create("Registry");
    registry->AddComponent<Settings>();
    registry->AddComponent<TrsRestorer>();
    registry->AddComponent<SkinsGridCtrl>();
    registry->AddComponent<PropsStorer>();
    registry->AddComponent<ObjectsStorer>();
    registry->AddComponent<HatsLoader>();
    registry->AddComponent<PhrasesStorer>();
    auto* ghosts = engine::GameObject::Create("Ghosts")->AddComponent<GhostsManager>();
    ghosts->GhostTemplate = &BuildGhost;
    SetGhostMaterials(*ghosts);

    // The land is centred under the characters, who start near the origin at height 3 (the top of
    // the generated ground); it is the surface things stand on.
    engine::GameObject* land = engine::GameObject::Create("Land");
    land->layer = 12;
    land->transform().localPosition = engine::Vec3(-Constansts::ChunksWidth / 2.0f, 0.0f, -Constansts::ChunksWidth / 2.0f);
    land->AddComponent<engine::MeshFilter>();
    auto* landRenderer = land->AddComponent<engine::MeshRenderer>();
    auto landMtl = std::make_shared<engine::Material>();
    landMtl->name = "Land";
    landMtl->shader = Settings::CullOffLandMtl ? "twoSided" : "opaque";
    landMtl->twoSided = Settings::CullOffLandMtl;
    landMtl->mainTexture = engine::Resources::LoadTexture(Constansts::ChunkMap);
    if (landMtl->mainTexture) landMtl->mainTexture->filterMode = engine::FilterMode::Point;
    landRenderer->SetMaterial(landMtl);
    land->AddComponent<Chunk>();

    engine::GameObject* sm = engine::GameObject::Create("SM");
    SM::TemplateS.CharacterTemplate = &MakeCharacterFromTemplate;
    SM::TemplateS.PathCtrlrTemplate = &MakePathCtrlrFromTemplate;
    SM::TemplateS.CharPosTemplate = &MakeCharPosFromTemplate;
    sm->AddComponent<SceneManagerBehaviour>();
    out.sceneManager = sm;

    engine::GameObject* ui = engine::GameObject::Create("UI");
    // Before the characters: their registration fills the joint markers' panel.
    BuildPosingControls(ui);
    BuildJointsDisplBtn(ui);
    auto* message = AddWidget<engine::UILabel>("DebugDisplay", ui, engine::Anchor::Top, {0, -40});
    message->depth = 20;  // above the menu
    message->gameObject()->AddComponent<DebugDisplay>();
    DebugDisplay::lbl = message;

    auto* btns = engine::GameObject::Create("ButtonsPanel", ui)->AddComponent<ButtonsController>();
    Panels::BtnsCtrlr = btns;
    btns->SaveSceneBtn = MakeControl<engine::UIButton>("SaveSceneBtn", ui)->gameObject();
    btns->SaveSceneBtn->SetActive(false);

    engine::GameObject* chars = engine::GameObject::Create("CharsGrid", ui);
    auto* grid = chars->AddComponent<CharsGridCtrlr>();
    grid->AddCharBtn = MakeControl<engine::UIButton>("AddCharBtn", chars)->gameObject();
    grid->DelCharBtn = MakeControl<engine::UIButton>("DelCharBtn", chars)->gameObject();
    out.charsGrid = grid;

    BuildFreeProp();
    PoseHistory::Subscribe();
    InstallSceneSteps();
    // Last: its start lists the scene files and may make the first scene at once.
    out.scenesBrowser = BuildScenesBrowser(ui);
    return out;
}

}  // namespace zendra
