/*
 * Builds the object tree of a character or a ghost and returns its top object. Both public
 * functions go through Build, which creates bones first, then attaches parts to them, then
 * restores the rest pose and adds the controller. That order matters, because later steps look up
 * bones by path or number.
 */
#include "rig/CharacterTemplate.h"

#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "rig/HatSeat.h"
#include "rig/MeshController.h"
#include "rig/PoseHandles.h"
#include "rig/TrsFile.h"
#include "rig/TrsRestorer.h"

namespace zendra {
namespace {

constexpr int kPropBones[2] = {13, 14};
constexpr int kEarBones[2] = {15, 16};

engine::GameObject* AddRigid(engine::GameObject* go) {
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    return go;
}

// `withHat` decides more than the hat: the pose handles also depend on it.
engine::GameObject* Build(engine::GameObject* parent, const char* name, bool withHat) {
    engine::GameObject* character = engine::GameObject::Create(name, parent);
    const std::string rootName = Constansts::RigName.substr(0, Constansts::RigName.size() - 1);
    engine::GameObject* root = engine::GameObject::Create(rootName, character);

    // Each bone path's parent path comes earlier in the list.
    for (const std::string& path : Constansts::ByteBoneNames) {
        // "a/b/c" makes "c" under "a/b". Without a slash the parent is the root, and npos + 1
        // wraps to 0, so the whole path becomes the name.
        const size_t slash = path.find_last_of('/');
        engine::GameObject* boneParent =
            slash == std::string::npos ? root : root->FindChild(path.substr(0, slash));
        engine::GameObject::Create(path.substr(slash + 1), boneParent);
    }
    for (const std::string& path : kFootIkPaths) {
        const size_t slash = path.find_last_of('/');
        // Looked up from the character, not the root, so these paths must begin with the root's
        // own name.
        engine::GameObject::Create(path.substr(slash + 1), character->FindChild(path.substr(0, slash)));
    }
    for (int b : kPropBones) {
        engine::GameObject* holder = AddRigid(RigBone(character, b)->gameObject());
        holder->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    }
    for (int b : kEarBones) AddRigid(RigBone(character, b)->gameObject());
    if (withHat) {
        engine::GameObject* seat = engine::GameObject::Create("hatSeat", RigBone(character, 4)->gameObject());
        seat->AddComponent<HatSeat>();
        engine::GameObject* hat = AddRigid(engine::GameObject::Create("hat", seat));
        hat->SetActive(false);
    }

    for (const std::string& geo : Constansts::SkinnedGeoNames) {
        auto* r = engine::GameObject::Create(geo, character)->AddComponent<engine::SkinnedMeshRenderer>();
        r->rootBone = &root->transform();
    }
    // The tail keeps this binding for good; the other pieces are bound per type.
    auto* tail =
        character->FindChild(Constansts::SkinnedGeoNames[6])->GetComponent<engine::SkinnedMeshRenderer>();
    tail->bones = {RigBone(character, 17), RigBone(character, 18)};

    // Without a registered restorer this is skipped and the bones keep the placement they were
    // created with.
    if (SM::TrsRestore) SM::TrsRestore->RestoreTrsWithFeet(Constansts::DefaultPersType, character);
    character->AddComponent<MeshController>();
    // Ghosts are only looked at; characters are posed.
    if (withHat) AddPoseHandles(character);
    return character;
}

}  // namespace

engine::GameObject* BuildCharacter(engine::GameObject* parent) {
    return Build(parent, "Character", true);
}

engine::GameObject* BuildGhost(engine::GameObject* parent) {
    return Build(parent, "Ghost", false);
}

}  // namespace zendra
