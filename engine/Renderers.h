#pragma once
// The drawable components: a mesh with materials, and a skinned mesh bound to an ordered list of
// bone transforms with blend-shape weights.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {

class Transform;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

// Draws the MeshFilter's mesh on the same object; submesh i uses material i (one submesh here).
class MeshRenderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials[0]; }
    void SetMaterial(std::shared_ptr<Material> m) {
        materials.assign(1, std::move(m));
    }
};

class SkinnedMeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Transform*> bones;  // bone i deforms the vertices whose weights name index i
    Transform* rootBone = nullptr;
    std::vector<std::shared_ptr<Material>> materials;
    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials[0]; }
    void SetMaterial(std::shared_ptr<Material> m) { materials.assign(1, std::move(m)); }

    // Blend shape weights, 0 to 100, one per blend shape of the mesh.
    float GetBlendShapeWeight(int i) const {
        return i >= 0 && static_cast<size_t>(i) < weights_.size() ? weights_[static_cast<size_t>(i)] : 0.0f;
    }
    void SetBlendShapeWeight(int i, float w) {
        if (i < 0) return;
        if (static_cast<size_t>(i) >= weights_.size()) weights_.resize(static_cast<size_t>(i) + 1, 0.0f);
        weights_[static_cast<size_t>(i)] = w;
    }
    const std::vector<float>& blendShapeWeights() const { return weights_; }

private:
    std::vector<float> weights_;
};

}  // namespace engine
