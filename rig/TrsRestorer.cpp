/*
 * Turns a character type number into a posed and dressed rig. Def looks the number up in the
 * parsed table, and the entry names the rig setup, meshes and materials that RestoreTrs and
 * SetGeos then load and put on the bones and pieces. The active character is reached through SM,
 * which also supplies the skin pictures. SetGeosForGhost loads nothing: it copies meshes from the
 * active character, so that character has to be dressed first.
 */
#include "rig/TrsRestorer.h"

#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SkinPictures.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "rig/CharsDescripts.h"
#include "rig/MeshController.h"
#include "rig/TrsFile.h"

namespace zendra {

namespace {

// Ghost g's geometry holder (0 or 1): the ghosts are built from the character template.
MeshController* GhostMeshCtrlr(int g) {
    const auto& ghosts = GhostsManager::GhostGO;
    return g >= 0 && static_cast<size_t>(g) < ghosts.size() && ghosts[static_cast<size_t>(g)]
               ? ghosts[static_cast<size_t>(g)]->GetComponent<MeshController>()
               : nullptr;
}

using Materials = std::vector<std::shared_ptr<engine::Material>>;

// Bone lists of the skinned pieces 0-5 (the skin weights in the meshes index into these).
const std::vector<int> kPieceBones[6] = {{1, 0, 2}, {4}, {6, 8}, {5, 7}, {10, 12}, {9, 11}};

// The tail piece has no entry in kPieceBones, so SetSkinBonesOrder leaves its bone list alone.
constexpr int kTailPiece = 6;
// The order matches the mesh numbers used in SetGeos: bone 15 takes mesh EarRMesh and bone 16
// takes EarRMesh + 1.
constexpr int kEarBones[2] = {15, 16};
constexpr int kTailBones[2] = {17, 18};

// Model-space rest matrix of a node: the node chain's placements composed from the root down.
engine::Mat4 NodeMatrix(const engine::Model& model, int node) {
    engine::Mat4 m(1.0f);
    // Each parent is multiplied on the left, so for root, hip, knee the result is root * hip *
    // knee. The guard ends the walk after as many steps as there are nodes, even if the parent
    // links form a loop.
    for (int n = node, guard = 0; n >= 0 && guard < static_cast<int>(model.nodes.size()); ++guard) {
        const auto& nd = model.nodes[static_cast<size_t>(n)];
        m = engine::TRS(nd.position, nd.rotation, nd.scale) * m;
        n = nd.parent;
    }
    return m;
}

// Gives a weighted mesh its missing bind poses from the first node that shows it with a skin. Each
// pose is the inverse of the joint's rest matrix, which carries a vertex from model space into
// that joint's space. Meshes that already have poses are left alone.
void FillBindPoses(const engine::Model& model, engine::Mesh& mesh, int meshIndex) {
    if (mesh.boneWeights.empty() || !mesh.bindPoses.empty()) return;
    for (const auto& node : model.nodes) {
        if (node.mesh != meshIndex || node.skin < 0) continue;
        const auto& skin = model.skins[static_cast<size_t>(node.skin)];
        std::vector<engine::Mat4> poses;
        poses.reserve(skin.joints.size());
        // A joint without a node gets the identity matrix instead of being dropped, so later poses
        // keep the index that the skin weights refer to.
        for (int j : skin.joints)
            poses.push_back(j >= 0 ? glm::inverse(NodeMatrix(model, j)) : engine::Mat4(1.0f));
        mesh.bindPoses = std::move(poses);
        mesh.MarkChanged();
        return;
    }
}

engine::SkinnedMeshRenderer* SkinnedOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

engine::GameObject* Geo(const MeshesStruct& ms, int i) {
    // A negative index becomes a huge value in the cast and fails the same bounds check, giving
    // nullptr.
    return static_cast<size_t>(i) < ms.GeoGOs.size() ? ms.GeoGOs[static_cast<size_t>(i)] : nullptr;
}

// Finds the holder by way of the body piece, so piece 0 must be a direct child of the object that
// carries the MeshController.
MeshController* ControllerOf(const MeshesStruct& ms) {
    engine::GameObject* body = Geo(ms, 0);
    engine::GameObject* owner = body ? body->parent() : nullptr;
    return owner ? owner->GetComponent<MeshController>() : nullptr;
}

// Picks slots by index into the shared list: order {2, 0} over materials A, B, C gives C, A. An
// index outside the list gives an empty slot, so the slots after it do not shift.
Materials SlotsFrom(const Materials& shared, const std::vector<int>& order) {
    Materials slots;
    slots.reserve(order.size());
    for (int n : order)
        slots.push_back(n >= 0 && static_cast<size_t>(n) < shared.size() ? shared[static_cast<size_t>(n)]
                                                                         : nullptr);
    return slots;
}

void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// The rigid mesh of an ear or prop bone.
engine::MeshFilter* FilterOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
}
engine::MeshRenderer* RendererOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}

