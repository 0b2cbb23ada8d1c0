#include "ui/EditorInterface.h"

// Sections: helpers; top bar; posing (timeline, frames strip, pose tools); paths (queue panel,
// record); land; the menu and its panels; the registry.

#include <string>
#include <tuple>

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "appearance/PhrasesStorer.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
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
#include "ui/FilesGridCtrl.h"
#include "ui/KadresGridCtrlr.h"
#include "ui/KeyTimingPicker.h"
#include "ui/TimeRuler.h"
#include "ui/LandBuildPanel.h"
#include "ui/MenuCtrlr.h"
#include "ui/ScenesFileCtrlr.h"
#include "ui/SmallControls.h"
#include "ui/Tooltip.h"
#include "ui/UnsavedChangesDialog.h"
#include "ui/View.h"
#include "ui/Panels.h"

namespace zendra {

using engine::Anchor;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr float kBtn = 56.0f;  // UI units: finger-sized
constexpr float kGap = 8.0f;
const Vec4 kIconTint(0.85f, 0.9f, 1.0f, 1.0f);
const Vec4 kIconPressed(1.0f, 0.85f, 0.4f, 1.0f);

std::shared_ptr<engine::SpriteAtlas> Icons() { return engine::Resources::LoadAtlas("Atlases/uiIcons"); }

GameObject* Group(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::UIWidget>()->fillParent = true;
    return go;
}

void Tip(GameObject* go, const std::string& action) { go->AddComponent<Tooltip>()->action = action; }

// An icon button (sprite from the editor's icon atlas).
engine::UIButton* IconBtn(GameObject* parent, const char* name, Anchor a, Vec2 at, const char* sprite,
                          const std::string& tip, float side = kBtn) {
    auto* b = GameObject::Create(name, parent)->AddComponent<engine::UIButton>();
    b->anchor = a;
    b->offset = at;
    b->size = Vec2(side, side);
    b->atlas = Icons();
    b->spriteName = sprite;
    b->color = kIconTint;
    b->pressedColor = kIconPressed;
    Tip(b->gameObject(), tip);
    return b;
}

// A captioned button on a plain tile.
engine::UIButton* TextBtn(GameObject* parent, const char* name, Anchor a, Vec2 at, Vec2 size, const char* caption,
                          const std::string& tip, float fontSize = 18.0f) {
    auto* b = GameObject::Create(name, parent)->AddComponent<engine::UIButton>();
    b->anchor = a;
    b->offset = at;
    b->size = size;
    b->caption = caption;
    b->fontSize = fontSize;
    Tip(b->gameObject(), tip);
    return b;
}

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
    b->interactive = false;
    b->anchor = a;
    b->offset = at;
    b->size = size;
    b->color = Vec4(0.06f, 0.08f, 0.12f, 0.6f);
    b->depth = -1;
}

void Place(GameObject* go, Anchor a, Vec2 at) {
    if (auto* w = go ? go->GetComponent<engine::UIWidget>() : nullptr) {
        w->anchor = a;
        w->offset = at;
    }
}

// ---- Top bar: menu, edit-mode arrows, save, share, screenshot ----

