#pragma once
// The rig assembler (registered as SM.TrsRestore): turns a character type into a finished
// character. It holds the table of types read from "CharsDescripts", sets bone rest offsets from
// a type's rig setup ("TrssNew/<name>"), loads the type's meshes ("Characters/<name>") and
// materials ("Mtls/<name>") onto the seven pieces, binds the skinned pieces to their bones, shows
// or hides ears and tail, and applies the skin. Ghost copies take the active character's meshes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"
#include "core/ITrsRestorer.h"

namespace engine {
class GameObject;
class Mesh;
struct Model;
class Texture;
class Transform;
}  // namespace engine

namespace zendra {

class MeshController;

// A mesh resource and the model that holds it (keep the model to keep the file from being read again).
struct LoadedMesh {
    std::shared_ptr<engine::Model> model;
    std::shared_ptr<engine::Mesh> mesh;
};
// Mesh named `name` in resource folder `folder`; empty when the file is missing or damaged.
// Skinned meshes get their bind poses from the file's rig when the loader left them empty.
LoadedMesh LoadMeshResource(const std::string& folder, const std::string& name);

class TrsRestorer : public ITrsRestorer {
public:

    // Registers as SM.TrsRestore and reads the descriptions.
    void Awake() override;
    void OnDestroy() override;
    // Replaces the table with the types of `text` (diagnostics go to the developer log).
    void LoadDescriptions(std::string_view text);

    // The type's description, or nullptr (logged) when the number is outside the table.
    const CharacterInfoStruct* Def(int persType) const override;

    // Rest offsets of the 19 bones (bone-number order) from the type's rig setup. False (logged)
    // when the type or its setup is missing or short; the bones are then untouched.
    bool RestoreTrs(int persType, std::span<engine::Transform* const> bonesToRestore) override;
    // Also places the two foot IK points of records 19 and 20 below `character` (template set-up).
    bool RestoreTrsWithFeet(int persType, engine::GameObject* character) override;
    // Dresses the active character as `persType`; meshesStructure is its MeshController's.
    void SetGeos(int persType, MeshesStruct& meshesStructure) override;
    // Binds the skinned pieces of one geometry set to the rig beside them.
    void SetSkinBonesOrder(MeshesStruct& meshesStructure);
    // Makes ghost 0 or 1 look like the active character.
    void SetGeosForGhost(int persType, int ghostMeshCtrlrInd) override;
    void SetGeosForGhost(int persType, MeshController& ghost);
    void SetGhostLimbsShape(int ghostMeshCtrlrInd);
    void SetGhostLimbsShape(MeshController& ghost);
};

// Bone b of the rig below `character` ("floor_Bone/" + bone path), or nullptr.
engine::Transform* RigBone(engine::GameObject* character, int bone);

}  // namespace zendra
