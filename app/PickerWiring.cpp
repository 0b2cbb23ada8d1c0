#include "app/PickerWiring.h"

#include <string>

#include "app/EditorScene.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UISprite.h"
#include "ui/CallBrowserBtn.h"
#include "ui/FilesGridCtrl.h"
#include "ui/PersGridCtrl.h"
#include "ui/PickerPanels.h"
#include "ui/UserSkinsGridCtrlr.h"

namespace zendra::app {

using engine::Anchor;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// One tab per kind of the item strip; the tab shown pressed is the kind on the strip.
void BuildKindTabs(GameObject* parent, PersGridCtrl* picker, UserSkinsGridCtrlr* images) {
    struct Tab {
        const char* name;
        const char* icon;
        ItemsType kind;
    };
    static const Tab tabs[] = {{"CharsTab", "characters", ItemsType::characters},
                               {"PropsTab", "props", ItemsType::handProps},
                               {"SkinsTab", "skins", ItemsType::mcSkins},
                               {"ObjectsTab", "objects", ItemsType::objects},
                               {"HatsTab", "hats", ItemsType::caps},
                               {"UserSkinsTab", "gallery", ItemsType::userSkins},
                               {"UserPropsTab", "hand_switch", ItemsType::userProps}};
    auto icons = engine::Resources::LoadAtlas("Atlases/uiIcons");
    float x = -3.0f * 60.0f;
    for (const Tab& t : tabs) {
        auto* b = GameObject::Create(t.name, parent)->AddComponent<engine::UIButton>();
        b->anchor = Anchor::Bottom;
        b->offset = Vec2(x, 280.0f);
        b->size = Vec2(52.0f, 52.0f);
        b->color = Vec4(0.78f, 0.8f, 0.84f, 0.92f);
        auto* icon = GameObject::Create("Icon", b->gameObject())->AddComponent<engine::UISprite>();
        icon->atlas = icons;
        icon->spriteName = t.icon;
        icon->size = Vec2(40.0f, 40.0f);
        const ItemsType kind = t.kind;
        b->onClick = [picker, images, kind] {
            const bool user = kind == ItemsType::userSkins || kind == ItemsType::userProps;
            picker->gameObject()->SetActive(!user);
            images->gameObject()->SetActive(user);
            if (user)
                images->RefreshBtnsForItems(kind);
            else
                picker->RefreshBtnsForItems(kind);
        };
        x += 60.0f;
    }
}

}  // namespace

void BuildPickerPanels(EditorScene& s) {
    FilesGridCtrl* files = MakeFilesBrowser(s.uiRoot, nullptr);
    CallBrowserBtn* call = MakeCallBrowserBtn(s.uiRoot, files);
    (void)call;

    GameObject* dress = GameObject::Create("DressPanel", s.uiRoot);
    PersGridCtrl* picker = MakeItemsPicker(dress);
    UserSkinsGridCtrlr* images = MakeUserSkinsPanel(dress, nullptr);
    BuildKindTabs(dress, picker, images);
}

}  // namespace zendra::app
