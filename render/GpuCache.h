#pragma once
// GL copies of engine meshes, textures and render targets, made on first use and made again when
// the engine object's version() changes. Entries are keyed by pointer and hold a weak_ptr, so a
// dead object (or a new object at a reused address) is noticed; Sweep() frees the GL objects of
// the dead ones.

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace render {

// Vertex attribute locations shared by the mesh shaders.
enum AttribLocation : GLuint {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrUv = 2,
    kAttrBoneIndex = 3,   // four bone indices as floats
    kAttrBoneWeight = 4,  // four weights, sum 1
    kAttrShapeDelta = 5,  // blend shape 0 position delta at full weight
    kAttrShapeNormal = 6,
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    bool skinned = false;   // has bone weights
    bool hasShape = false;  // has blend shape 0
    bool drawable = false;  // false when the arrays were inconsistent
};

struct GpuTarget {
    GLuint fbo = 0;
    GLuint color = 0;  // RGBA8 texture
    GLuint depth = 0;  // depth renderbuffer
    int width = 0;
    int height = 0;
    uint64_t generation = 0;  // new storage (undefined pixels) gets a new number
};

class GpuCache {
public:
    GpuCache() = default;
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;
    ~GpuCache() = default;  // call Clear() with the context current

    const GpuMesh& Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    // Reorders the triangles of each sub-mesh run of an uploaded mesh nearest first as seen from
    // `eye` (mesh space), so that a depth-tested draw rejects hidden fragments before shading them.
    // The picture of an opaque draw does not change. Sorting again happens only when the eye has
    // moved noticeably or the mesh changed.
    void SortFrontToBack(const std::shared_ptr<engine::Mesh>& mesh, const engine::Vec3& eye);
    // Texture name; a null texture gives a 1x1 white one.
    GLuint Texture(const std::shared_ptr<engine::Texture>& texture);
    GpuTarget* Target(const std::shared_ptr<engine::RenderTexture>& target);
    // A live target by pointer (read-back gets a raw pointer), or nullptr.
    GpuTarget* FindTarget(const engine::RenderTexture* target);

    // Frees the GL objects of engine objects that no longer exist.
    void Sweep();
    void Clear();
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }
    size_t uploads() const { return uploads_; }

private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> source;
        uint64_t version = 0;
        GpuMesh gpu;
        uint64_t sortedVersion = 0;  // mesh version the index buffer was last sorted for; 0 = never
        engine::Vec3 sortedEye{0.0f};
    };
    struct TextureEntry {
        std::weak_ptr<engine::Texture> source;
        uint64_t version = 0;
        engine::FilterMode filter = engine::FilterMode::Bilinear;
        engine::WrapMode wrap = engine::WrapMode::Repeat;
        GLuint id = 0;
    };
    struct TargetEntry {
        std::weak_ptr<engine::RenderTexture> source;
        GpuTarget gpu;
    };

    void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
    void Upload(const engine::Texture& tex, TextureEntry& e);
    static void Free(GpuMesh& m);
    static void Free(GpuTarget& t);
    GLuint White();

    std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
    std::unordered_map<const engine::Texture*, TextureEntry> textures_;
    std::unordered_map<const engine::RenderTexture*, TargetEntry> targets_;
    std::vector<float> scratch_;      // interleaved vertices, reused between uploads
    std::vector<uint8_t> rowScratch_;  // flipped texture rows
    std::vector<uint32_t> sortKeys_;      // per triangle, its distance bucket
    std::vector<uint32_t> sortCounts_;    // per bucket
    std::vector<uint32_t> sortedIndices_;
    GLuint white_ = 0;
    size_t uploads_ = 0;
};

}  // namespace render
