#pragma once
// The geometry holder on every character and ghost object: its seven skinned pieces (direct
// children named by Constansts::SkinnedGeoNames), the chosen skin, the hand prop scales and the
// limb shape weight. The rig assembly (TrsRestorer) fills the pieces; the outfit operations of SM
// change the rest.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Constansts.h"
#include "core/Records.h"
#include "engine/Component.h"

namespace engine {
struct Model;
class SkinnedMeshRenderer;
}  // namespace engine

namespace zendra {

// Types 1, 15 and 16 carry the limb-shape blend shape (shape 0 of arms and legs).
inline bool HasLimbShapes(int persType) {
    return persType == 1 || persType == 15 || persType == 16;
}

class MeshController : public engine::Component {
public:
    bool IsSkinMeshRendr = true;        // set in the template, not read
    uint8_t PersType = 0;               // the type whose geometry the object shows now
    zendra::MeshesStruct MeshesStruct;  // pieces, skin index, user-skin flag
    float RtPropScale = 1.0f;           // relative to the catalogue mesh, in (PropMinScale, PropMaxScale)
    float LfPropScale = 1.0f;
    float LimbsShape = Constansts::DefaultLimbsShape;  // blend weight, 0 to 100

    // Models whose meshes the pieces show; holding them keeps a re-dress of the same type from
    // reading the files again after resources are released.
    std::vector<std::shared_ptr<engine::Model>> heldModels;

    // Piece i's skinned renderer, or nullptr when the piece or its renderer is missing.
    engine::SkinnedMeshRenderer* Piece(int i) const;

    // Finds the seven pieces; runs at creation.
    void FindGeos();
    void Awake() override;
};

}  // namespace zendra
