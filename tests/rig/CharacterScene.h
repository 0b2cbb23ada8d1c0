#pragma once
// A minimal editor scene for the rig and outfit tests: the registry objects (rig assembler,
// catalogues, built-in skins) and characters built by the template factory, registered as the
// roster would register them. Resources come from the built resource folder.

#include "animation/AnimsController.h"
#include "appearance/HatsLoader.h"
#include "appearance/ObjectsStorer.h"
#include "appearance/PropsStorer.h"
#include "appearance/SkinsGridCtrl.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "rig/CharacterTemplate.h"
#include "rig/MeshController.h"
#include "rig/TrsRestorer.h"

namespace zendra::test {

struct CharacterScene {
    engine::GameObject* managers = nullptr;
    TrsRestorer* trs = nullptr;

    explicit CharacterScene(bool withCatalogues = true) {
        managers = engine::GameObject::Create("SM");
        trs = managers->AddComponent<TrsRestorer>();
        if (withCatalogues) {
            managers->AddComponent<SkinsGridCtrl>();
            managers->AddComponent<PropsStorer>();
            managers->AddComponent<ObjectsStorer>();
            managers->AddComponent<HatsLoader>();
        }
    }

    // A new character as the roster makes it: default type and limb shape, no props or hat,
    // then its geometry; it becomes the active character.
    engine::GameObject* AddCharacter() {
        engine::GameObject* c = BuildCharacter(nullptr);
        c->name = "Character_" + std::to_string(SM::CharactersCount());
        auto* a = c->AddComponent<AnimsController>();
        auto* m = c->GetComponent<MeshController>();
        SM::MeshControllers.push_back(m);
        SM::propTypes.push_back(0);
        SM::lHandPropTypes.push_back(0);
        SM::HatTypes.push_back(0);
        SM::ActiveAnimController = SM::CharactersCount() - 1;
        a->PersType = Constansts::DefaultPersType;
        m->LimbsShape = Constansts::DefaultLimbsShape;
        trs->RestoreTrs(a->PersType, a->bones);
        trs->SetGeos(a->PersType, m->MeshesStruct);
        SM::SetLimbsShape(SM::ActiveAnimController);
        return c;
    }

    static AnimsController* Anim(int i) { return SM::AnimsControllers[static_cast<size_t>(i)]; }
    static MeshController* Meshes(int i) { return SM::MeshControllers[static_cast<size_t>(i)]; }
    static engine::SkinnedMeshRenderer* Piece(int i, int piece) { return Meshes(i)->Piece(piece); }
    static engine::GameObject* Bone(int i, int b) {
        return Anim(i)->bones[static_cast<size_t>(b)]->gameObject();
    }
};

}  // namespace zendra::test
