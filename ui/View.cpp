#include "ui/View.h"

#include <array>
#include <cstring>

#include "animation/AnimsController.h"
#include "animation/SceneCamera.h"
#include "appearance/PropsStorer.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/ITrsRestorer.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UIWidget.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/ButtonsController.h"
#include "ui/CameraRow.h"
#include "ui/ControlLayout.h"
#include "ui/MenuCtrlr.h"
#include "ui/PanelEvents.h"
#include "ui/SmallControls.h"

namespace zendra {

namespace {

bool CharacterIsSkinned() {
    AnimsController* c = SM::CurrAnimController();
    if (!c || !SM::TrsRestore) return false;
    const auto& defs = SM::TrsRestore->CharsDefs;
    return c->PersType < defs.size() && defs[c->PersType].TypeOfMap == MapType::mc;
}

// The prop code of the hand being dressed (0: empty).
uint8_t PropInHand() {
    const auto& types = SM::SetRtHandProp ? SM::propTypes : SM::lHandPropTypes;
    const int c = SM::ActiveAnimController;
    return c >= 0 && c < static_cast<int>(types.size()) ? types[static_cast<size_t>(c)] : 0;
}

// Catalogue props whose texture atlas has several pictures (user props have one).
bool PropHasTextures(uint8_t code) {
    if (code < 1 || code > 98) return false;
    const PropsStorer* store = SM::PropsStoreScript;
    return store && code - 1 < static_cast<int>(store->PropsInfos.size()) &&
           store->PropsInfos[static_cast<size_t>(code - 1)].TypeOfMap == MapType::mc;
}

bool listening = false;

}  // namespace

ViewFacts View::Gather() {
    ViewFacts f;
    AnimsController* c = SM::CurrAnimController();
    f.frames = c ? c->CurrAnimFramesCount() : 0;
    f.characters = SM::ValidCharsCount;
    if (AnimsGridCtrlr* q = AnimsGridCtrlr::Current()) {
        f.queueEntries = q->ActiveColumnCount();
        f.queueOpen = q->GridIsActive();
    }
    if (MenuCtrlr* m = MenuCtrlr::Current(); m && m->ShowPosesPanelBtnScr) f.posesOpen = !m->ShowPosesPanelBtnScr->toggle;
    if (ButtonsController* b = ButtonsController::Current()) f.undo = b->undoAvailable;
    f.limbShapes = SM::IsCharWithShapes(SM::ActiveAnimController);
    const uint8_t prop = PropInHand();
    f.propInHand = prop != 0;
    f.propTextures = PropHasTextures(prop);
    f.hatWorn = c && c->Hat && c->Hat->activeSelf();
    f.skinnedCharacter = CharacterIsSkinned();
    f.unsaved = SM::SceneReady() && EditorDocument::Unsaved();
    f.pasteWaiting = pasteWaiting;
    static const std::string kNoPicture = SMState{}.ScreenshotPath;
    f.pictureTaken = !SM::ScreenshotPath.empty() && SM::ScreenshotPath != kNoPicture;
    f.cameraKeys = static_cast<int>(SceneCamera::Keys().size());
    f.cameraKeySelected = CameraRow::Current() && CameraRow::Current()->Selected().has_value();
    return f;
}

void View::Refresh() {
    // A pass that makes a control run the pass again (a column shown) runs once more after it.
    static bool running = false, again = false;
    if (running) {
        again = true;
        return;
    }
    running = true;
    do {
        again = false;
        Apply();
    } while (again);
    running = false;
}

void View::Apply() {
    // A scene without the menu has no view: its controls keep what they were made with.
    if (!MenuCtrlr::Current()) return;
    const ViewFacts facts = Gather();
    for (const ViewRule& r : ViewRules())
        if (engine::GameObject* go = Placed(r) ? ControlObject(r) : nullptr) {
            const bool show = Shows(r, mode, facts);
            if (go->activeSelf() != show) go->SetActive(show);
        }
    // The queue's columns are the queue's own: it shows the active character's one.
    if (AnimsGridCtrlr* q = AnimsGridCtrlr::Current()) {
        // The entry controls stand aside for the clip files, whose picks land on the entries.
        const ViewRule* entry = FindViewRule("CtrlButtons");
        const ViewRule* browser = FindViewRule("BrowserQueueBtns");
        q->ShowColumns((entry && Shows(*entry, mode, facts)) || (browser && Shows(*browser, mode, facts)));
    }
    if (MenuCtrlr* m = MenuCtrlr::Current()) m->AfterViewPass();
}

void View::Do(ViewAction a, int panel) {
    mode = Next(mode, a, ViewContext{CharacterIsSkinned(), panel});
    SM::EditMode = mode.ReportedMode();
    Refresh();
}

void View::Listen() {
    if (listening) return;
    listening = true;
    ListenToModel();
    GameEventManager::ViewChanged += [] { Refresh(); };
    GameEventManager::RecordingDone += [] { Do(ViewAction::RecordDone); };
}

void View::Reset() {
    mode = {};
    pasteWaiting = false;
    listening = false;
}

}  // namespace zendra