MeshController* ActiveMeshController() {
    const int a = SM::ActiveAnimController;
    return a >= 0 && static_cast<size_t>(a) < SM::MeshControllers.size()
               ? SM::MeshControllers[static_cast<size_t>(a)]
               : nullptr;
}

}  // namespace

LoadedMesh LoadMeshResource(const std::string& folder, const std::string& name) {
    LoadedMesh out;
    out.model = engine::Resources::LoadModel(folder + Constansts::Slash + name);
    if (!out.model || out.model->meshes.empty()) return LoadedMesh{};
    // Mesh 0 is the fallback when no node has the requested name or the named node carries no
    // mesh.
    int index = 0;
    if (int node = out.model->FindNode(name);
        node >= 0 && out.model->nodes[static_cast<size_t>(node)].mesh >= 0)
        index = out.model->nodes[static_cast<size_t>(node)].mesh;
    out.mesh = out.model->meshes[static_cast<size_t>(index)];
    FillBindPoses(*out.model, *out.mesh, index);
    return out;
}

engine::Transform* RigBone(engine::GameObject* character, int bone) {
    if (!character || bone < 0 || bone >= Constansts::BonesCount) return nullptr;
    return character->transform().Find(Constansts::RigName +
                                       Constansts::ByteBoneNames[static_cast<size_t>(bone)]);
}

void TrsRestorer::Awake() {
    // Registration comes before the read, so the restorer can be reached even when the text is
    // missing. The table is then empty and Def returns nullptr for every number.
    SM::TrsRestore = this;
    auto text = engine::Resources::LoadText(Constansts::CharsDescriptFile);
    if (!text) {
        engine::Log::Dev(Constansts::CharsDescriptFile + " is missing: no character types");
        CharsDefs.clear();
        return;
    }
    LoadDescriptions(*text);
}

void TrsRestorer::OnDestroy() {
    // The pointer is cleared only if it still names this object, so a restorer registered later
    // stays in place.
    if (SM::TrsRestore == this) SM::TrsRestore = nullptr;
}

void TrsRestorer::LoadDescriptions(std::string_view text) {
    CharsDescriptsResult parsed = ParseCharsDescripts(text);
    for (const auto& d : parsed.diagnostics) engine::Log::Dev(d);
    // Def hands out pointers into this table, so a pointer obtained before this call must not be
    // used after it.
    CharsDefs = std::move(parsed.types);
}

const CharacterInfoStruct* TrsRestorer::Def(int persType) const {
    if (persType >= 0 && static_cast<size_t>(persType) < CharsDefs.size())
        return &CharsDefs[static_cast<size_t>(persType)];
    engine::Log::Dev("character type " + std::to_string(persType) + " is not among the " +
                     std::to_string(CharsDefs.size()) + " types");
    return nullptr;
}

// The whole setup is read and checked before the first bone moves, so a failure leaves no
// half-placed rig. Only local positions are written; rotations and scales stay as they are.
bool TrsRestorer::RestoreTrs(int persType, std::span<engine::Transform* const> bonesToRestore) {
    const CharacterInfoStruct* d = Def(persType);
    if (!d) return false;
    const std::string name = Constansts::TrsResFolderNew + Constansts::Slash + d->TrsResourceName;
    auto bytes = engine::Resources::LoadBytes(name);
    std::optional<TrsBones> bones = bytes ? ReadTrsBones(*bytes) : std::nullopt;
    if (!bones) {
        engine::Log::Dev("rig setup " + name + (bytes ? " is damaged or short" : " is missing"));
        return false;
    }
    // Stops at the shorter of the two lists, and a null entry skips its bone without shifting the
    // ones after it.
    for (size_t i = 0; i < bones->size() && i < bonesToRestore.size(); ++i)
        if (bonesToRestore[i]) bonesToRestore[i]->localPosition = (*bones)[i];
    engine::Resources::ReleaseUnused();
    return true;
}

