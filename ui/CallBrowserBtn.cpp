#include "ui/CallBrowserBtn.h"

#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UISprite.h"
#include "engine/UIWidget.h"
#include "engine/World.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/ButtonsController.h"
#include "ui/MenuCtrlr.h"
#include "ui/FilesGridCtrl.h"
#include "ui/Panels.h"

namespace zendra {

void CallBrowserBtn::Start() {
    // Only fields the scene left empty are looked up.
    if (!sprite) sprite = gameObject()->GetComponentInChildren<engine::UISprite>(true);
    if (!anchorScript) anchorScript = gameObject()->GetComponent<engine::UIWidget>();
}

void CallBrowserBtn::OnClick(const engine::PointerEvent&) {
    const bool t = toggle;
    // The menu's browser routine: a moment later the browser and the controls it covers swap.
    if (MenuCtrl) {
        MenuCtrl->CallFilesMenu(t);
    } else {
        engine::World::WaitSeconds(this, 0.01f, [this, t] {
            if (BrowserPanel) BrowserPanel->SetActive(t);
            for (engine::GameObject* go : HiddenWhileOpen)
                if (go) go->SetActive(!t);
        });
    }
    if (sprite) sprite->SetSprite(t ? ReturnSign : CallSign);
    if (auto* files = dynamic_cast<FilesGridCtrl*>(Panels::AnimFilesCtrlr)) {
        files->IsVis = t;
        if (t) files->ReposGrid();
    }
    // The queue shrinks to its clips' names beside the browser.
    if (AnimsGridCtrlr* q = AnimsGridCtrlr::Current()) q->ShowAnimsInfos();
    if (anchorScript) anchorScript->offset.x = t ? OpenOffsetX : ClosedOffsetX;
    toggle = !t;
}

}  // namespace zendra
