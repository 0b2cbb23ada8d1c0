/*
 * Turns taps on small buttons into changes of state shared through statics such as SM, View,
 * Panels, MenuCtrlr and zoomer. Where a control has its own toggle or play flag, the flag names
 * what the next tap will do: the tap applies it, adjusts the button's look and flips it last, so
 * flag and look have to change together. Buttons that other code must find register a static
 * pointer and take it back when destroyed. SceneParticles also keeps a count of the systems
 * playing, which has to follow each start, pause and destruction.
 */
#include "ui/SmallControls.h"

#include <cmath>

#include "ui/View.h"

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "core/Constansts.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "engine/Renderers.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/World.h"
#include "ui/MenuCtrlr.h"
#include "ui/Zoomer.h"
#include "ui/Panels.h"

namespace zendra {

namespace {
// Button pointers are optional in these controls, so null is handled here once for the callers.
void SetSpriteOf(engine::UIButton* b, const std::string& name) {
    if (b) b->spriteName = name;
}
}  // namespace

// ---- Menu button, edit-mode arrows, menu background ----

void CallMenuBtn::Awake() {
    MenuCtrlr::CallMenuBtnScript = this;
    if (!btnSprite) btnSprite = gameObject()->GetComponent<engine::UIButton>();
}

void CallMenuBtn::OnDestroy() {
    // Cleared only while it still points here: if a newer button has registered, destroying the
    // old one must not unhook the new one.
    if (MenuCtrlr::CallMenuBtnScript == this) MenuCtrlr::CallMenuBtnScript = nullptr;
}

void CallMenuBtn::OnClick(const engine::PointerEvent&) {
    // Call is passed on but not flipped; this class only reads it, here and in SetSprite().
    if (MenuCtrlr* m = MenuCtrlr::Current()) m->CallMenu(Call);
}

void CallMenuBtn::SetSprite() { SetSpriteOf(btnSprite, Call ? CallSprite : ReturnSprite); }

void ChangeEditModeBtn::OnClick(const engine::PointerEvent&) {
    if (MenuCtrlr* m = MenuCtrlr::Current()) m->ChangeEditMode(fwd);
}

void bgScript::OnClick(const engine::PointerEvent&) {
    if (MenuCtrl) MenuCtrl->CallMenu(false);
}

// ---- Pose operations ----

void CopyPastePoseBtn::Register() {
    if (!Paste) return;
    Panels::PasteBtn = gameObject();
    gameObject()->SetActive(false);
}

void CopyPastePoseBtn::OnDestroy() {
    if (Panels::PasteBtn == gameObject()) Panels::PasteBtn = nullptr;
}

void CopyPastePoseBtn::OnClick(const engine::PointerEvent&) {
    // Written before the event and the refresh, so both already run with the new value.
    View::pasteWaiting = !Paste;  // a copy offers the paste button until it is pasted
    GameEventManager::TriggerCopyPastePose(Paste ? 1 : 0);
    View::Refresh();
}

void MirrorBonesBtn::OnClick(const engine::PointerEvent&) { GameEventManager::TriggerMirrorBones(1); }

void ZeroPoseBtn::OnClick(const engine::PointerEvent&) { GameEventManager::TriggerSetPoseToZero(1); }

// Holding the button changes what a drag means. Release sets Pan outright and does not bring back
// the type that was active before the press.
void FaceSetBtn::OnPress(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Transformation; }
void FaceSetBtn::OnRelease(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; }

// ---- Ghosts ----

void GhostsToggleBtn::Tap() {
    // Example: toggle starts true, so the first tap sets up the ghost properties, activates the
    // ghost, sets its On flag to true and leaves toggle false. The second tap skips the setup and
    // switches the same ghost off.
    const bool t = toggle;
    if (t) {
        SetSpriteOf(sprite, OnSign);
        SM::SetupGhostsProps();
        SM::SetGhostsByCharInd();
    } else {
        SetSpriteOf(sprite, OffSign);
    }
    if (IsNext) {
        GhostsManager::SetGhostNextActive(t);
        GhostsManager::GhostNextOn = t;
    } else {
        GhostsManager::SetGhostPrevActive(t);
        GhostsManager::GhostPrevOn = t;
    }
    // The switch shows its state: lit while its ghost is on.
    if (sprite) sprite->color = t ? engine::Vec4(1.0f, 0.9f, 0.45f, 1.0f) : engine::Vec4(0.6f, 0.65f, 0.75f, 0.8f);
    toggle = !t;
}

// ---- Outfit ----

void HatSizeBtn::OnClick(const engine::PointerEvent&) {
    // Increm is a signed number of steps: -1 passes minus one PropScaleStep.
    SM::SetPropOrHatScale(Increm * Constansts::PropScaleStep, MenuCtrlr::DressedOn(View::mode.panel));
}

bool HatYPosBtn::Tap() {
    AnimsController* c = SM::CurrAnimController();
    if (!c || !c->Hat) return false;
    // Read and written whole: a write through a reference would leave the drawn hat where it was.
    engine::Vec3 p = c->Hat->transform().localPosition;
    // On the step grid, so that the height shown and the height saved stay the same steps.
    const float y = MyUtils::SnapToStep(p.y + Increm, std::fabs(Increm));
    // Both limits are exclusive. With the defaults a hat at 0.9 moves to 0.95, but the next step
    // would give 1.0, which is not below Max, so the hat stays and no document change is reported.
    if (!(Min < y && y < Max)) return false;
    p.y = y;
    c->Hat->transform().localPosition = p;
    EditorDocument::Changed(DocChange::Outfit);
    return true;
}

void SelHandForPropBtn::OnClick(const engine::PointerEvent&) {
    // Flipped first, so the branches below test the newly chosen hand. An offset of -40 from the
    // right edge becomes 40 from the left one, and the next tap turns it back; the height is kept.
    SM::SetRtHandProp = !SM::SetRtHandProp;
    // Mirrored: as far from the left edge as it was from the right one.
    const float edge = anchor ? std::abs(anchor->offset.x) : 0.0f;
    if (!SM::SetRtHandProp) {
        SetSpriteOf(sprite, LfSprite);
        if (anchor) anchor->anchor = engine::Anchor::Left, anchor->offset = engine::Vec2(edge, anchor->offset.y);
    } else {
        SetSpriteOf(sprite, RtSprite);
        if (anchor) anchor->anchor = engine::Anchor::Right, anchor->offset = engine::Vec2(-edge, anchor->offset.y);
    }
    // These come after the flip so that they run with the new hand.
    if (MenuCtrlr* m = MenuCtrlr::Current()) {
        m->ShowPropUVBtns();
        m->ShowPropScaleBtns();
    }
}

void TweakPropMtlBtn::OnClick(const engine::PointerEvent&) { SM::TweakPropUV(increm * Constansts::V_offsetStep); }
// While the finger is down a drag counts as ScrollFiles; release sets Pan whatever was active
// before.
void TweakPropMtlBtn::OnPress(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::ScrollFiles; }
void TweakPropMtlBtn::OnRelease(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; }

// ---- Scene look ----

void LightToggleBtn::Awake() {
    // The day look is captured once, before a tap can change it. Each tap back to day writes these
    // values again, so they also replace a skybox or intensity set elsewhere in the meantime.
    daySkybox = engine::RenderSettings::skybox;
    if (SceneLight) lightIntens = SceneLight->intensity;
}

void LightToggleBtn::Tap() {
    const bool t = toggle;
    if (t) {
        engine::RenderSettings::skybox = OffSkybox;
        // Night dims the light instead of switching it off.
        if (SceneLight) SceneLight->intensity = 0.1f;
        SetSpriteOf(btnSprite, OffSprite);
    } else {
        engine::RenderSettings::skybox = daySkybox;
        if (SceneLight) SceneLight->intensity = lightIntens;
        SetSpriteOf(btnSprite, OnSprite);
    }
    toggle = !t;
}

void ShowPosesPanelBtn::Awake() {
    if (!btnSprite) btnSprite = gameObject()->GetComponent<engine::UIButton>();
    // The resting height has to be read before the first tap moves the button.
    if (btnSprite) yPos = btnSprite->offset.y;
}

void ShowPosesPanelBtn::OnClick(const engine::PointerEvent&) {
    // With a menu present the click only hands over the wanted state; the menu calls
    // ShowPosesPanel() afterwards. Calling it here as well would flip toggle twice for one tap.
    if (Panels::MenuCtrlrScript)
        Panels::MenuCtrlrScript->DeActivatePosesBtns(toggle);
    else
        ShowPosesPanel();
}

// Changes only the button: its sprite, its height and the flag. With toggle true it moves to
// yShift (132 by default), with false back to yPos.
void ShowPosesPanelBtn::ShowPosesPanel() {
    SetSpriteOf(btnSprite, toggle ? HideSprite : ShowSprite);
    if (btnSprite) btnSprite->offset.y = toggle ? yShift : yPos;
    toggle = !toggle;
}

void ToggleFlatShader::Start() {
    // Emptied first, so that a second run does not list the objects twice.
    modelsWithRenderer.clear();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("ModelGeo")) {
        Model m{go, {}};
        if (auto* r = go->GetComponent<engine::MeshRenderer>()) m.diffuse = r->materials;
        if (auto* r = go->GetComponent<engine::SkinnedMeshRenderer>()) m.diffuse = r->materials;
        modelsWithRenderer.push_back(std::move(m));
    }
}