bool TrsRestorer::RestoreTrsWithFeet(int persType, engine::GameObject* character) {
    std::array<engine::Transform*, Constansts::BonesCount> bones{};
    for (int b = 0; b < Constansts::BonesCount; ++b) bones[static_cast<size_t>(b)] = RigBone(character, b);
    if (!RestoreTrs(persType, bones)) return false;
    // RestoreTrs has already succeeded with this type, so the lookup cannot return nullptr here.
    const CharacterInfoStruct* d = Def(persType);
    auto bytes =
        engine::Resources::LoadBytes(Constansts::TrsResFolderNew + Constansts::Slash + d->TrsResourceName);
    auto feet = bytes ? ReadTrsFeet(*bytes) : std::nullopt;
    // Missing foot records are not a failure: a setup of 228 bytes places the bones, leaves the
    // foot points where they are and still returns true.
    if (!feet) return true;
    for (size_t i = 0; i < feet->size(); ++i)
        if (engine::Transform* t = character->transform().Find(kFootIkPaths[i]))
            t->localPosition = (*feet)[i];
    return true;
}

// Dresses the pieces in a fixed order: materials, meshes, slots, ears and tail, bindings, then
// skin. The ears and tail bones come from SM's active character and not from meshesStructure, so
// both must belong to the same character. An unknown type returns before anything changes.
void TrsRestorer::SetGeos(int persType, MeshesStruct& meshesStructure) {
    const CharacterInfoStruct* d = Def(persType);
    if (!d) return;
    MeshController* owner = ControllerOf(meshesStructure);
    std::vector<std::shared_ptr<engine::Model>> models;

    // The skin shown before dressing, kept when the chosen user skin has gone.
    std::shared_ptr<engine::Texture> previousSkin;
    // Has to be read before step 1 and step 3 replace the materials, after which the old texture
    // can no longer be reached through the body.
    if (auto* body = SkinnedOf(Geo(meshesStructure, 0)); body && body->material())
        previousSkin = body->material()->mainTexture;

    // 1. The head owns the type's material instances; every other piece shares them.
    Materials shared;
    shared.reserve(d->MtlResources.size());
    for (const auto& m : d->MtlResources) {
        auto res = engine::Resources::LoadMaterial(Constansts::MtlsResFolder + Constansts::Slash + m);
        // Cloning keeps the skin set in step 6 out of the loaded resource. A material that fails
        // to load still takes its place as nullptr, because the slot orders index into this list.
        shared.push_back(res ? res->Clone() : nullptr);
    }
    auto* head = SkinnedOf(Geo(meshesStructure, 1));
    if (head) head->materials = shared;

    // 2. Meshes of the six body pieces.
    for (int i = 0; i <= 5; ++i) {
        auto* piece = SkinnedOf(Geo(meshesStructure, i));
        if (!piece) continue;
        LoadedMesh lm = LoadMeshResource(Constansts::CharsResFolder, MeshName(*d, i));
        // Assigned even when loading failed, so the piece ends up without a mesh instead of
        // keeping the previous type's.
        piece->sharedMesh = lm.mesh;
        if (lm.model) models.push_back(lm.model);
    }

    // 3. Material slots of body, limbs and tail.
    for (int i = 0; i < Constansts::SkinnedGeoCount; ++i) {
        // The head already holds the full list in its own order. The body uses BodyMtlsOrder, and
        // pieces 2 and up, the tail included, use ArmsMtlsOrder.
        if (i == 1) continue;
        if (auto* piece = SkinnedOf(Geo(meshesStructure, i)))
            piece->materials = SlotsFrom(shared, i == 0 ? d->BodyMtlsOrder : d->ArmsMtlsOrder);
    }

    // 4. Ears and tail live on the active character's rig.
    if (AnimsController* a = SM::CurrAnimController()) {
        // Ears are rigid meshes sitting on their bones, so they need no bone list. A type without
        // them only has the bones switched off; the old meshes stay there unseen.
        if (!HasEars(*d)) {
            for (int b : kEarBones) SetActive(a->bones[static_cast<size_t>(b)], false);
        } else {
            for (int side = 0; side < 2; ++side) {
                engine::Transform* ear = a->bones[static_cast<size_t>(kEarBones[side])];
                LoadedMesh lm = LoadMeshResource(Constansts::CharsResFolder, MeshName(*d, EarRMesh + side));
                if (lm.model) models.push_back(lm.model);
                if (auto* f = FilterOf(ear)) f->mesh = lm.mesh;
                if (auto* r = RendererOf(ear)) r->materials = shared;
                SetActive(ear, true);
            }
        }
        auto* tail = SkinnedOf(Geo(meshesStructure, kTailPiece));
        const bool hasTail = HasTail(*d);
        // For a type without a tail the old mesh stays on the piece, which is simply switched off
        // below together with bones 17 and 18.
        if (hasTail && tail) {
            LoadedMesh lm = LoadMeshResource(Constansts::CharsResFolder, MeshName(*d, TailMesh));
            tail->sharedMesh = lm.mesh;
            if (lm.model) models.push_back(lm.model);
        }
        if (engine::GameObject* t = Geo(meshesStructure, kTailPiece)) t->SetActive(hasTail);
        for (int b : kTailBones) SetActive(a->bones[static_cast<size_t>(b)], hasTail);
    }
    // Replacing the list lets go of the previous type's models only now, when the pieces already
    // have their new meshes, and before ReleaseUnused runs at the end.
    if (owner) owner->heldModels = std::move(models);

    // 5. Bindings.
    SetSkinBonesOrder(meshesStructure);

    // 6. The skin of mc types.
    AnimsController* active = SM::CurrAnimController();
    MeshController* activeMeshes = ActiveMeshController();
    // The map type is looked up from the active character's PersType, not from the persType
    // argument, so PersType must already be set when SetGeos is called.
    const CharacterInfoStruct* activeDef = active ? Def(active->PersType) : nullptr;
    if (activeDef && activeMeshes && activeDef->TypeOfMap == MapType::mc) {
        const MeshesStruct& ms = activeMeshes->MeshesStruct;
        std::shared_ptr<engine::Texture> skin;
        if (ms.UserTexture) {
            const SkinPictures& pics = SM::Pictures;
            const int count = pics.UserSkinsCount ? pics.UserSkinsCount() : 0;
            // Valid numbers run from 0 to count - 1: with three user skins, number 3 falls back to
            // the previous skin and shows the message. Without a UserSkinsCount callback the count
            // is 0, so every number takes that path.
            if (ms.TextureFileIndex >= 0 && ms.TextureFileIndex < count) {
                skin = pics.UserSkin(ms.TextureFileIndex);
            } else {
                skin = previousSkin;
                DebugDisplay::DisplayError("User texture is missing");
            }
        } else if (SM::Pictures.BuiltInSkin) {
            skin = SM::Pictures.BuiltInSkin(ms.TextureFileIndex);
        }
        // A skin number beyond the catalogue keeps what the material brings rather than blanking it.
        if (skin)
            for (int i = 0; i < Constansts::SkinnedGeoCount; ++i)
                if (auto* piece = SkinnedOf(Geo(meshesStructure, i)); piece && piece->material())
                    piece->material()->mainTexture = skin;
    }

    // 7.
    engine::Resources::ReleaseUnused();
}

