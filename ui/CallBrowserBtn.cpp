#include "ui/CallBrowserBtn.h"

#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UISprite.h"
#include "engine/UIWidget.h"
#include "engine/World.h"
#include "ui/ButtonsController.h"
#include "ui/FilesGridCtrl.h"

namespace zendra {

void CallBrowserBtn::Start() {
    if (!sprite) sprite = gameObject()->GetComponentInChildren<engine::UISprite>(true);
    if (!anchorScript) anchorScript = gameObject()->GetComponent<engine::UIWidget>();
}

void CallBrowserBtn::OnClick(const engine::PointerEvent&) {
    const bool t = toggle;
    // The menu's browser routine: a moment later the browser and the controls it covers swap.
    engine::World::WaitSeconds(this, 0.01f, [this, t] {
        if (BrowserPanel) BrowserPanel->SetActive(t);
        for (engine::GameObject* go : HiddenWhileOpen)
            if (go) go->SetActive(!t);
    });
    if (sprite) sprite->SetSprite(t ? ReturnSign : CallSign);
    if (FilesGridCtrl* files = SM::AnimFilesCtrlr) {
        files->IsVis = t;
        if (t) files->ReposGrid();
    }
    if (SM::BtnsCtrlr && SM::BtnsCtrlr->ShowAnimsBtn) SM::BtnsCtrlr->ShowAnimsBtn->SetActive(!t);
    if (anchorScript) {
        // The button moves along with the browser's edge: a share of the screen width.
        const float relative = t ? -0.05f : 0.2f;
        anchorScript->offset.x = relative * static_cast<float>(engine::Screen::width) / engine::UIWidget::Scale();
    }
    toggle = !t;
}

}  // namespace zendra
