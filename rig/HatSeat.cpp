/*
 * Measures the head piece in the space of this object's parent bone, then puts the object at the
 * top centre of that box and scales it by the box's width. LateUpdate calls Fit, which returns
 * early while the mesh is the one already fitted.
 */
#include "rig/HatSeat.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"
#include "rig/MeshController.h"

namespace zendra {

void HatSeat::Fit() {
    engine::Transform* bone = transform()->parent();
    if (!bone) return;
    // The character object carries the pieces; it is the first parent with a MeshController.
    MeshController* meshes = nullptr;
    for (engine::Transform* t = bone; t && !meshes; t = t->parent()) meshes = t->gameObject()->GetComponent<MeshController>();
    engine::SkinnedMeshRenderer* head = meshes ? meshes->Piece(1) : nullptr;
    const engine::Mesh* mesh = head ? head->sharedMesh.get() : nullptr;
    if (!mesh || mesh == fittedTo_ || mesh->vertices.empty()) return;
    const auto at = std::find(head->bones.begin(), head->bones.end(), bone);
    const size_t k = static_cast<size_t>(at - head->bones.begin());
    // The parent must be one of the renderer's bones and have a bind pose. Leaving here keeps
    // fittedTo_ unchanged, so the next frame tries again.
    if (at == head->bones.end() || k >= mesh->bindPoses.size()) return;
    // The head's box in the head bone's own space at rest.
    const engine::Mat4& toBone = mesh->bindPoses[k];
    // The limits start reversed, so the first vertex replaces both.
    engine::Vec3 lo(1e9f), hi(-1e9f);
    for (const engine::Vec3& v : mesh->vertices) {
        const engine::Vec3 p(toBone * engine::Vec4(v, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    fittedTo_ = mesh;
    transform()->localPosition = engine::Vec3((lo.x + hi.x) * 0.5f, hi.y, (lo.z + hi.z) * 0.5f);
    // Width alone sets the scale on all three axes: a head 0.6 wide gives 0.6 / 0.5 = 1.2.
    transform()->localScale = engine::Vec3((hi.x - lo.x) / kMadeForWidth);
}

}  // namespace zendra
