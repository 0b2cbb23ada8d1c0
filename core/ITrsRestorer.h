#pragma once
// What the other subsystems ask of the rig assembler (registered as SM.TrsRestore): a character
// type's description, its bone rest offsets and its geometry. The assembler is in rig/.

#include <span>
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zendra {

class ITrsRestorer : public engine::Component {
public:
    std::vector<CharacterInfoStruct> CharsDefs;  // index = character type; fixed after creation

    // The type's description, or nullptr (logged) when the number is outside the table.
    virtual const CharacterInfoStruct* Def(int persType) const = 0;
    // Rest offsets of the 19 bones (bone-number order) from the type's rig setup; false (logged)
    // when the type or its setup is missing or short, the bones then untouched.
    virtual bool RestoreTrs(int persType, std::span<engine::Transform* const> bonesToRestore) = 0;
    // Also places the two foot IK points below `character`.
    virtual bool RestoreTrsWithFeet(int persType, engine::GameObject* character) = 0;
    // The type's meshes, materials, ears, tail and skin on a character's seven pieces.
    virtual void SetGeos(int persType, MeshesStruct& meshesStructure) = 0;
    // Ghost ghostInd (0 or 1) takes the active character's meshes for type persType.
    virtual void SetGeosForGhost(int persType, int ghostInd) = 0;
};

}  // namespace zendra