// Works for the active character and for ghosts alike, since it finds the rig through the body
// piece's parent. RigName ends in a slash, which is cut off to find the root bone itself.
void TrsRestorer::SetSkinBonesOrder(MeshesStruct& meshesStructure) {
    engine::GameObject* body = Geo(meshesStructure, 0);
    engine::GameObject* character = body ? body->parent() : nullptr;
    if (!character) return;
    engine::Transform* root =
        character->transform().Find(Constansts::RigName.substr(0, Constansts::RigName.size() - 1));
    for (int i = 0; i < 6; ++i) {
        auto* piece = SkinnedOf(Geo(meshesStructure, i));
        if (!piece) continue;
        piece->bones.clear();
        // The order must match the weights in the mesh: on piece 2, weight index 0 means bone 6
        // and index 1 means bone 8. A bone that is not found is still added as nullptr, which
        // keeps the later indices right.
        for (int b : kPieceBones[i]) piece->bones.push_back(RigBone(character, b));
        piece->rootBone = root;
    }
}

void TrsRestorer::SetGeosForGhost(int persType, int ghostMeshCtrlrInd) {
    MeshController* ghost = GhostMeshCtrlr(ghostMeshCtrlrInd);
    if (!ghost) {
        engine::Log::Dev("ghost " + std::to_string(ghostMeshCtrlrInd) + " has no geometry holder");
        return;
    }
    SetGeosForGhost(persType, *ghost);
}