void ToggleFlatShader::Tap() {
    const bool t = toggle;
    for (Model& m : modelsWithRenderer) {
        std::vector<std::shared_ptr<engine::Material>> mats = m.diffuse;
        if (t)
            for (auto& mat : mats)
                if (mat) {
                    // Cloned because the list holds shared pointers: setting the shader on the
                    // original would also change the material kept in m.diffuse, and the next tap
                    // would have nothing smooth to return to.
                    mat = mat->Clone();
                    mat->shader = "unlit";
                }
        if (auto* r = m.go->GetComponent<engine::MeshRenderer>()) r->materials = mats;
        if (auto* r = m.go->GetComponent<engine::SkinnedMeshRenderer>()) r->materials = mats;
    }
    SetSpriteOf(sprite, t ? DiffuseSprite : FlatSprite);
    toggle = !t;
}

void ToggleSnapToFloorBtn::OnClick(const engine::PointerEvent&) {
    const bool was = SM::SnapToFloor;
    SM::SnapToFloor = !was;
    // Chosen by the old value: if snapping was on, it is now off.
    SetSpriteOf(btnSprite, was ? OffSprite : OnSprite);
}

void CullOffToggle::Start() {
    if (uiToggle_) {
        // The box is set before its handler is attached, so showing the flag at startup does not
        // run SetMaterial() and store it again.
        uiToggle_->Set(Settings::CullOffLandMtl);
        uiToggle_->onChange = [this](bool v) { SetMaterial(v); };
    }
}

