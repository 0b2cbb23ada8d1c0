#include "app/PickerWiring.h"

#include <string>

#include <SDL.h>

#include <cctype>
#include <tuple>

#include "app/EditorScene.h"
#include "app/FileDrops.h"
#include "core/DebugDisplay.h"
#include "core/Constansts.h"
#include "ui/IMenuCtrlr.h"
#include "core/SM.h"
#include "engine/UITextInput.h"
#include "platform/DesktopHost.h"
#include "lands/ChunkMapStore.h"
#include "ui/ControlLayout.h"
#include "ui/LandsFilesCtrlr.h"
#include "ui/AndroidLink.h"
#include "ui/PickImageBtn.h"
#include "ui/SceneSoundCtrl.h"
#include "ui/ScenesFileCtrlr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UISprite.h"
#include "ui/CallBrowserBtn.h"
#include "ui/FilesGridCtrl.h"
#include "ui/PersGridCtrl.h"
#include "ui/PickerPanels.h"
#include "ui/UserSkinsGridCtrlr.h"
#include "ui/View.h"
#include "ui/MenuCtrlr.h"
#include "ui/Panels.h"

namespace zendra::app {

using engine::Anchor;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// One tab per kind of the item strip; the tab shown pressed is the kind on the strip.
void BuildKindTabs(GameObject* parent, PersGridCtrl* picker, UserSkinsGridCtrlr* images) {
    auto icons = engine::Resources::LoadAtlas("Atlases/uiIcons");
    struct Tab {
        const char* name;
        const char* icon;
        ItemsType kind;
        int panel;  // the menu's panel of that kind: the size buttons act on it
    };
    static const Tab tabs[] = {{"CharsTab", "characters", ItemsType::characters, 1},
                               {"PropsTab", "props", ItemsType::handProps, 2},
                               {"SkinsTab", "skins", ItemsType::mcSkins, 4},
                               {"ObjectsTab", "objects", ItemsType::objects, 3},
                               {"HatsTab", "hats", ItemsType::caps, 7},
                               {"UserSkinsTab", "gallery", ItemsType::userSkins, 5},
                               {"UserPropsTab", "hand_switch", ItemsType::userProps, 6}};
    // The size buttons: limb shape for characters, size for hand props and hats.
    GameObject* size = GameObject::Create("SizeTweakBtns", parent);
    size->AddComponent<engine::UIWidget>()->fillParent = true;
    for (auto [name, y, step, icon] : {std::tuple{"ScaleUpBtn", 60.0f, 1.0f, "scale_up"},
                                        std::tuple{"ScaleDownBtn", -4.0f, -1.0f, "scale_down"}}) {
        auto* b = GameObject::Create(name, size)->AddComponent<engine::UIButton>();
        b->anchor = Anchor::Right;
        b->offset = Vec2(-84.0f, y);
        b->size = Vec2(56.0f, 56.0f);
        b->atlas = icons;
        b->spriteName = icon;
        b->color = Vec4(0.78f, 0.8f, 0.84f, 0.92f);
        const float increm = step * Constansts::PropScaleStep;
        b->onClick = [increm] { SM::SetPropOrHatScale(increm, MenuCtrlr::DressedOn(View::mode.panel)); };
    }
    size->SetActive(false);
    picker->LimbsShapeBtns = picker->PropScaleBtns = picker->HatBtns = size;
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
        const int panel = t.panel;
        b->onClick = [picker, images, kind, panel, size] {
            const bool user = kind == ItemsType::userSkins || kind == ItemsType::userProps;
            View::Do(ViewAction::ChoosePanel, panel);
            size->SetActive(false);  // until a pick of a kind that has a size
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

// A picture button: the icon shows what a tap does.
// A picture button laid out from its row of the control table.
PickImageBtn* PictureButton(GameObject* parent, const char* name, PickImageFor purpose, AndroidLink* link) {
    auto* b = MakeControl<engine::UIButton>(name, parent);
    b->color = Vec4(0.78f, 0.8f, 0.84f, 0.92f);
    auto* icon = GameObject::Create("Icon", b->gameObject())->AddComponent<engine::UISprite>();
    icon->atlas = engine::Resources::LoadAtlas("Atlases/uiIcons");
    icon->spriteName = "openA";
    icon->size = Vec2(40.0f, 40.0f);
    auto* pick = b->gameObject()->AddComponent<PickImageBtn>();
    pick->GetImageFor = purpose;
    pick->AndroidLinkScript = link;
    pick->sprite = icon;
    return pick;
}

bool IsPictureName(const std::string& path) {
    std::string lower;
    for (char c : path) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        const std::string e = ext;
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// The host's answers go to the bridge by its name; a dropped picture is an answer too, for the
// panel the user has open.
AndroidLink* BuildBridge(EditorScene& s) {
    GameObject* go = GameObject::Create(AndroidLink::ReceiverName, s.uiRoot);
    auto* link = go->AddComponent<AndroidLink>();
    auto* field = MakeControl<engine::UITextInput>("ImagePathInput", s.uiRoot);
    field->defaultText = "path of a PNG or JPEG picture";
    field->depth = 60;
    field->onSubmit = [link](const std::string& path) { link->OnPathField(path); };
    field->gameObject()->SetActive(false);
    link->PathField = field;
    // A sound file picked in the menu goes to its scene-sound control.
    if (GameObject* actions = Panels::ScenesBrowserScript ? Panels::ScenesBrowserScript->gameObject()->FindChild("SceneFileActions")
                                                       : nullptr)
        link->SoundCtrl = actions->GetComponent<SceneSoundCtrl>();
    platform::DesktopHost::clipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };

    FileDrops::Add([link](const std::string& path) {
        if (!IsPictureName(path)) return false;
        auto* images = dynamic_cast<UserSkinsGridCtrlr*>(Panels::UserSkinsCtrlr);
        if (images && images->gameObject()->activeInHierarchy()) {
            SM::GetImageFor = PickImageFor::mc_user_skin;
        } else if (SM::EditMode == EditModes::TerrainEdit) {
            SM::GetImageFor = PickImageFor::mc_blocks;
        } else if (SM::TypeOfObject == 7) {
            SM::GetImageFor = PickImageFor::panorama;
        } else {
            DebugDisplay::DisplayText("open the user images, the picture backdrop or land mode to use a picture", 1, 1,
                                      0, 1);
            return true;
        }
        link->onActivityResult(path);
        return true;
    });
    return link;
}

// The palette and the selected brick draw from the block atlas: when a user block map replaces
// the built-in one, they follow it (a map of any size has 8 x 8 tiles).
class PaletteFollowsBlockMap : public engine::Component {
public:
    std::vector<engine::UISprite*> sprites;

    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow() {
        auto t = ChunkMapStore::Current();
        for (engine::UISprite* s : sprites) {
            if (!s || !s->atlas || !t || s->atlas->texture == t) continue;
            auto atlas = std::make_shared<engine::SpriteAtlas>(*s->atlas);
            const auto& old = s->atlas->texture;
            const float sx = old && old->width() ? static_cast<float>(t->width()) / static_cast<float>(old->width()) : 1.0f;
            const float sy =
                old && old->height() ? static_cast<float>(t->height()) / static_cast<float>(old->height()) : 1.0f;
            for (auto& [name, r] : atlas->sprites)
                r = {static_cast<int>(static_cast<float>(r.x) * sx), static_cast<int>(static_cast<float>(r.y) * sy),
                     static_cast<int>(static_cast<float>(r.w) * sx), static_cast<int>(static_cast<float>(r.h) * sy)};
            atlas->texture = t;
            // Every sprite that shared the old atlas takes the new one.
            const auto before = s->atlas;
            for (engine::UISprite* o : sprites)
                if (o && o->atlas == before) o->atlas = atlas;
        }
    }
};

// The dressing controls belong to posing: hidden in the paths and land modes.
class DressFollowsMode : public engine::Component {
public:
    GameObject* panel = nullptr;
    void Update() override {
        const bool posing = SM::EditMode == EditModes::AnimationEdit;
        if (panel && panel->activeSelf() != posing) panel->SetActive(posing);
    }
};

// Land mode: the land browser (arrows either side of the land's name) and the block-map button.
void BuildLandBrowser(GameObject* landGroup, AndroidLink* link) {
    GameObject* bar = GameObject::Create("LandBrowser", landGroup);
    auto* lands = bar->AddComponent<LandsFilesCtrlr>();
    auto* field = MakeControl<engine::UITextInput>("LandFileInput", bar);
    field->characterLimit = 64;
    field->onSubmit = [lands](const std::string&) { lands->NewLandCreate(); };
    lands->InputField = field;
    auto arrow = [&](const char* name, std::function<void()> tap) {
        auto* b = MakeControl<engine::UIButton>(name, bar);
        b->color = Vec4(0.78f, 0.8f, 0.84f, 0.92f);
        b->pressedColor = Vec4(0.45f, 0.5f, 0.6f, 1.0f);
        b->onClick = std::move(tap);
        return b->gameObject();
    };
    lands->bckArrow = arrow("LandBackwdBtn", [lands] { lands->LandBckwd(); });
    lands->fwdArrow = arrow("LandFwdBtn", [lands] { lands->LandFwd(); });
    lands->DisplLandName();

    PickImageBtn* map =
        PictureButton(landGroup, "GetChMapBtn", PickImageFor::mc_blocks, link);
    map->IsChunkMap = true;
    map->Register();

    auto* follow = landGroup->AddComponent<PaletteFollowsBlockMap>();
    std::vector<engine::UISprite*> all;
    landGroup->GetComponentsInChildren<engine::UISprite>(all, true);
    for (engine::UISprite* sp : all)
        if (sp->gameObject()->name == "Palette" || sp->gameObject()->name == "Selected") follow->sprites.push_back(sp);
}

// The land mode's control group wherever the interface put it.
GameObject* FindLandControls() {
    const ViewRule* land = FindViewRule("LandBuildPanel");
    return land ? ControlObject(*land) : nullptr;
}

}  // namespace

void BuildPickerPanels(EditorScene& s) {
    // The pickers' own hosts, unless a menu made them already: the clip files browser and its
    // button, and the dressing panel with the item strip, the user images and the kind tabs.
    if (!Panels::AnimFilesCtrlr) MakeCallBrowserBtn(s.uiRoot, MakeFilesBrowser(s.uiRoot));
    if (!Panels::ItemsSelector && !Panels::UserSkinsCtrlr) {
        GameObject* dress = GameObject::Create("DressPanel", s.uiRoot);
        PersGridCtrl* picker = MakeItemsPicker(dress);
        UserSkinsGridCtrlr* images = MakeUserSkinsPanel(dress, nullptr);
        BuildKindTabs(dress, picker, images);
        GameObject::Create("DressFollowsMode", s.uiRoot)->AddComponent<DressFollowsMode>()->panel = dress;
    }
    BuildPictureServices(s);
}

void BuildPictureServices(EditorScene& s) {
    AndroidLink* link = BuildBridge(s);
    auto* images = dynamic_cast<UserSkinsGridCtrlr*>(Panels::UserSkinsCtrlr);
    auto* picker = dynamic_cast<PersGridCtrl*>(Panels::ItemsSelector);
    // The add button of the user images asks the host for a picture.
    if (GameObject* add = images ? images->AddBtn : nullptr) {
        auto* pick = add->AddComponent<PickImageBtn>();
        pick->GetImageFor = PickImageFor::mc_user_skin;
        pick->AndroidLinkScript = link;
    }
    // The picture backdrop's button, shown with object 7 beside the item strip.
    if (picker) {
        GameObject* host = picker->gameObject()->parent() ? picker->gameObject()->parent() : s.uiRoot;
        PickImageBtn* backdrop =
            PictureButton(host, "GetImageBtn", PickImageFor::panorama, link);
        picker->ObjImageBtn = backdrop->gameObject();
        backdrop->gameObject()->SetActive(false);
    }
    if (GameObject* land = FindLandControls())
        BuildLandBrowser(land, link);
    else
        engine::Log::Dev("no land controls: the land browser and the block-map button are not in the editor");
}

}  // namespace zendra::app
