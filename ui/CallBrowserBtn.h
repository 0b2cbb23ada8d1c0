#pragma once
// The clip files button: each tap opens or closes the clip files browser. While the browser is
// open the controls it covers (the queue panel's show button and its entry controls) are hidden.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UISprite;
class UIWidget;
}  // namespace engine

namespace zendra {

class FilesGridCtrl;
class MenuCtrlr;

class CallBrowserBtn : public engine::Component {
public:
    MenuCtrlr* MenuCtrl = nullptr;
    std::string CallSign = "folder";
    std::string ReturnSign = "back";
    bool toggle = true;  // the next tap opens
    engine::UISprite* sprite = nullptr;
    engine::UIWidget* anchorScript = nullptr;
    // Where the button sits (anchor offset x, UI units) while the browser is open, beside its
    // edge, and while it is closed.
    float OpenOffsetX = 190.0f;
    float ClosedOffsetX = 20.0f;

    // Set by the scene: the browser's panel and what it covers while open.
    engine::GameObject* BrowserPanel = nullptr;
    std::vector<engine::GameObject*> HiddenWhileOpen;

    void OnClick(const engine::PointerEvent&) override;
    void Start() override;
};

}  // namespace zendra
