#include "ui/EditorInterface.h"

// Sections: helpers; top bar; posing (timeline, frames strip, pose tools); paths (queue panel,
// record); land; the menu and its panels; the registry.

#include <string>
#include <tuple>

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UITextInput.h"
#include "engine/UIWidget.h"
#include "ui/AnimBtnCtrlr.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/ButtonsController.h"
#include "ui/CameraRow.h"
#include "ui/CallBrowserBtn.h"
#include "ui/PersGridCtrl.h"
#include "ui/PickerPanels.h"
#include "ui/RecordFormatBtn.h"
#include "ui/SceneFileActions.h"
#include "ui/UserSkinsGridCtrlr.h"
#include "ui/CharsGridCtrlr.h"
#include "ui/ControlLayout.h"
#include "ui/FilesGridCtrl.h"
#include "ui/KadresGridCtrlr.h"
#include "ui/KeyTimingPicker.h"
#include "ui/TimeRuler.h"
#include "ui/LandBuildPanel.h"
#include "ui/MenuCtrlr.h"
#include "ui/ScenesFileCtrlr.h"
#include "ui/SettingsPanel.h"
#include "ui/SmallControls.h"
#include "ui/Tooltip.h"
#include "ui/UnsavedChangesDialog.h"
#include "ui/Panels.h"

