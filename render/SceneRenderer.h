#pragma once
// Draws what one camera sees: clear, opaque meshes from front to back, the six-sided sky on the
// far plane behind them (only the pixels nothing covers are shaded), then transparent meshes
// from back to front. Meshes are MeshFilter + MeshRenderer and SkinnedMeshRenderer components on
// active objects whose layer is in the camera's culling mask. Skinning runs on the GPU: bone
// matrix i = bones[i]->localToWorldMatrix() * bindPoses[i] (identity bind pose when the mesh has
// none), at most kMaxBones bones; blend shape 0 is applied with its weight (0 to 100).

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "engine/Camera.h"
#include "engine/Material.h"
#include "render/BackgroundCache.h"
#include "render/GlShader.h"
#include "render/GpuCache.h"

namespace engine {
class GameObject;
}

namespace render {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    void Clear() { *this = FrameStats{}; }
};

class SceneRenderer {
public:
    bool Init(std::string* error);
    void Shutdown();

    // Draws `camera` into its target, or into the bound default framebuffer of `screenW` x
    // `screenH` pixels. Editing handles (engine::Physics::kHandleLayer) are drawn only with
    // `withHandles`, last and over everything, so a handle inside the body stays visible.
    void Draw(engine::Camera& camera, GpuCache& cache, int screenW, int screenH, FrameStats& stats,
              bool withHandles = false);

    // A still camera's land and sky are drawn once and copied into later frames (BackgroundCache).
    // Off, every frame is drawn in full; the pictures are the same either way.
    bool keepBackgrounds = true;

private:
    struct Item {
        const GpuMesh* mesh;
        const engine::Material* material;
        engine::Mat4 model;
        int boneOffset;  // into bones_, or -1 for a rigid mesh
        int boneCount;
        float shapeWeight;  // 0 to 1
        float eyeDepth;     // along the view direction, for the sorts
        GLsizei indexStart;  // the sub-mesh's run of the index buffer
        GLsizei indexCount;
        int kind;  // VertexKind
        bool background;  // the land: part of the picture a still camera keeps
        bool bounded;     // `screen` holds every pixel it can touch
        PixelRect screen;  // in the viewport's pixels
    };
    // A mesh's vertices with blend shape 0 at any weight lie in [lo, hi] (mesh space); `ok` false
    // when its bone weights do not sum to 1, so skinning may carry vertices out of the bones' boxes.
    struct MeshBox {
        std::weak_ptr<engine::Mesh> source;
        uint64_t version = 0;
        engine::Vec3 lo{0.0f}, hi{0.0f};
        bool ok = false;
    };
    const MeshBox& BoxOf(const std::shared_ptr<engine::Mesh>& mesh);
    // Adds the screen rectangle of box [lo, hi] placed by `toWorld`; false when part of it lies
    // behind the camera.
    bool AddScreenRect(const MeshBox& box, const engine::Mat4& toWorld, PixelRect& rect) const;
    // Shader variants: what the vertex stage computes, and whether texels are cut out.
    enum VertexKind { kStatic = 0, kShaped = 1, kSkinned = 2, kVertexKinds = 3 };
    struct MeshProgram {
        GlProgram program;
        GLint viewProj, model, normalMat, boneCount, bones, shapeWeight, uvST;
        GLint tex, color, lit, lightDir, lightColor, ambient, opaqueAlpha;
    };
    MeshProgram& ProgramFor(const Item& item) {
        return programs_[item.kind][item.material->IsCutout() ? 1 : 0];
    }

    void Collect(engine::GameObject& go, const engine::Camera& camera, const engine::Mat4& view, GpuCache& cache);
    void DrawItem(const Item& item, GpuCache& cache, FrameStats& stats);
    void AddToKey(const Item& item, const std::shared_ptr<engine::Mesh>& mesh);
    void DrawSky(const engine::Camera& camera, const engine::Material& sky, GpuCache& cache, FrameStats& stats);

    MeshProgram programs_[kVertexKinds][2];  // [VertexKind][cut-out]
    const MeshProgram* current_ = nullptr;
    GlProgram sky_;
    GLuint skyVao_ = 0;
    GLuint skyVbo_ = 0;
    GLuint skySampler_ = 0;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<Item> handles_;
    bool withHandles_ = false;
    std::vector<engine::Mat4> bones_;
    engine::Material defaultMaterial_;
    BackgroundKey key_;
    engine::Mat4 viewProj_{1.0f};  // of the camera being collected
    int viewW_ = 0, viewH_ = 0;
    uint64_t draws_ = 0;
    std::unordered_map<uint64_t, uint64_t> lastDrawOf_;  // target storage -> the draw that last went into it
    std::unordered_map<const engine::Mesh*, MeshBox> boxes_;
    std::unordered_map<const engine::Camera*, BackgroundCache> backgrounds_;
};

}  // namespace render