void CullOffToggle::SetMaterial(bool checked) {
    if (ChunkRenderer)
        if (auto m = ChunkRenderer->material()) {
            m->shader = checked ? COffSh : COnSh;
            m->twoSided = checked;
        }
    // The flag is kept and stored even when there is no renderer or material to change.
    Settings::CullOffLandMtl = checked;
    Settings::StoreFlag(Settings::CullOffLandMtlKey, checked);
}

// ---- Particles ----

void SceneParticles::Start() {
    // Static, so the first system to start builds the mesh and material and all later ones share
    // them; a change to the material shows on every flake.
    static std::shared_ptr<engine::Mesh> quad;
    static std::shared_ptr<engine::Material> mtl;
    if (!quad) {
        quad = engine::Mesh::UnitQuad();
        mtl = std::make_shared<engine::Material>();
        mtl->name = "Flake";
        mtl->shader = "unlit";
        mtl->twoSided = true;
        mtl->color = engine::Vec4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* f = engine::GameObject::Create("Flake", gameObject());
        // The area is centred in x and z but rises from the object in y: by default x and z run
        // from -9 to 9 and y from 0 to 12.
        f->transform().localPosition =
            engine::Vec3(engine::Random::RangeF(-0.5f, 0.5f) * area.x, engine::Random::RangeF(0.0f, 1.0f) * area.y,
                         engine::Random::RangeF(-0.5f, 0.5f) * area.z);
        f->transform().localScale = engine::Vec3(0.05f);
        f->AddComponent<engine::MeshFilter>()->mesh = quad;
        f->AddComponent<engine::MeshRenderer>()->SetMaterial(mtl);
        flakes_.push_back(f);
        f->SetActive(isPlaying || !hideWhenPaused);
    }
    // A system enters the count here if it starts out playing; from then on Play() and Pause()
    // keep it up to date.
    if (isPlaying) ++playing;
}

void SceneParticles::Play() {
    // Counted only when it was paused, so two calls in a row add one.
    if (!isPlaying) ++playing;
    isPlaying = true;
    for (engine::GameObject* f : flakes_) f->SetActive(true);
}

void SceneParticles::Pause() {
    if (isPlaying) --playing;
    isPlaying = false;
    if (hideWhenPaused)
        for (engine::GameObject* f : flakes_) f->SetActive(false);
}

void SceneParticles::OnDestroy() {
    // A system destroyed while playing must leave the count, or the idle editor would go on
    // drawing for it. Clearing isPlaying keeps a later call from subtracting it again.
    if (isPlaying) --playing;
    isPlaying = false;
}

void SceneParticles::Update() {
    if (!isPlaying) return;
    const float dt = engine::Time::deltaTime;
    for (size_t i = 0; i < flakes_.size(); ++i) {
        engine::Vec3 p = flakes_[i]->transform().localPosition;
        p.y -= fallSpeed * dt;
        // The index shifts the phase, so the flakes do not sway in step. The speed peaks at 0.2
        // units per second, which makes a swing of about 0.57 units from side to side.
        p.x += 0.2f * std::sin(engine::Time::time * 0.7f + static_cast<float>(i)) * dt;
        // Adding the height keeps the overshoot: with a height of 12, a flake at -0.01 goes on at
        // 11.99 and the spacing between flakes is preserved.
        if (p.y < 0.0f) p.y += area.y;
        flakes_[i]->transform().localPosition = p;  // whole, so the drawn flake falls too
    }
}

void PlayPauseParticles::OnClick(const engine::PointerEvent&) {
    if (PartSyst) {
        if (play)
            PartSyst->Play();
        else
            PartSyst->Pause();
    }
    if (btnSprite) btnSprite->color = play ? engine::Vec4(1.0f, 0.9f, 0.45f, 1.0f) : engine::Vec4(0.6f, 0.65f, 0.75f, 0.8f);
    // Flips even without a particle system, so the button's colour still alternates.
    play = !play;
}

}  // namespace zendra