namespace zendra {

using engine::Anchor;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr float kBtn = 56.0f;  // UI units: finger-sized
constexpr float kGap = 8.0f;

GameObject* Group(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // Filling the parent makes the group invisible to the layout: a child anchored to a corner
    // lands where it would on the parent itself, while the whole set can still be switched on or
    // off as one object.
    go->AddComponent<engine::UIWidget>()->fillParent = true;
    return go;
}

// An icon button; its place, icon, tint and tooltip are its row's in the control table.
engine::UIButton* IconBtn(GameObject* parent, const char* name) { return MakeControl<engine::UIButton>(name, parent); }

// A captioned button on a plain tile, laid out from its row.
engine::UIButton* TextBtn(GameObject* parent, const char* name, float fontSize = 18.0f) {
    auto* b = MakeControl<engine::UIButton>(name, parent);
    b->fontSize = fontSize;
    return b;
}

// A label that is a row of the control table.
engine::UILabel* RowLabel(GameObject* parent, const char* name, const std::string& text, float fontSize) {
    auto* l = MakeControl<engine::UILabel>(name, parent);
    l->fontSize = fontSize;
    if (!text.empty()) l->SetText(text);
    return l;
}

// A caption beside a control, placed by its maker.
engine::UILabel* Label(GameObject* parent, const char* name, Anchor a, Vec2 at, Vec2 size, const std::string& text,
                       float fontSize = 18.0f) {
    auto* l = GameObject::Create(name, parent)->AddComponent<engine::UILabel>();
    l->anchor = a;
    l->offset = at;
    l->size = size;
    l->fontSize = fontSize;
    l->SetText(text);
    return l;
}

// A dark backing behind a row or column of controls keeps them readable over the scene.
void Backing(GameObject* parent, const char* name, Anchor a, Vec2 at, Vec2 size) {
    auto* b = GameObject::Create(name, parent)->AddComponent<engine::UIButton>();
    // A button is used only for its plain tile; it must not react to taps itself.
    b->interactive = false;
    b->anchor = a;
    b->offset = at;
    b->size = size;
    b->color = Vec4(0.06f, 0.08f, 0.12f, 0.6f);
    // Below the default depth, so the controls of the same group are drawn over it whatever the
    // order they are made in.
    b->depth = -1;
}

// ---- Top bar: menu, edit-mode arrows, share (save and screenshot are made with their owners) ----

void BuildTopBar(GameObject* ui, ButtonsController& b) {
    auto* menuBtn = IconBtn(ui, "CallMenuBtn");
    menuBtn->gameObject()->AddComponent<CallMenuBtn>()->btnSprite = menuBtn;
    menuBtn->depth = 2;  // it also closes the menu, over the menu's background
    b.CallMenuBtn = menuBtn->gameObject();

    auto* back = IconBtn(ui, "EditModeBackwdBtnSprite");
    back->gameObject()->AddComponent<ChangeEditModeBtn>()->fwd = false;
    Label(back->gameObject(), "Arrow", Anchor::Left, Vec2(-2, 0), Vec2(14, 20), "<", 16);
    b.EditModeBackwdBtnSprite = back->gameObject();
    auto* fwd = IconBtn(ui, "EditModeFwdBtnSprite");
    fwd->gameObject()->AddComponent<ChangeEditModeBtn>()->fwd = true;
    Label(fwd->gameObject(), "Arrow", Anchor::Right, Vec2(2, 0), Vec2(14, 20), ">", 16);
    b.EditModeFwdBtnSprite = fwd->gameObject();

    auto* share = IconBtn(ui, "ShareBtn");
    share->gameObject()->SetActive(false);
    b.ShareBtn = share->gameObject();
}

// ---- Posing: timeline bar, frames strip, fold button, pose tools ----

void BuildPosing(GameObject* ui, MenuCtrlr& menu, ButtonsController& b, AnimsGridCtrlr& queue) {
    GameObject* panel = Group("SingleAnimPanel", ui);
    menu.SingleAnimPanel = panel;
    const float step = kBtn + kGap;

    GameObject* bar = Group("TimelineBar", panel);
    Backing(bar, "TimelineBg", Anchor::Bottom, Vec2(-step * 0.5f, 4), Vec2(step * 9 + kGap, kBtn + 2 * kGap));
    IconBtn(bar, "PrevFrameBtn")->gameObject()->AddComponent<FrameStep>()->Step = -1;
    auto* num = RowLabel(bar, "FrameNumLbl", "1", 24);
    num->gameObject()->AddComponent<DisplayFrameNum>()->labelToDisplay = num;
    IconBtn(bar, "NextFrameBtn")->gameObject()->AddComponent<FrameStep>()->Step = 1;
    auto* add = IconBtn(bar, "AddFrameBtn");
    add->gameObject()->AddComponent<PlusFrameBtn>();
    b.AddFrameBtn = add->gameObject();
    auto* del = IconBtn(bar, "DelFrameBtn");
    del->gameObject()->AddComponent<DeleteFrameBtn>();
    b.DelFrameBtn = del->gameObject();
    auto* undo = IconBtn(bar, "UndoBtn");
    undo->gameObject()->AddComponent<UndoBtn>();
    undo->gameObject()->SetActive(false);
    b.UndoBtn = undo->gameObject();
    for (bool isNext : {false, true}) {
        auto* g = IconBtn(bar, isNext ? "GhostNextBtn" : "GhostPrevBtn");
        auto* t = g->gameObject()->AddComponent<GhostsToggleBtn>();
        t->IsNext = isNext;
        t->sprite = g;
        g->color = Vec4(0.6f, 0.65f, 0.75f, 0.8f);  // off
        (isNext ? b.GhostNextBtn : b.GhostPrevBtn) = g->gameObject();
    }

    // The strip of key-frame numbers above the bar, scrolled sideways when it is long.
    auto* scroll = MakeControl<engine::UIScrollView>("FramesStrip", panel);
    scroll->movement = engine::UIScrollView::Movement::Horizontal;
    auto* grid = GameObject::Create("Grid", scroll->gameObject())->AddComponent<engine::UIGrid>();
    grid->cellWidth = 40;
    grid->cellHeight = 40;
    auto* strip = scroll->gameObject()->AddComponent<KadresGridCtrlr>();
    strip->BtmWidth = 36;
    strip->BtmHeight = 30;
    strip->_grid = grid;
    strip->gridGO = grid->gameObject();
    BuildKeyTimingPicker(panel);

    // The fold button; folded, a compact frame number stays in the corner.
    auto* frameDisplay = RowLabel(panel, "FrameDisplay", "1", 24);
    frameDisplay->gameObject()->AddComponent<DisplayFrameNum>()->labelToDisplay = frameDisplay;
    frameDisplay->gameObject()->SetActive(false);
    auto* hider = IconBtn(panel, "FrameHiderBtn");
    auto* fold = hider->gameObject()->AddComponent<FrameHiderBtn>();
    fold->sprite = hider;
    fold->ObjsToHide = {bar, scroll->gameObject()};
    fold->FrameDisplay = frameDisplay->gameObject();
    menu.FramesHiderBtnScript = fold;

    // The clip's name at the bottom left; the poses panel takes its place.
    auto* name = RowLabel(panel, "AnimNameDispl", "", 18);
    name->align = engine::UILabel::Align::Left;
    menu.AnimNameDispl = name->gameObject();
    queue.CurrAnimNameLbl = name;

    // Pose tools down the right edge.
    GameObject* tools = Group("PoseTools", panel);
    auto* poses = IconBtn(tools, "ShowPosesMenuBtn");
    auto* posesBtn = poses->gameObject()->AddComponent<ShowPosesPanelBtn>();
    posesBtn->btnSprite = poses;
    menu.ShowPosesPanelBtnScr = posesBtn;
    b.ShowPosesMenuBtn = poses->gameObject();
    // The joints switch of the posing controls joins the pose tools.
    if (GameObject* joints = GameObject::Find("UI/JointsDisplBtn")) {
        joints->transform().SetParent(&tools->transform(), false);
        LayOut(*joints);
        b.JointsDisplBtn = joints;
    }

    GameObject* posesMenu = Group("PosesMenu", panel);
    Backing(posesMenu, "PosesBg", Anchor::Right, Vec2(-4, 0), Vec2(kBtn * 2 + 3 * kGap, step * 3 + kGap));
    IconBtn(posesMenu, "CopyPoseBtn")->gameObject()->AddComponent<CopyPastePoseBtn>()->Paste = false;
    auto* pasteCtrl = IconBtn(posesMenu, "PasteBtn")->gameObject()->AddComponent<CopyPastePoseBtn>();
    pasteCtrl->Paste = true;
    pasteCtrl->Register();  // hidden until a pose is copied
    IconBtn(posesMenu, "MirrorBonesBtn")->gameObject()->AddComponent<MirrorBonesBtn>();
    IconBtn(posesMenu, "ZeroPoseBtn")->gameObject()->AddComponent<ZeroPoseBtn>();
    // The face button only holds the view still while pressed: it changes nothing, so it stays
    // out of the panel until faces can be set.
    GameObject* face = IconBtn(posesMenu, "FaceSetBtn")->gameObject();
    face->AddComponent<FaceSetBtn>();
    face->SetActive(false);
    posesMenu->SetActive(false);
    menu.PosesMenu = posesMenu;

    // While the scene plays: the in-between count, which sets the speed.
    GameObject* inbetw = Group("InbetweensCtrlr", ui);
    Backing(inbetw, "InbetwBg", Anchor::Bottom, Vec2(0, 84), Vec2(260, 52));
    Label(inbetw, "InbetwCaption", Anchor::Bottom, Vec2(-60, 90), Vec2(100, 40), "steps", 16);
    queue.CurrAnimInbetwLbl = RowLabel(inbetw, "CurrAnimInbetwLbl", "", 20);
    for (auto [nm, inc] : {std::pair{"SpeedDownBtn", -1}, std::pair{"SpeedUpBtn", 1}}) {
        GameObject* s = TextBtn(inbetw, nm, 22)->gameObject();
        s->AddComponent<InbetwCountBtn>()->Increm = inc;
        s->AddComponent<ToggleSpeedChange>();
    }
    inbetw->SetActive(false);
    menu.InbetweensCtrlr = inbetw;
}

// ---- Play button (posing and paths) ----

void BuildPlay(GameObject* ui, ButtonsController& b) {
    auto* play = IconBtn(ui, "PlayBtn");
    auto* t = play->gameObject()->AddComponent<TogglePlayPause>();
    t->btnSprite = play;
    b.PlayBtn = play->gameObject();
}

// ---- Paths: queue panel, record button ----

void BuildPaths(GameObject* ui, MenuCtrlr& menu, ButtonsController& b, AnimsGridCtrlr*& queueOut) {
    GameObject* root = GameObject::Create("AnimsGrid", ui);
    auto* frame = root->AddComponent<engine::UIWidget>();
    frame->anchor = Anchor::BottomLeft;
    frame->offset = Vec2(16, 170);
    frame->size = Vec2(560, 400);
    GameObject* anchor = Group("GridsAnchor", root);
    GameObject* ctrl = Group("CtrlButtons", root);
    auto* q = root->AddComponent<AnimsGridCtrlr>();
    q->GridsAnchor = anchor;
    q->CtrlButtons = ctrl;
    q->startGridsPos = Vec2(0.0f);
    q->AnimBtnHeight = 40.0f;
    q->CtrlButtonTemplate = [q](GameObject* parent) { return MakeAnimEntry(parent, q); };
    q->GridTemplate = [q](GameObject* parent) {
        GameObject* col = GameObject::Create("AnimGrid", parent);
        auto* w = col->AddComponent<engine::UIWidget>();
        w->anchor = Anchor::BottomLeft;
        w->size = Vec2(340, q->AnimBtnHeight * 7);
        return col;
    };

    for (auto [nm, cycles, inc] : {std::tuple{"CyclesDownBtn", true, -1}, std::tuple{"CyclesUpBtn", true, 1},
                                   std::tuple{"InbetwDownBtn", false, -1}, std::tuple{"InbetwUpBtn", false, 1}}) {
        auto* btn = TextBtn(ctrl, nm, 17);
        if (cycles)
            btn->gameObject()->AddComponent<CyclesCountBtn>()->Increm = inc;
        else
            btn->gameObject()->AddComponent<InbetwCountBtn>()->Increm = inc;
    }
    auto* input2 = MakeControl<engine::UITextInput>("AnimNameInput2", ctrl);
    input2->fontSize = 17;
    input2->characterLimit = 32;
    input2->defaultText = "clip name";
    input2->onSubmit = [q](const std::string&) { q->ChangeAnimName(); };
    q->AnimNameInput2 = input2;

    auto* input = MakeControl<engine::UITextInput>("AnimNameInput", root);
    input->fontSize = 17;
    input->characterLimit = 32;
    input->onSubmit = [q](const std::string&) { q->ChangeAnimName(); };
    input->depth = 1;  // over the entries, which are made later
    q->AnimNameInput = input;
    input->gameObject()->SetActive(false);
    b.AnimNameInput = input->gameObject();

    GameObject* newDel = MakeControl<engine::UIWidget>("NewDelAnimBtns", root)->gameObject();
    auto* newAnim = TextBtn(newDel, "NewAnimBtn", 17);
    newAnim->gameObject()->AddComponent<AddNewAnimation>();
    b.NewAnimBtn = newAnim->gameObject();
    auto* delLast = TextBtn(newDel, "DelLastAnimBtn", 17);
    delLast->gameObject()->AddComponent<RemoveAnimFromList>();
    b.DelLastAnimBtn = delLast->gameObject();
    menu.NewDelAnimBtns = newDel;
    q->NewDelAnimBtns = newDel;

    // The clip files browser beside the column, which shrinks to the clips' names while it is
    // open; its add and replace buttons are laid beside the queue's entries.
    FilesGridCtrl* files = MakeFilesBrowser(ui);
    GameObject* filesPanel = files->gameObject();
    menu.BrowserMenu = filesPanel;
    CallBrowserBtn* call = MakeCallBrowserBtn(root, files);
    call->MenuCtrl = &menu;
    call->OpenOffsetX = 420.0f;  // beside the browser's right edge
    b.CallAnimFilesBtn = call->gameObject();
    GameObject* browserBtns = Group("BrowserQueueBtns", root);
    for (GameObject** slot : {&b.AddAnimToListBtn, &b.ReplaceAnimBtn}) {
        GameObject* go = filesPanel->FindChild(slot == &b.ReplaceAnimBtn ? "ReplaceAnimBtn" : "AddAnimToListBtn");
        if (!go) continue;
        go->transform().SetParent(&browserBtns->transform(), false);
        *slot = go;
    }
    browserBtns->SetActive(false);
    menu.BrowserQueueBtns = browserBtns;

    auto* show = IconBtn(root, "ShowAnimsBtn");
    auto* sb = show->gameObject()->AddComponent<ShowAnimGridBtn>();
    sb->AnimsGridScript = q;
    sb->sprite = show;
    b.ShowAnimsBtn = show->gameObject();
    // The editor starts posing: the queue's controls wait for the paths mode.
    for (GameObject* go : {ctrl, show->gameObject(), call->gameObject(), b.NewAnimBtn, b.DelLastAnimBtn}) go->SetActive(false);

    GameObject* pathsBtns = MakeControl<engine::UIWidget>("PathsModeBtns", ui)->gameObject();
    menu.PathsModeBtns = pathsBtns;
    menu.PlayOnceBtnTemplate = [](GameObject* parent) { return IconBtn(parent, "RecordBtn")->gameObject(); };
    pathsBtns->SetActive(false);
    BuildTimeRuler(ui);
    queueOut = q;
}

// The record format, under the record button (whose top-right corner is at (-36, -110)).
void BuildRecordSettings(GameObject* pathsBtns) {
    if (!pathsBtns) return;
    auto* b = TextBtn(pathsBtns, "RecordFormatBtn", 16);
    b->gameObject()->AddComponent<RecordFormatBtn>()->button = b;
}

// ---- The menu: background, title, arrows, help, nine panels ----

GameObject* Panel(GameObject* menuRoot, MenuCtrlr& menu, int i, const char* title) {
    GameObject* p = MakeControl<engine::UIWidget>(title, menuRoot)->gameObject();
    Group("Content", p);
    menu.Panels[static_cast<size_t>(i)] = p;
    return p;
}

void BuildMenu(GameObject* ui, MenuCtrlr& menu, ButtonsController& b, const EditorInterfaceInputs& in) {
    auto* bg = GameObject::Create("BG", ui)->AddComponent<engine::UIButton>();
    bg->fillParent = true;
    bg->color = Vec4(0.03f, 0.04f, 0.07f, 0.82f);
    bg->pressedColor = bg->color;
    bg->gameObject()->AddComponent<bgScript>()->MenuCtrl = &menu;
    menu.BG = bg->gameObject();

    GameObject* root = Group("MenuPanels", bg->gameObject());
    auto* title = RowLabel(root, "TitleLebel", "", 30);
    menu.TitleLebel = title;

    GameObject* btns = Group("MenuCtrlrBtn", ui);
    for (const char* nm : {"MenuPrevBtn", "MenuNextBtn", "HelpBtn"}) IconBtn(btns, nm)->depth = 1;
    menu.MenuCtrlrBtn = btns;

    // Panel 0: the scenes browser (its own object, placed in the menu's frame).
    // It was made before the background: raised, it stays above it.
    if (Panels::ScenesBrowserScript) {
        GameObject* scenes = Panels::ScenesBrowserScript->gameObject();
        menu.Panels[0] = scenes;
        std::vector<engine::UIWidget*> widgets;
        scenes->GetComponentsInChildren<engine::UIWidget>(widgets, true);
        for (engine::UIWidget* w : widgets) w->depth = 1;
        // Scene-wide file actions: the glTF export (made with the capture objects) and the sound.
        BuildSceneFileActions(scenes, ui->FindChild("ExportGltfBtn"));
    }

    for (int i = 1; i < MenuCtrlr::PanelsCount; ++i) Panel(root, menu, i, MenuCtrlr::PanelTitle(i));

    // The item pickers over the panels.
    menu.ItemsSelector = MakeItemsPicker(root);
    menu.ItemsSelector->gameObject()->SetActive(false);
    menu.UserPickers = MakeUserSkinsPanel(root, nullptr);
    menu.UserPickers->gameObject()->SetActive(false);

    // Outfit buttons: size, removal, hand, texture offset.
    GameObject* size = Group("SizeTweakBtns", root);
    for (auto [nm, inc] : {std::pair{"ScaleUpBtn", 1.0f}, std::pair{"ScaleDownBtn", -1.0f}})
        IconBtn(size, nm)->gameObject()->AddComponent<HatSizeBtn>()->Increm = inc;
    menu.SizeTweakBtns = size;
    menu.ItemsSelector->LimbsShapeBtns = menu.ItemsSelector->PropScaleBtns = menu.ItemsSelector->HatBtns = size;
    auto* none = TextBtn(root, "NonePropBtn", 16);
    b.NonePropBtn = none->gameObject();
    GameObject* hat = Group("TweakHatBtns", root);
    for (auto [nm, inc] : {std::pair{"HatUpBtn", 0.125f}, std::pair{"HatDownBtn", -0.125f}}) {
        auto* h = IconBtn(hat, nm)->gameObject()->AddComponent<HatYPosBtn>();
        h->Increm = inc;
        h->Min = -0.5f;
        h->Max = 1.5f;
    }
    b.TweakHatBtns = hat;
    auto* hand = IconBtn(root, "PropHandBtn");
    auto* sel = hand->gameObject()->AddComponent<SelHandForPropBtn>();
    sel->sprite = hand;
    sel->anchor = hand;
    b.PropHandBtn = hand->gameObject();
    GameObject* uv = Group("PropUvOffsetBtns", root);
    for (auto [nm, inc] : {std::pair{"PropUvUpBtn", 1.0f}, std::pair{"PropUvDownBtn", -1.0f}})
        IconBtn(uv, nm)->gameObject()->AddComponent<TweakPropMtlBtn>()->increm = inc;
    b.PropUvOffsetBtns = uv;
    for (GameObject* go : {size, none->gameObject(), hat, hand->gameObject(), uv}) go->SetActive(false);

    // Panel 3: the free prop's colour button.
    if (in.colorBtn) {
        in.colorBtn->transform().SetParent(&menu.Panels[3]->FindChild("Content")->transform(), false);
        // Made before the menu's background: raised, it stays above it.
        if (auto* s = in.colorBtn->GetComponent<engine::UISprite>()) s->depth = 1;
        // Shown with the objects that take a colour only.
        menu.ItemsSelector->ObjColorBtn = in.colorBtn;
        in.colorBtn->SetActive(false);
    }

    // Panel 8: settings and the scene's look.
    GameObject* set = menu.Panels[8]->FindChild("Content");
    set->AddComponent<Settings>();  // reads the stored flags
    auto* ghostShader = MakeControl<engine::UICheckbox>("ShaderCheckbox", set);
    ghostShader->onChange = [](bool v) {
        Settings::NewShaderOfGhost = v;
        Settings::StoreFlag(Settings::NewGhostShaderKey, v);
        // At once, on the ghosts shown: not when another character is selected.
        if (SM::ghostsManagerScript) SM::ghostsManagerScript->SetMtlsToGhosts();
    };
    auto* cull = MakeControl<engine::UICheckbox>("CullOffMtlCheckbox", set);
    auto* boxes = set->AddComponent<SettingsPanel>();
    boxes->ShaderCheckbox = ghostShader;
    boxes->CullOffMtlCheckbox = cull;
    boxes->ShowFlags();
    auto* cullCtrl = cull->gameObject()->AddComponent<CullOffToggle>();
    cullCtrl->uiToggle_ = cull;
    if (GameObject* land = GameObject::Find("Land")) cullCtrl->ChunkRenderer = land->GetComponent<engine::MeshRenderer>();

    // Flat shading switches the models tagged for it, and no model of the editor is: the switch
    // would change nothing, so it stays out of the panel.
    auto* flat = IconBtn(set, "ToggleFlatShader");
    flat->gameObject()->AddComponent<ToggleFlatShader>()->sprite = flat;
    flat->gameObject()->SetActive(false);
    auto* snap = IconBtn(set, "ToggleSnapToFloorBtn");
    snap->gameObject()->AddComponent<ToggleSnapToFloorBtn>()->btnSprite = snap;
    auto* light = IconBtn(set, "LightToggleBtn");
    auto* lt = light->gameObject()->AddComponent<LightToggleBtn>();
    lt->btnSprite = light;
    lt->SceneLight = in.light;
    if (in.light) lt->lightIntens = in.light->intensity;
    auto* parts = IconBtn(set, "PlayPauseParticles");
    auto* pp = parts->gameObject()->AddComponent<PlayPauseParticles>();
    pp->btnSprite = parts;
    GameObject* snowGo = GameObject::Create("Snow");
    snowGo->transform().localPosition = engine::Vec3(0.0f, 3.0f, 0.0f);
    // The snow starts still and hidden: the first tap lets it fall.
    pp->PartSyst = snowGo->AddComponent<SceneParticles>();
    pp->PartSyst->isPlaying = false;
    pp->play = true;
    RowLabel(set, "LookCaption", "", 16)->align = engine::UILabel::Align::Left;

    bg->gameObject()->SetActive(false);
    btns->SetActive(false);
}

}  // namespace

