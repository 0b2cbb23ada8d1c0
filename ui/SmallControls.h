#pragma once
// The button panel's small one-purpose controls: each turns one tap into one call or one switch.
// Toggles start in the state given and flip on each tap; only the land-culling check box is
// stored (preference "CullOffLandMtl").

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class Light;
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
class UIButton;
class UICheckbox;
}  // namespace engine

namespace zendra {

class MenuCtrlr;

class CallMenuBtn : public engine::Component {
public:
    std::string CallSprite = "menu";
    std::string ReturnSprite = "close";
    engine::UIButton* btnSprite = nullptr;
    static inline bool Call = true;  // the next press opens the menu
    void Awake() override;
    void OnDestroy() override;
    void OnClick(const engine::PointerEvent&) override;
    void SetSprite();
};

class ChangeEditModeBtn : public engine::Component {
public:
    bool fwd = true;
    void OnClick(const engine::PointerEvent&) override;
};

class bgScript : public engine::Component {
public:
    MenuCtrlr* MenuCtrl = nullptr;
    void OnClick(const engine::PointerEvent&) override;
};

class CopyPastePoseBtn : public engine::Component {
public:
    bool Paste = false;
    // The paste button registers as SM.PasteBtn and waits hidden for a copied pose (at creation,
    // or once a scene built in code has set Paste).
    void Register();
    void Awake() override { Register(); }
    void OnDestroy() override;
    void OnClick(const engine::PointerEvent&) override;
};

class MirrorBonesBtn : public engine::Component {
public:
    void OnClick(const engine::PointerEvent&) override;
};

class ZeroPoseBtn : public engine::Component {
public:
    void OnClick(const engine::PointerEvent&) override;
};

class FaceSetBtn : public engine::Component {
public:
    void OnPress(const engine::PointerEvent&) override;
    void OnRelease(const engine::PointerEvent&) override;
};

class GhostsToggleBtn : public engine::Component {
public:
    std::string OnSign = "ghost";
    std::string OffSign = "ghost";
    bool IsNext = false;
    bool toggle = true;  // the next tap switches the ghost on
    engine::UIButton* sprite = nullptr;
    void OnClick(const engine::PointerEvent&) override { Tap(); }
    void Tap();
};

class HatSizeBtn : public engine::Component {
public:
    float Increm = 1.0f;
    void OnClick(const engine::PointerEvent&) override;
};

class HatYPosBtn : public engine::Component {
public:
    float Increm = 0.05f;
    float Max = 1.0f;
    float Min = -0.5f;
    void OnClick(const engine::PointerEvent&) override { Tap(); }
    // False when the move was refused (it would reach or pass Min or Max).
    bool Tap();
};

class LightToggleBtn : public engine::Component {
public:
    std::string OnSprite = "light";
    std::string OffSprite = "light_off";
    std::shared_ptr<engine::Material> OffSkybox;  // the night sky; none: no sky
    engine::Light* SceneLight = nullptr;
    bool toggle = true;  // the next tap makes night
    engine::UIButton* btnSprite = nullptr;
    std::shared_ptr<engine::Material> daySkybox;
    float lightIntens = 1.0f;
    void Awake() override;
    void OnClick(const engine::PointerEvent&) override { Tap(); }
    void Tap();
};

class SelHandForPropBtn : public engine::Component {
public:
    std::string RtSprite = "hand_switch";
    std::string LfSprite = "hand_switch";
    engine::UIButton* sprite = nullptr;
    engine::UIButton* anchor = nullptr;
    void OnClick(const engine::PointerEvent&) override;
};

class ShowPosesPanelBtn : public engine::Component {
public:
    std::string ShowSprite = "poses";
    std::string HideSprite = "close";
    float yShift = 132.0f;  // the closing button's height while open: above the panel, not on its top row
    bool toggle = true;  // the next tap opens the poses panel
    engine::UIButton* btnSprite = nullptr;
    float yPos = 0.0f;
    void Awake() override;
    void OnClick(const engine::PointerEvent&) override;
    // Called by the menu once the panel was shown or hidden.
    void ShowPosesPanel();
};

class ToggleFlatShader : public engine::Component {
public:
    std::string FlatSprite = "flat";
    std::string DiffuseSprite = "smooth";
    engine::UIButton* sprite = nullptr;
    bool toggle = true;  // the next tap shades flat
    // Every renderer of the objects tagged "ModelGeo" before the first frame, with the materials
    // it had then; flat shading draws the same textures without light.
    struct Model {
        engine::GameObject* go = nullptr;
        std::vector<std::shared_ptr<engine::Material>> diffuse;
    };
    std::vector<Model> modelsWithRenderer;
    void Start() override;
    void OnClick(const engine::PointerEvent&) override { Tap(); }
    void Tap();
};

class ToggleSnapToFloorBtn : public engine::Component {
public:
    std::string OnSprite = "snap";
    std::string OffSprite = "snap_off";
    engine::UIButton* btnSprite = nullptr;
    void OnClick(const engine::PointerEvent&) override;
};

class TweakPropMtlBtn : public engine::Component {
public:
    float increm = 1.0f;
    void OnClick(const engine::PointerEvent&) override;
    void OnPress(const engine::PointerEvent&) override;
    void OnRelease(const engine::PointerEvent&) override;
};

class CullOffToggle : public engine::Component {
public:
    engine::UICheckbox* uiToggle_ = nullptr;
    engine::MeshRenderer* ChunkRenderer = nullptr;
    std::string COffSh = "twoSided";
    std::string COnSh = "opaque";
    void Start() override;
    void SetMaterial(bool checked);
};

// A drift of small flakes over the scene; the button plays and pauses it.
class SceneParticles : public engine::Component {
public:
    int count = 60;
    engine::Vec3 area{18.0f, 12.0f, 18.0f};  // world units, centred on the object
    float fallSpeed = 0.8f;                  // world units per second
    bool isPlaying = true;
    // Paused flakes are hidden: nothing to draw.
    bool hideWhenPaused = true;
    static inline int playing = 0;  // systems playing now (the idle editor draws while any does)
    void Start() override;
    void Update() override;
    void Play();
    void Pause();
    void OnDestroy() override;

private:
    std::vector<engine::GameObject*> flakes_;
};

class PlayPauseParticles : public engine::Component {
public:
    SceneParticles* PartSyst = nullptr;
    bool play = false;  // false: the first tap pauses (a system that starts playing)
    engine::UIButton* btnSprite = nullptr;
    void OnClick(const engine::PointerEvent&) override;
};

}  // namespace zendra
