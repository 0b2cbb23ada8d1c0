/*
 * Looks up the skinned pieces by name once on Awake and hands out their renderers by index.
 */
#include "rig/MeshController.h"

#include "engine/GameObject.h"
#include "engine/Renderers.h"

namespace zendra {

void MeshController::Awake() {
    FindGeos();
    RtPropScale = 1.0f;
    LfPropScale = 1.0f;
}

void MeshController::FindGeos() {
    // Null slots keep the indices aligned with SkinnedGeoNames when a piece isn't found.
    MeshesStruct.GeoGOs.assign(Constansts::SkinnedGeoCount, nullptr);
    for (int i = 0; i < Constansts::SkinnedGeoCount; ++i)
        if (engine::Transform* t = transform()->Find(Constansts::SkinnedGeoNames[static_cast<size_t>(i)]))
            MeshesStruct.GeoGOs[static_cast<size_t>(i)] = t->gameObject();
}

engine::SkinnedMeshRenderer* MeshController::Piece(int i) const {
    // An index out of range, such as any index before FindGeos has filled the list, gives null, so
    // callers must check the result.
    if (i < 0 || static_cast<size_t>(i) >= MeshesStruct.GeoGOs.size()) return nullptr;
    engine::GameObject* go = MeshesStruct.GeoGOs[static_cast<size_t>(i)];
    return go ? go->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

}  // namespace zendra