void BuildTopBar(GameObject* ui, ButtonsController& b, const EditorInterfaceInputs& in) {
    auto* menuBtn = IconBtn(ui, "CallMenuBtn", Anchor::TopLeft, Vec2(12, -12), "menu", "Open the menu");
    menuBtn->gameObject()->AddComponent<CallMenuBtn>()->btnSprite = menuBtn;
    menuBtn->depth = 2;  // it also closes the menu, over the menu's background
    b.CallMenuBtn = menuBtn->gameObject();

    auto* back = IconBtn(ui, "EditModeBackwdBtnSprite", Anchor::TopLeft, Vec2(12 + kBtn + kGap, -12), "land",
                         "Previous edit mode");
    back->gameObject()->AddComponent<ChangeEditModeBtn>()->fwd = false;
    Label(back->gameObject(), "Arrow", Anchor::Left, Vec2(-2, 0), Vec2(14, 20), "<", 16);
    b.EditModeBackwdBtnSprite = back->gameObject();
    auto* fwd = IconBtn(ui, "EditModeFwdBtnSprite", Anchor::TopLeft, Vec2(12 + 2 * (kBtn + kGap), -12), "path",
                        "Next edit mode");
    fwd->gameObject()->AddComponent<ChangeEditModeBtn>()->fwd = true;
    Label(fwd->gameObject(), "Arrow", Anchor::Right, Vec2(2, 0), Vec2(14, 20), ">", 16);
    b.EditModeFwdBtnSprite = fwd->gameObject();

    // The characters' add and remove buttons follow the arrows.
    if (auto* chars = dynamic_cast<CharsGridCtrlr*>(Panels::CharsGridScript)) {
        for (auto [go, x, icon, tip] : {std::tuple{chars->DelCharBtn, 12 + 3 * (kBtn + kGap) + 12, "del_char",
                                                   "Remove the last character"},
                                        std::tuple{chars->AddCharBtn, 12 + 4 * (kBtn + kGap) + 12, "add_char",
                                                   "Add a character"}}) {
            if (!go) continue;
            Place(go, Anchor::TopLeft, Vec2(x, -12));
            auto* btn = go->GetComponent<engine::UIButton>();
            btn->size = Vec2(kBtn, kBtn);
            btn->caption.clear();
            btn->atlas = Icons();
            btn->spriteName = icon;
            btn->color = kIconTint;
            btn->pressedColor = kIconPressed;
            Tip(go, tip);
        }
    }

    if (b.SaveSceneBtn) {
        Place(b.SaveSceneBtn, Anchor::TopRight, Vec2(-12, -12));
        auto* btn = b.SaveSceneBtn->GetComponent<engine::UIButton>();
        btn->size = Vec2(kBtn, kBtn);
        btn->caption.clear();
        btn->atlas = Icons();
        btn->spriteName = "save";
        btn->color = kIconTint;
        btn->pressedColor = kIconPressed;
        Tip(b.SaveSceneBtn, "Save the scene and its clips");
    }
    if (in.screenshotBtn) {
        Place(in.screenshotBtn, Anchor::TopRight, Vec2(-12 - (kBtn + kGap), -12));
        auto* btn = in.screenshotBtn->GetComponent<engine::UIButton>();
        btn->caption.clear();
        btn->atlas = Icons();
        btn->spriteName = "camera";
        btn->color = kIconTint;
        btn->pressedColor = kIconPressed;
        Tip(in.screenshotBtn, "Save a picture of the scene");
    }
    auto* share = IconBtn(ui, "ShareBtn", Anchor::TopRight, Vec2(-12 - 2 * (kBtn + kGap), -12), "share",
                          "Share the last picture");
    share->onClick = [] {
        if (!engine::Host::current || SM::ScreenshotPath.empty()) return;
        PhrasesStorer* p = SM::PhrasesStoreScript;
        engine::Host::current->ShareText(p ? p->GetShortPhrase() : "", p ? p->GetLongPhrase() : "", SM::ScreenshotPath);
    };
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
    float x = -5.0f * step;
    auto next = [&] { return Vec2(x += step, 12); };
    IconBtn(bar, "PrevFrameBtn", Anchor::Bottom, next(), "prev_frame", "Previous key frame")
        ->gameObject()->AddComponent<FrameStep>()->Step = -1;
    auto* num = Label(bar, "FrameNumLbl", Anchor::Bottom, next(), Vec2(kBtn, kBtn), "1", 24);
    num->gameObject()->AddComponent<DisplayFrameNum>()->labelToDisplay = num;
    IconBtn(bar, "NextFrameBtn", Anchor::Bottom, next(), "next_frame", "Next key frame")
        ->gameObject()->AddComponent<FrameStep>()->Step = 1;
    auto* add = IconBtn(bar, "AddFrameBtn", Anchor::Bottom, next(), "add_frame", "Add a key frame after this one");
    add->gameObject()->AddComponent<PlusFrameBtn>();
    b.AddFrameBtn = add->gameObject();
    auto* del = IconBtn(bar, "DelFrameBtn", Anchor::Bottom, next(), "delete_frame", "Delete this key frame");
    del->gameObject()->AddComponent<DeleteFrameBtn>();
    b.DelFrameBtn = del->gameObject();
    auto* undo = IconBtn(bar, "UndoBtn", Anchor::Bottom, next(), "undo", "Undo the last pose change");
    undo->gameObject()->AddComponent<UndoBtn>();
    undo->gameObject()->SetActive(false);
    b.UndoBtn = undo->gameObject();
    for (bool isNext : {false, true}) {
        auto* g = IconBtn(bar, isNext ? "GhostNextBtn" : "GhostPrevBtn", Anchor::Bottom, next(), "ghost",
                          isNext ? "Show the next key frame as a ghost" : "Show the previous key frame as a ghost");
        auto* t = g->gameObject()->AddComponent<GhostsToggleBtn>();
        t->IsNext = isNext;
        t->sprite = g;
        g->color = Vec4(0.6f, 0.65f, 0.75f, 0.8f);  // off
        (isNext ? b.GhostNextBtn : b.GhostPrevBtn) = g->gameObject();
    }

    // The strip of key-frame numbers above the bar, scrolled sideways when it is long.
    auto* scroll = GameObject::Create("FramesStrip", panel)->AddComponent<engine::UIScrollView>();
    scroll->anchor = Anchor::Bottom;
    scroll->offset = Vec2(0, 90);
    scroll->size = Vec2(step * 9 + kGap, 40);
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
    auto* frameDisplay = Label(panel, "FrameDisplay", Anchor::BottomLeft, Vec2(100, 30), Vec2(60, 40), "1", 24);
    frameDisplay->gameObject()->AddComponent<DisplayFrameNum>()->labelToDisplay = frameDisplay;
    frameDisplay->gameObject()->SetActive(false);
    auto* hider = IconBtn(panel, "FrameHiderBtn", Anchor::BottomLeft, Vec2(12, 90), "arrow_down",
                          "Fold the frames strip away", 40);
    auto* fold = hider->gameObject()->AddComponent<FrameHiderBtn>();
    fold->sprite = hider;
    fold->ObjsToHide = {bar, scroll->gameObject()};
    fold->FrameDisplay = frameDisplay->gameObject();
    menu.FramesHiderBtnScript = fold;

    // The clip's name at the bottom left; the poses panel takes its place.
    auto* name = Label(panel, "AnimNameDispl", Anchor::BottomLeft, Vec2(12, 140), Vec2(220, 30), "", 18);
    name->align = engine::UILabel::Align::Left;
    menu.AnimNameDispl = name->gameObject();
    queue.CurrAnimNameLbl = name;

    // Pose tools down the right edge.
    GameObject* tools = Group("PoseTools", panel);
    auto* poses = IconBtn(tools, "ShowPosesMenuBtn", Anchor::Right, Vec2(-12, 0), "poses", "Pose tools");
    auto* posesBtn = poses->gameObject()->AddComponent<ShowPosesPanelBtn>();
    posesBtn->btnSprite = poses;
    menu.ShowPosesPanelBtnScr = posesBtn;
    b.ShowPosesMenuBtn = poses->gameObject();
    // The joints switch of the posing controls joins the pose tools.
    if (GameObject* joints = GameObject::Find("UI/JointsDisplBtn")) {
        joints->transform().SetParent(&tools->transform(), false);
        Place(joints, Anchor::Right, Vec2(-12, -step));
        auto* btn = joints->GetComponent<engine::UIButton>();
        btn->size = Vec2(kBtn, kBtn);
        btn->caption.clear();
        btn->atlas = Icons();
        btn->spriteName = "joints";
        btn->color = kIconTint;
        btn->pressedColor = kIconPressed;
        Tip(joints, "Show the joints");
        b.JointsDisplBtn = joints;
    }

    GameObject* posesMenu = Group("PosesMenu", panel);
    Backing(posesMenu, "PosesBg", Anchor::Right, Vec2(-4, 0), Vec2(kBtn * 2 + 3 * kGap, step * 3 + kGap));
    const float px = -12 - step;
    auto* copy = IconBtn(posesMenu, "CopyPoseBtn", Anchor::Right, Vec2(px, step), "copy", "Copy the pose");
    copy->gameObject()->AddComponent<CopyPastePoseBtn>()->Paste = false;
    auto* paste = IconBtn(posesMenu, "PasteBtn", Anchor::Right, Vec2(px, 0), "paste", "Paste the copied pose");
    auto* pasteCtrl = paste->gameObject()->AddComponent<CopyPastePoseBtn>();
    pasteCtrl->Paste = true;
    pasteCtrl->Register();  // hidden until a pose is copied
    IconBtn(posesMenu, "MirrorBonesBtn", Anchor::Right, Vec2(px, -step), "mirror", "Mirror the pose")
        ->gameObject()->AddComponent<MirrorBonesBtn>();
    IconBtn(posesMenu, "ZeroPoseBtn", Anchor::Right, Vec2(-12, step), "zero_pose", "Back to the rest pose")
        ->gameObject()->AddComponent<ZeroPoseBtn>();
    IconBtn(posesMenu, "FaceSetBtn", Anchor::Right, Vec2(-12, -step), "face", "Face")
        ->gameObject()->AddComponent<FaceSetBtn>();
    posesMenu->SetActive(false);
    menu.PosesMenu = posesMenu;

    // While the scene plays: the in-between count, which sets the speed.
    GameObject* inbetw = Group("InbetweensCtrlr", ui);
    Backing(inbetw, "InbetwBg", Anchor::Bottom, Vec2(0, 84), Vec2(260, 52));
    Label(inbetw, "InbetwCaption", Anchor::Bottom, Vec2(-60, 90), Vec2(100, 40), "steps", 16);
    auto* count = Label(inbetw, "CurrAnimInbetwLbl", Anchor::Bottom, Vec2(10, 90), Vec2(40, 40), "", 20);
    queue.CurrAnimInbetwLbl = count;
    for (auto [nm, dx, inc, cap] : {std::tuple{"SpeedDownBtn", 60.0f, -1, "-"}, std::tuple{"SpeedUpBtn", 104.0f, 1, "+"}}) {
        auto* s = TextBtn(inbetw, nm, Anchor::Bottom, Vec2(dx, 92), Vec2(40, 36), cap,
                          inc > 0 ? "More steps between key frames (slower)" : "Fewer steps (faster)", 22);
        s->gameObject()->AddComponent<InbetwCountBtn>()->Increm = inc;
        s->gameObject()->AddComponent<ToggleSpeedChange>();
    }
    inbetw->SetActive(false);
    menu.InbetweensCtrlr = inbetw;
}