// persType decides only the ears, the tail and the number stored on the ghost; the meshes come
// from whatever the active character wears. It should therefore be the type that character was
// last dressed as.
void TrsRestorer::SetGeosForGhost(int persType, MeshController& ghost) {
    const CharacterInfoStruct* d = Def(persType);
    MeshController* a = ActiveMeshController();
    AnimsController* ac = SM::CurrAnimController();
    if (!d || !a) return;
    engine::GameObject* g = ghost.gameObject();
    // 1. Shared meshes; the ghost keeps its own materials.
    for (int i = 0; i < Constansts::SkinnedGeoCount; ++i) {
        auto* mine = ghost.Piece(i);
        auto* theirs = a->Piece(i);
        // A piece the active character lacks clears the ghost's mesh, so nothing from an earlier
        // copy remains visible.
        if (mine) mine->sharedMesh = theirs ? theirs->sharedMesh : nullptr;
    }
    // 2. Ears.
    for (int side = 0; side < 2; ++side) {
        engine::Transform* ear = RigBone(g, kEarBones[side]);
        if (!HasEars(*d)) {
            SetActive(ear, false);
            continue;
        }
        // Without an active controller the source is null, and the ghost's ear is shown with an
        // empty mesh.
        auto* from = ac ? FilterOf(ac->bones[static_cast<size_t>(kEarBones[side])]) : nullptr;
        if (auto* f = FilterOf(ear)) f->mesh = from ? from->mesh : nullptr;
        SetActive(ear, true);
    }
    // 3. Tail.
    const bool hasTail = HasTail(*d);
    for (int b : kTailBones) SetActive(RigBone(g, b), hasTail);
    if (static_cast<size_t>(kTailPiece) < ghost.MeshesStruct.GeoGOs.size() &&
        ghost.MeshesStruct.GeoGOs[kTailPiece])
        ghost.MeshesStruct.GeoGOs[kTailPiece]->SetActive(hasTail);
    // 4.
    ghost.PersType = static_cast<uint8_t>(persType);
    // The ghost has its own skeleton, so the copied meshes are bound to the ghost's bones and not
    // to those of the active character.
    SetSkinBonesOrder(ghost.MeshesStruct);
    SetGhostLimbsShape(ghost);
}

void TrsRestorer::SetGhostLimbsShape(int ghostMeshCtrlrInd) {
    // A ghost that does not exist is passed over silently here, whereas SetGeosForGhost logs it.
    if (MeshController* ghost = GhostMeshCtrlr(ghostMeshCtrlrInd))
        SetGhostLimbsShape(*ghost);
}

void TrsRestorer::SetGhostLimbsShape(MeshController& ghost) {
    AnimsController* ac = SM::CurrAnimController();
    MeshController* a = ActiveMeshController();
    // The test uses the active character's type, not the ghost's. When that type has no limb
    // shapes, the ghost's weights keep their last values.
    if (!ac || !a || !HasLimbShapes(ac->PersType)) return;
    // Pieces 2 to 5 are the limbs; body, head and tail are not reshaped. The weight goes to blend
    // shape 0 of each.
    for (int i = 2; i <= 5; ++i)
        if (auto* piece = ghost.Piece(i)) piece->SetBlendShapeWeight(0, a->LimbsShape);
}

}  // namespace zendra