EditorInterface BuildEditorInterface(const EditorInterfaceInputs& in) {
    EditorInterface out;
    GameObject* ui = in.uiRoot;
    ButtonsController& b = *ButtonsController::Current();
    GameObject* menuGo = GameObject::Create("MenuCtrlr", ui);
    menuGo->AddComponent<engine::UIWidget>()->fillParent = true;
    MenuCtrlr* menu = menuGo->AddComponent<MenuCtrlr>();
    out.menu = menu;
    out.buttons = &b;
    b.SceneFwdBtn = Panels::ScenesBrowserScript ? Panels::ScenesBrowserScript->SceneFwdBtn : nullptr;
    b.SceneBackwdBtn = Panels::ScenesBrowserScript ? Panels::ScenesBrowserScript->SceneBackwdBtn : nullptr;
    b.ProcessSceneBtn = Panels::ScenesBrowserScript ? Panels::ScenesBrowserScript->ProcessSceneBtn : nullptr;

    GameObject* nav = Group("NavigatPanel", ui);
    nav->SetActive(false);
    menu->NavigatPanel = nav;
    out.navigation = nav;

    BuildTopBar(ui, b);
    AnimsGridCtrlr* queue = nullptr;
    BuildPaths(ui, *menu, b, queue);
    out.queue = queue;
    BuildPosing(ui, *menu, b, *queue);
    BuildPlay(ui, b);
    menu->LandBuildPanel = BuildLandBuildPanel(ui, in.camera);
    BuildMenu(ui, *menu, b, in);
    menu->MakeRecordButton();
    BuildRecordSettings(menu->PathsModeBtns);
    if (GameObject* ruler = ui->FindChild("TimeRuler")) BuildCameraRow(ruler->GetComponent<TimeRuler>(), in.camera);
    BuildUnsavedChangesDialog(ui);
    // The registry's buttons for the character target come from the camera's own controls.
    return out;
}

}  // namespace zendra