// ---- Play button (posing and paths) ----

void BuildPlay(GameObject* ui, ButtonsController& b) {
    auto* play = IconBtn(ui, "PlayBtn", Anchor::Bottom, Vec2(4.0f * (kBtn + kGap) + 12, 12), "play", "Play / pause");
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

    const float cx = 350.0f;
    for (auto [nm, x, y, cycles, inc, cap, tip] :
         {std::tuple{"CyclesDownBtn", cx, 0.0f, true, -1, "x -", "One repeat fewer"},
          std::tuple{"CyclesUpBtn", cx + 80, 0.0f, true, 1, "x +", "One repeat more"},
          std::tuple{"InbetwDownBtn", cx, 40.0f, false, -1, "steps -", "Fewer in-between steps"},
          std::tuple{"InbetwUpBtn", cx + 80, 40.0f, false, 1, "steps +", "More in-between steps"}}) {
        auto* btn = TextBtn(ctrl, nm, Anchor::BottomLeft, Vec2(x, y), Vec2(76, 36), cap, tip, 17);
        if (cycles)
            btn->gameObject()->AddComponent<CyclesCountBtn>()->Increm = inc;
        else
            btn->gameObject()->AddComponent<InbetwCountBtn>()->Increm = inc;
    }
    auto* input2 = GameObject::Create("AnimNameInput2", ctrl)->AddComponent<engine::UITextInput>();
    input2->anchor = Anchor::BottomLeft;
    input2->offset = Vec2(cx, 80);
    input2->size = Vec2(156, 36);
    input2->fontSize = 17;
    input2->characterLimit = 32;
    input2->defaultText = "clip name";
    input2->onSubmit = [q](const std::string&) { q->ChangeAnimName(); };
    Tip(input2->gameObject(), "The current clip's name (Enter renames it)");
    q->AnimNameInput2 = input2;

    auto* input = GameObject::Create("AnimNameInput", root)->AddComponent<engine::UITextInput>();
    input->anchor = Anchor::BottomLeft;
    input->size = Vec2(150, 36);
    input->fontSize = 17;
    input->characterLimit = 32;
    input->onSubmit = [q](const std::string&) { q->ChangeAnimName(); };
    input->depth = 1;  // over the entries, which are made later
    Tip(input->gameObject(), "The current clip's name (Enter renames it)");
    q->AnimNameInput = input;
    input->gameObject()->SetActive(false);
    b.AnimNameInput = input->gameObject();

    GameObject* newDel = Group("NewDelAnimBtns", root);
    auto* nd = newDel->GetComponent<engine::UIWidget>();
    nd->fillParent = false;
    nd->anchor = Anchor::BottomLeft;
    nd->size = Vec2(340, 36);
    auto* newAnim = TextBtn(newDel, "NewAnimBtn", Anchor::BottomLeft, Vec2(0, 0), Vec2(160, 36), "+ new clip",
                            "Append a new two-frame clip", 17);
    newAnim->gameObject()->AddComponent<AddNewAnimation>();
    b.NewAnimBtn = newAnim->gameObject();
    auto* delLast = TextBtn(newDel, "DelLastAnimBtn", Anchor::BottomLeft, Vec2(170, 0), Vec2(160, 36),
                            "- remove last", "Remove the last clip from the queue", 17);
    delLast->gameObject()->AddComponent<RemoveAnimFromList>();
    b.DelLastAnimBtn = delLast->gameObject();
    menu.NewDelAnimBtns = newDel;
    q->NewDelAnimBtns = newDel;

    // The clip files browser beside the column, which shrinks to the clips' names while it is
    // open; its add and replace buttons are laid beside the queue's entries.
    FilesGridCtrl* files = MakeFilesBrowser(ui);
    GameObject* filesPanel = files->gameObject();
    // Right of the names and of the replace button beside the current one.
    Place(filesPanel, Anchor::Left, Vec2(300, 20));
    menu.BrowserMenu = filesPanel;
    CallBrowserBtn* call = MakeCallBrowserBtn(root, files);
    call->MenuCtrl = &menu;
    Place(call->gameObject(), Anchor::BottomLeft, Vec2(cx, 120));
    call->ClosedOffsetX = cx;
    call->OpenOffsetX = 464.0f;  // beside the browser's right edge
    Tip(call->gameObject(), "Open or close the clip files");
    b.CallAnimFilesBtn = call->gameObject();
    GameObject* browserBtns = Group("BrowserQueueBtns", root);
    struct Moved {
        const char* from;
        const char* to;
        float x;
        const char* tip;
    };
    for (const Moved& m : {Moved{"AddAnimBtn", "AddAnimToListBtn", 0.0f, "Append the picked clip to the queue"},
                           Moved{"ReplaceAnimBtn", "ReplaceAnimBtn", 152.0f, "Play the picked clip in this entry"}}) {
        GameObject* go = filesPanel->FindChild(m.from);
        if (!go) continue;
        go->transform().SetParent(&browserBtns->transform(), false);
        go->name = m.to;
        Place(go, Anchor::BottomLeft, Vec2(m.x, 0));
        Tip(go, m.tip);
        (std::string(m.to) == "ReplaceAnimBtn" ? b.ReplaceAnimBtn : b.AddAnimToListBtn) = go;
    }
    browserBtns->SetActive(false);
    menu.BrowserQueueBtns = browserBtns;

    auto* show = IconBtn(root, "ShowAnimsBtn", Anchor::BottomLeft, Vec2(cx + 80, 120), "arrow_left",
                         "Show or hide the queue", 36);
    auto* sb = show->gameObject()->AddComponent<ShowAnimGridBtn>();
    sb->AnimsGridScript = q;
    sb->sprite = show;
    b.ShowAnimsBtn = show->gameObject();
    // The editor starts posing: the queue's controls wait for the paths mode.
    for (GameObject* go : {ctrl, show->gameObject(), call->gameObject(), b.NewAnimBtn, b.DelLastAnimBtn}) go->SetActive(false);

    GameObject* pathsBtns = GameObject::Create("PathsModeBtns", ui);
    auto* pw = pathsBtns->AddComponent<engine::UIWidget>();
    pw->anchor = Anchor::TopRight;
    pw->offset = Vec2(0, -70);
    pw->size = Vec2(120, 240);
    menu.PathsModeBtns = pathsBtns;
    menu.PlayOnceBtnTemplate = [](GameObject* parent) {
        auto* rec = IconBtn(parent, "RecordBtn", Anchor::TopRight, Vec2(0, 0), "record", "Record the movie");
        rec->onClick = [] {
            if (Panels::MenuCtrlrScript) Panels::MenuCtrlrScript->PlayOnce();
        };
        return rec->gameObject();
    };
    pathsBtns->SetActive(false);
    BuildTimeRuler(ui);
    queueOut = q;
}

