// The outfit operations of the scene manager: character type, skin, hand props, hat, the free
// prop's object, limb shape, and the size and texture-scroll steps.

#include "animation/AnimsController.h"
#include "appearance/HatsLoader.h"
#include "appearance/ObjectsStorer.h"
#include "appearance/PropsStorer.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "core/GameEventManager.h"
#include "core/SkinPictures.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "lands/PropChunk.h"
#include "rig/HatSeat.h"
#include "rig/MeshController.h"
#include "rig/TrsRestorer.h"

namespace zendra {
namespace {

// Indexes into AnimsController::bones: the game objects at these two bones carry the MeshFilter
// and MeshRenderer of the hand props.
constexpr int kRightPropBone = 13;
constexpr int kLeftPropBone = 14;
constexpr int kUserPropBase = 101;  // codes from here on name user prop images
constexpr uint8_t kPanoramaObject = 7;
// Size steps land on the bounds only up to float rounding (0.3f - 0.1f is not 0.2f); a value
// this close to a bound counts as reaching it, so the bounds stay exclusive as intended.
constexpr float kBoundSlack = 1e-4f;

bool StrictlyBetween(float v, float lo, float hi) {
    return v > lo + kBoundSlack && v < hi - kBoundSlack;
}

// The sign is tested before the cast, since a negative index would turn into a huge size_t. A slot
// in range can still hold nullptr, so callers check the result.
AnimsController* Controller(int i) {
    return i >= 0 && static_cast<size_t>(i) < SM::AnimsControllers.size()
               ? SM::AnimsControllers[static_cast<size_t>(i)]
               : nullptr;
}

MeshController* Meshes(int i) {
    return i >= 0 && static_cast<size_t>(i) < SM::MeshControllers.size()
               ? SM::MeshControllers[static_cast<size_t>(i)]
               : nullptr;
}

// The character's stored prop code of one hand, or nullptr when the list is short.
uint8_t* HandCode(int i, bool right) {
    // Must be a reference: SetupProps writes through the returned pointer into the manager's own
    // list. The pointer holds only until that list is resized.
    auto& list = right ? SM::propTypes : SM::lHandPropTypes;
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

engine::GameObject* PropHolder(int i, bool right) {
    AnimsController* a = Controller(i);
    engine::Transform* t = a ? a->bones[right ? kRightPropBone : kLeftPropBone] : nullptr;
    return t ? t->gameObject() : nullptr;
}

std::shared_ptr<engine::Material> LoadMtl(const std::string& name) {
    return engine::Resources::LoadMaterial(Constansts::MtlsResFolder + Constansts::Slash + name);
}

// Rebuilds what one hand shows from its stored code. 0 is an empty hand, codes from 1 take
// catalogue entry code - 1, and codes from 101 take user picture code - 101. Code 4 thus shows
// entry 3, and code 103 shows user picture 2.
void SetupHandProp(int charInd, bool right) {
    const uint8_t* codePtr = HandCode(charInd, right);
    engine::GameObject* holder = PropHolder(charInd, right);
    auto* renderer = holder ? holder->GetComponent<engine::MeshRenderer>() : nullptr;
    auto* filter = holder ? holder->GetComponent<engine::MeshFilter>() : nullptr;
    if (!codePtr || !renderer || !filter) return;
    const int code = *codePtr;

    if (code >= kUserPropBase) {
        const int n = code - kUserPropBase;
        const SkinPictures& pics = SM::Pictures;
        const int count = pics.UserPropsCount ? pics.UserPropsCount() : 0;
        // With two user pictures left, code 103 gives n = 2 and stops here. The stored code and
        // whatever the hand showed before stay as they were.
        if (n >= count) {
            DebugDisplay::DisplayError("userProp deleted", 2);
            return;
        }
        renderer->SetEnabled(true);
        renderer->SetMaterial(pics.UserPropMtl ? pics.UserPropMtl() : nullptr);
        PropChunk::ReadAndCreatePrChunk(filter, pics.UserProp ? pics.UserProp(n) : nullptr);
        return;
    }

    const PropsStorer* props = SM::PropsStoreScript;
    // This is -1 for code 0; the test code >= 1 in `known` comes before the cast, so that value
    // never indexes the list.
    const int entry = code - 1;
    // Code 100 is never made, and a code beyond the catalogue can only come from a damaged scene:
    // both show no prop rather than reading past the list.
    const bool known = code >= 1 && props && static_cast<size_t>(entry) < props->PropsInfos.size();
    if (code != 0 && !known)
        engine::Log::Dev("prop code " + std::to_string(code) + " names no prop; the hand stays empty");
    if (code == 0 || !known) {
        renderer->SetEnabled(false);
    } else {
        const PropInfoStruct& info = props->PropsInfos[static_cast<size_t>(entry)];
        renderer->SetEnabled(true);
        // The character owns its copy, so rescaling touches only this hand.
        LoadedMesh lm = LoadMeshResource(Constansts::PropsResFolder, info.PropMeshResource);
        std::shared_ptr<engine::Mesh> copy;
        if (lm.mesh) {
            copy = std::make_shared<engine::Mesh>(*lm.mesh);
            copy->name = "m" + std::to_string(SM::nextNameNumber++);
            copy->MarkChanged();
        }
        // Assigned even when loading failed: a null mesh then replaces the previous prop's.
        filter->mesh = copy;
        // Own material instances: the texture scroll is per character and hand.
        renderer->materials.clear();
        for (const auto& m : info.MtlsResources) {
            auto res = LoadMtl(m);
            // A material that fails to load still takes its place as nullptr, so the later ones
            // keep their index.
            renderer->materials.push_back(res ? res->Clone() : nullptr);
        }
    }
    // Comes after the old mesh and materials have been replaced, as the holder would still be
    // using them before that.
    engine::Resources::ReleaseUnused();
    GameEventManager::TriggerViewChanged();
}

// The renderer owns the result. SetupHandProp clears the materials, so fetch the pointer anew for
// each use rather than keep it.
engine::Material* PropMaterial(int persInd, bool right) {
    engine::GameObject* holder = PropHolder(persInd, right);
    auto* renderer = holder ? holder->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->material() ? renderer->material().get() : nullptr;
}

}  // namespace

// Acts on the active character and checks everything first, so a type without a definition changes
// nothing. The hat is refitted last, once the meshes and bones of the new type have been set.
void SM::SetPersType(int persTypeParam) {
    AnimsController* a = CurrAnimController();
    MeshController* m = Meshes(ActiveAnimController);
    if (!a || !m || !TrsRestore || !TrsRestore->Def(persTypeParam)) return;
    a->PersType = static_cast<uint8_t>(persTypeParam);
    TrsRestore->SetGeos(persTypeParam, m->MeshesStruct);
    TrsRestore->RestoreTrs(persTypeParam, a->bones);
    FitHat(*a);
}

void SM::FitHat(const AnimsController& a) {
    if (!a.Hat) return;
    if (engine::Transform* seat = a.Hat->transform().parent())
        if (auto* fit = seat->gameObject()->GetComponent<HatSeat>()) fit->Fit();
}

void SM::SetSkin(const std::shared_ptr<engine::Texture>& textureParam) {
    if (MeshController* m = Meshes(ActiveAnimController)) {
        SetSkin(textureParam, m->MeshesStruct.GeoGOs);
    } else if (textureParam) {
        TextureForSkinMesh = textureParam;
    }
}

void SM::SetSkin(const std::shared_ptr<engine::Texture>& textureParam,
                 const std::vector<engine::GameObject*>& geosGOs) {
    // A null texture, which a skin number without an image gives, keeps the current skin.
    if (!textureParam) return;
    TextureForSkinMesh = textureParam;
    if (geosGOs.empty() || !geosGOs[0]) return;
    for (engine::GameObject* go : geosGOs) {
        auto* r = go ? go->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
        if (r && r->material()) r->material()->mainTexture = textureParam;
    }
}

void SM::SetupProps(int propTypeParam) {
    // A choice other than 0 is stored one higher, which SetupHandProp takes off again: choice 3
    // becomes code 4 and shows entry 3, while choice 100 becomes 101, the first user picture.
    const int code = propTypeParam == 0 ? 0 : propTypeParam + 1;
    uint8_t* stored = HandCode(ActiveAnimController, SetRtHandProp);
    MeshController* m = Meshes(ActiveAnimController);
    // The code must fit the uint8_t it is stored in, so the highest choice accepted is 254.
    if (!stored || code < 0 || code > 255) return;
    *stored = static_cast<uint8_t>(code);
    if (SetRtHandProp) {
        SetupRProp(ActiveAnimController);
        // SetPropScale works by ratios from this value, so it must return to 1 when the hand gets
        // a fresh mesh.
        if (m) m->RtPropScale = 1.0f;
    } else {
        SetupLProp(ActiveAnimController);
        if (m) m->LfPropScale = 1.0f;
    }
    // SetupHandProp returns before its own signal for a user picture, so the view is told here as
    // well.
    GameEventManager::TriggerViewChanged();
}

// Works for any character, not just the active one, and takes the code as stored. The scale field
// is left alone, so a caller has to bring it in line with the new mesh, as SetupProps does.
void SM::SetupRProp(int charInd) {
    SetupHandProp(charInd, true);
}

void SM::SetupLProp(int charInd) {
    SetupHandProp(charInd, false);
}

void SM::SetupHat(int hatInd) {
    AnimsController* a = CurrAnimController();
    if (!a) return;
    // A negative index wraps to a huge size_t and fails this test. The number is stored even when
    // there is no hat object to show it.
    if (static_cast<size_t>(ActiveAnimController) < HatTypes.size())
        HatTypes[static_cast<size_t>(ActiveAnimController)] = static_cast<uint8_t>(hatInd);
    engine::GameObject* hat = a->Hat;
    if (!hat) return;
    const HatsLoader* hats = HatsStoreScript;
    // Every hat the picker offers can be worn (the catalogue's later entries too).
    const bool shown = hatInd >= 1 && hats && static_cast<size_t>(hatInd) < hats->HatsInfos.size();
    // Unlike hand codes, hat numbers index the catalogue directly: hat 3 is HatsInfos[3], and 0
    // hides the hat.
    if (shown) {
        const PropInfoStruct& info = hats->HatsInfos[static_cast<size_t>(hatInd)];
        hat->SetActive(true);
        if (auto* f = hat->GetComponent<engine::MeshFilter>())
            f->mesh = LoadMeshResource("Caps", info.PropMeshResource).mesh;
        if (auto* r = hat->GetComponent<engine::MeshRenderer>())
            r->SetMaterial(info.MtlsResources.empty() ? nullptr : LoadMtl(info.MtlsResources[0]));
        FitHat(*a);
    } else {
        hat->SetActive(false);
    }
    engine::Resources::ReleaseUnused();
}

void SM::SetupObject(int propTypeParam) {
    const ObjectsStorer* objs = ObjectsStoreScript;
    const PropInfoStruct* entry =
        objs && propTypeParam >= 0 && static_cast<size_t>(propTypeParam) < objs->ObjsInfos.size()
            ? &objs->ObjsInfos[static_cast<size_t>(propTypeParam)]
            : nullptr;
    // Entries with either of these mesh names, and numbers outside the catalogue, hide the free
    // prop and are recorded as object 0.
    if (!entry || entry->PropMeshResource == Constansts::none || entry->PropMeshResource == "willBe") {
        if (!entry) engine::Log::Dev("object " + std::to_string(propTypeParam) + " is not in the catalogue");
        if (FreeProp) FreeProp->SetActive(false);
        TypeOfObject = 0;
    } else {
        TypeOfObject = static_cast<uint8_t>(propTypeParam);
        engine::GameObject* child = nullptr;
        if (FreeProp) {
            FreeProp->SetActive(true);
            if (FreeProp->transform().childCount() > 0)
                child = FreeProp->transform().GetChild(0)->gameObject();
        }
        if (child) {
            if (auto* f = child->GetComponent<engine::MeshFilter>())
                f->mesh = LoadMeshResource(Constansts::ObjsResFolder, entry->PropMeshResource).mesh;
            if (auto* r = child->GetComponent<engine::MeshRenderer>()) {
                r->materials.clear();
                for (const auto& m : entry->MtlsResources) r->materials.push_back(LoadMtl(m));
            }
        }
        // Must follow the material loop, because the picture goes into the first material.
        // SetPanoramaImage also sets the height scale from the picture, 0.5 for one of 800 x 400,
        // so any other object puts the scale back to 1.
        if (TypeOfObject == kPanoramaObject) {
            ReadPanoramaInfo();
        } else if (child) {
            child->transform().localScale = engine::Vec3(1.0f);
        }
    }
    engine::Resources::ReleaseUnused();
}

bool SM::IsCharWithShapes(int charInd) {
    AnimsController* a = Controller(charInd);
    return a && HasLimbShapes(a->PersType);
}

void SM::SetLimbsShape(int charInd) {
    MeshController* m = Meshes(charInd);
    if (!m || !IsCharWithShapes(charInd)) return;
    for (int i = 2; i <= 5; ++i)
        if (auto* piece = m->Piece(i)) piece->SetBlendShapeWeight(0, m->LimbsShape);
}

void SM::TweakLimbsShape(float scaleIncrem) {
    MeshController* m = Meshes(ActiveAnimController);
    if (!m) return;
    const float next = MyUtils::SnapToStep(m->LimbsShape + scaleIncrem, Constansts::LimbsShapeStep);
    // A step out of range is refused, not clamped: at 100 a step up leaves 100. Both ends are
    // allowed, unlike the sizes checked by StrictlyBetween.
    if (next < 0.0f || next > 100.0f) return;
    m->LimbsShape = next;
    SetLimbsShape(ActiveAnimController);
}

void SM::SetPropOrHatScale(float scaleIncrem, Dressed what) {
    switch (what) {
        case Dressed::handProp:
            SetPropScale(scaleIncrem);
            break;
        case Dressed::hat: {
            AnimsController* a = CurrAnimController();
            engine::GameObject* hat = a ? a->Hat : nullptr;
            if (!hat) return;
            const float next = MyUtils::SnapToStep(hat->transform().localScale.x + scaleIncrem, Constansts::PropScaleStep);
            if (StrictlyBetween(next, Constansts::HatMinScale, Constansts::HatMaxScale))
                hat->transform().localScale = engine::Vec3(next);
            break;
        }
        case Dressed::limbs:
            // The size increment is turned into shape steps: 0.1 * 10 gives one LimbsShapeStep up,
            // -0.1 one down.
            TweakLimbsShape(Constansts::LimbsShapeStep * scaleIncrem * 10.0f);
            break;
        default:
            return;
    }
    EditorDocument::Changed(what == Dressed::handProp ? DocChange::Prop : DocChange::Outfit);
}

void SM::SetPropScale(float scaleIncrem) {
    MeshController* m = Meshes(ActiveAnimController);
    if (!m) return;
    float& stored = SetRtHandProp ? m->RtPropScale : m->LfPropScale;
    const float old = stored;
    const float next = MyUtils::SnapToStep(old + scaleIncrem, Constansts::PropScaleStep);
    if (!StrictlyBetween(next, Constansts::PropMinScale, Constansts::PropMaxScale)) return;
    stored = next;
    engine::GameObject* holder = PropHolder(ActiveAnimController, SetRtHandProp);
    auto* filter = holder ? holder->GetComponent<engine::MeshFilter>() : nullptr;
    // The mesh already has the old size, so only the ratio is applied: from 1.0 to 1.2 it is 1.2,
    // then from 1.2 to 1.5 it is 1.25. An old size of 0 has no ratio and is skipped.
    if (filter && filter->mesh && old != 0.0f) PropChunk::ScaleMesh(*filter->mesh, next / old);
}

void SM::SetPropUV(int persInd, bool rtHandProp, float vFloat) {
    if (engine::Material* mtl = PropMaterial(persInd, rtHandProp))
        mtl->mainTextureOffset = engine::Vec2(0.0f, vFloat);
}

float SM::GetPropUV(int persInd, bool rtHandProp) {
    engine::Material* mtl = PropMaterial(persInd, rtHandProp);
    return mtl ? mtl->mainTextureOffset.y : 0.0f;
}

void SM::TweakPropUV(float increm) {
    engine::Material* mtl = PropMaterial(ActiveAnimController, SetRtHandProp);
    if (!mtl) return;
    const float a = MyUtils::SnapToStep(mtl->mainTextureOffset.y + increm, Constansts::V_offsetStep);
    // Steps wrap round: a snapped 0.0625 jumps to -0.5, and -0.5625 jumps to 0. The upper limit
    // lies a little above 0, so 0 itself stays in range despite rounding.
    if (a > -0.5f && a < 0.05f) {
        mtl->mainTextureOffset = engine::Vec2(0.0f, a);
    } else if (a < -0.5f) {
        mtl->mainTextureOffset = engine::Vec2(0.0f, 0.0f);
    } else if (a > 0.05f) {
        mtl->mainTextureOffset = engine::Vec2(0.0f, -0.5f);
    }
    EditorDocument::Changed(DocChange::Prop);
}

}  // namespace zendra