// The record format, under the record button (whose top-right corner is at (-36, -110)).
void BuildRecordSettings(GameObject* pathsBtns) {
    if (!pathsBtns) return;
    auto* b = TextBtn(pathsBtns, "RecordFormatBtn", Anchor::TopRight, Vec2(-19, -172), Vec2(90, 32), "AVI",
                      "Record as AVI, MP4, PNG frames or PNG frames on a transparent background", 16);
    b->gameObject()->AddComponent<RecordFormatBtn>()->button = b;
}

// ---- The menu: background, title, arrows, help, nine panels ----

GameObject* Panel(GameObject* menuRoot, MenuCtrlr& menu, int i, const char* title) {
    GameObject* p = GameObject::Create(title, menuRoot);
    auto* w = p->AddComponent<engine::UIWidget>();
    w->anchor = Anchor::Center;
    w->offset = Vec2(0, -20);
    w->size = Vec2(860, 440);
    Group("Content", p);
    menu.Panels[static_cast<size_t>(i)] = p;
    return p;
}

engine::UICheckbox* Check(GameObject* parent, const char* name, Vec2 at, const char* caption, const std::string& tip) {
    auto* c = GameObject::Create(name, parent)->AddComponent<engine::UICheckbox>();
    c->anchor = Anchor::TopLeft;
    c->offset = at;
    c->size = Vec2(320, 36);
    c->caption = caption;
    Tip(c->gameObject(), tip);
    return c;
}

void BuildMenu(GameObject* ui, MenuCtrlr& menu, ButtonsController& b, const EditorInterfaceInputs& in) {
    auto* bg = GameObject::Create("BG", ui)->AddComponent<engine::UIButton>();
    bg->fillParent = true;
    bg->color = Vec4(0.03f, 0.04f, 0.07f, 0.82f);
    bg->pressedColor = bg->color;
    bg->gameObject()->AddComponent<bgScript>()->MenuCtrl = &menu;
    menu.BG = bg->gameObject();

    GameObject* root = Group("MenuPanels", bg->gameObject());
    auto* title = Label(root, "TitleLebel", Anchor::Top, Vec2(0, -80), Vec2(500, 44), "", 30);
    menu.TitleLebel = title;

    GameObject* btns = Group("MenuCtrlrBtn", ui);
    auto setDepth = [](engine::UIWidget* w) { w->depth = 1; };
    auto* prev = IconBtn(btns, "MenuPrevBtn", Anchor::Left, Vec2(12, 0), "arrow_left", "Previous panel");
    prev->onClick = [&menu] { menu.SetPrevPanel(); };
    setDepth(prev);
    auto* nextBtn = IconBtn(btns, "MenuNextBtn", Anchor::Right, Vec2(-12, 0), "arrow_right", "Next panel");
    nextBtn->onClick = [&menu] { menu.SetNextPanel(); };
    setDepth(nextBtn);
    auto* help = IconBtn(btns, "HelpBtn", Anchor::TopRight, Vec2(-12, -80), "help", "Help on this panel");
    help->onClick = [&menu] { menu.ShowHelp(); };
    setDepth(help);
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
    for (auto [nm, y, inc, icon, tip] : {std::tuple{"ScaleUpBtn", 60.0f, 1.0f, "scale_up", "Bigger"},
                                         std::tuple{"ScaleDownBtn", -4.0f, -1.0f, "scale_down", "Smaller"}})
        IconBtn(size, nm, Anchor::Right, Vec2(-84, y), icon, tip)->gameObject()->AddComponent<HatSizeBtn>()->Increm = inc;
    menu.SizeTweakBtns = size;
    menu.ItemsSelector->LimbsShapeBtns = menu.ItemsSelector->PropScaleBtns = menu.ItemsSelector->HatBtns = size;
    auto* none = TextBtn(root, "NonePropBtn", Anchor::Right, Vec2(-84, -70), Vec2(kBtn, 40), "none", "Take it off", 16);
    none->onClick = [&menu] {
        if (View::mode.panel == 7) {
            SM::SetupHat(0);
            EditorDocument::Changed(DocChange::Outfit);
        } else {
            SM::SetupProps(0);
            EditorDocument::Changed(DocChange::Prop);
        }
        View::Refresh();
    };
    b.NonePropBtn = none->gameObject();
    GameObject* hat = Group("TweakHatBtns", root);
    for (auto [nm, y, inc, icon, tip] : {std::tuple{"HatUpBtn", 60.0f, 0.125f, "hat_up", "Hat higher"},
                                         std::tuple{"HatDownBtn", -4.0f, -0.125f, "hat_down", "Hat lower"}}) {
        auto* h = IconBtn(hat, nm, Anchor::Right, Vec2(-150, y), icon, tip)->gameObject()->AddComponent<HatYPosBtn>();
        h->Increm = inc;
        h->Min = -0.5f;
        h->Max = 1.5f;
    }
    b.TweakHatBtns = hat;
    auto* hand = IconBtn(root, "PropHandBtn", Anchor::Right, Vec2(-46, -140), "hand_switch", "Right or left hand");
    auto* sel = hand->gameObject()->AddComponent<SelHandForPropBtn>();
    sel->sprite = hand;
    sel->anchor = hand;
    b.PropHandBtn = hand->gameObject();
    GameObject* uv = Group("PropUvOffsetBtns", root);
    for (auto [nm, y, inc, tip] : {std::tuple{"PropUvUpBtn", 140.0f, 1.0f, "Next texture of the prop"},
                                   std::tuple{"PropUvDownBtn", 76.0f, -1.0f, "Previous texture"}})
        IconBtn(uv, nm, Anchor::Right, Vec2(-150, y), "texture", tip)->gameObject()->AddComponent<TweakPropMtlBtn>()->increm =
            inc;
    b.PropUvOffsetBtns = uv;
    for (GameObject* go : {size, none->gameObject(), hat, hand->gameObject(), uv}) go->SetActive(false);

    // Panel 3: the free prop's colour button.
    if (in.colorBtn) {
        in.colorBtn->transform().SetParent(&menu.Panels[3]->FindChild("Content")->transform(), false);
        Place(in.colorBtn, Anchor::BottomLeft, Vec2(8, 20));  // left of the item strip
        Tip(in.colorBtn, "Colour of the free prop");
        // Made before the menu's background: raised, it stays above it. A swatch with no
        // picture would draw nothing: the palette icon, tinted with the colour it offers.
        if (auto* s = in.colorBtn->GetComponent<engine::UISprite>()) {
            s->depth = 1;
            s->atlas = Icons();
            s->spriteName = "colour";
        }
        // Shown with the objects that take a colour only.
        menu.ItemsSelector->ObjColorBtn = in.colorBtn;
        in.colorBtn->SetActive(false);
    }

    // Panel 8: settings and the scene's look.
    GameObject* set = menu.Panels[8]->FindChild("Content");
    auto* settings = set->AddComponent<Settings>();
    auto* ghostShader = Check(set, "ShaderCheckbox", Vec2(40, -30), "ghosts drawn with light", "Ghost look");
    ghostShader->onChange = [](bool v) {
        Settings::NewShaderOfGhost = v;
        Settings::StoreFlag(Settings::NewGhostShaderKey, v);
        // At once, on the ghosts shown: not when another character is selected.
        if (SM::ghostsManagerScript) SM::ghostsManagerScript->SetMtlsToGhosts();
    };
    auto* cull = Check(set, "CullOffMtlCheckbox", Vec2(40, -80), "land: draw both sides", "Land culling (saved)");
    settings->ShaderCheckbox = ghostShader;
    settings->CullOffMtlCheckbox = cull;
    settings->ReadPrefs();
    auto* cullCtrl = cull->gameObject()->AddComponent<CullOffToggle>();
    cullCtrl->uiToggle_ = cull;
    if (GameObject* land = GameObject::Find("Land")) cullCtrl->ChunkRenderer = land->GetComponent<engine::MeshRenderer>();

    const float step = kBtn + kGap;
    auto* flat = IconBtn(set, "ToggleFlatShader", Anchor::TopLeft, Vec2(40, -140), "flat", "Flat shading on or off");
    flat->gameObject()->AddComponent<ToggleFlatShader>()->sprite = flat;
    auto* snap = IconBtn(set, "ToggleSnapToFloorBtn", Anchor::TopLeft, Vec2(40 + step, -140), "snap",
                         "Snap handles to the floor on or off");
    snap->gameObject()->AddComponent<ToggleSnapToFloorBtn>()->btnSprite = snap;
    auto* light = IconBtn(set, "LightToggleBtn", Anchor::TopLeft, Vec2(40 + 2 * step, -140), "light", "Day or night");
    auto* lt = light->gameObject()->AddComponent<LightToggleBtn>();
    lt->btnSprite = light;
    lt->SceneLight = in.light;
    if (in.light) lt->lightIntens = in.light->intensity;
    auto* parts = IconBtn(set, "PlayPauseParticles", Anchor::TopLeft, Vec2(40 + 3 * step, -140), "particles",
                          "Snow on or off");
    auto* pp = parts->gameObject()->AddComponent<PlayPauseParticles>();
    pp->btnSprite = parts;
    GameObject* snowGo = GameObject::Create("Snow");
    snowGo->transform().localPosition = engine::Vec3(0.0f, 3.0f, 0.0f);
    // The snow starts still and hidden: the first tap lets it fall.
    pp->PartSyst = snowGo->AddComponent<SceneParticles>();
    pp->PartSyst->isPlaying = false;
    pp->play = true;
    Label(set, "LookCaption", Anchor::TopLeft, Vec2(40 + 4 * step, -150), Vec2(300, 36),
          "flat shading, snap, light, snow", 16)
        ->align = engine::UILabel::Align::Left;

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

    BuildTopBar(ui, b, in);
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
