#pragma once
// A land: a box of bricks (width x height x width cells, one world unit each) on a scene object,
// meshed into one textured mesh that is also its collider, and stored as a .chn file. Every chunk
// registers itself; the first registered chunk is the land that is loaded, edited and saved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"
#include "lands/ChunkMesher.h"
#include "lands/MeshArrays.h"

namespace engine {
class Material;
class Mesh;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace zendra {

class Chunk;

// The class-wide state of Chunk, with its initial values.
struct ChunkState {
    std::vector<Chunk*> chunks;  // registry, in order of creation
    engine::MeshRenderer* meshRenderer = nullptr;  // of the most recently created chunk
    std::string ChunksPath;     // data folder + "/Chunks"
    std::string ChunkFullPath;  // ChunksPath + "/" + land name + ".chn"
};

class Chunk : public engine::Component {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline ChunkState state;
    static inline std::vector<Chunk*>& chunks = state.chunks;  // registry, in order of creation

    int width = 0;   // cells in x and in z
    int height = 0;  // cells in y
    std::string ChunkFileName;  // land name: file name without folder and extension
    // Brick codes, linear index (x * height + y) * width + z (the file's order).
    std::vector<uint8_t> map;
    std::shared_ptr<engine::Mesh> visualMesh;
    static inline engine::MeshRenderer*& meshRenderer = state.meshRenderer;  // of the most recently created chunk
    engine::MeshCollider* meshCollider = nullptr;
    engine::MeshFilter* meshFilter = nullptr;
    bool isSaved = true;
    static inline std::string& ChunksPath = state.ChunksPath;     // data folder + "/Chunks"
    static inline std::string& ChunkFullPath = state.ChunkFullPath;  // ChunksPath + "/" + land name + ".chn"

    // The land chunk (first registered), or nullptr before any land object exists.
    static Chunk* LandChunk() { return chunks.empty() ? nullptr : chunks.front(); }
    // Back to program start: empty registry, no paths. The land objects themselves are the scene's.
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;

    // Loads the named land into the land chunk, or generates the default ground, and meshes it.
    static void ReadOrCreateChunk(const std::string& fileName);

    // The brick the generated ground has at a world position.
    static uint8_t GetTheoreticalByte(const engine::Vec3& pos);
    // The registered chunk whose plan square [x, x + width) x [z, z + width) holds pos.
    static Chunk* FindChunk(const engine::Vec3& pos, int width);

    virtual void CalculateMapFromScratch();
    virtual void CreateVisualMesh();
    virtual void BuildFace(uint8_t brick, const engine::Vec3& corner, const engine::Vec3& up, const engine::Vec3& right,
                           bool reversed, MeshArrays& lists);
    virtual bool IsTransparent(int x, int y, int z);
    // Brick at a cell of this chunk; outside the box in x or z it asks the neighbouring chunk
    // or the generated ground, outside in y it is empty.
    virtual uint8_t GetByte(int x, int y, int z);
    virtual uint8_t GetByte(const engine::Vec3& worldPos);

    // Changes one cell and re-meshes (neighbours too at the box's edges). False, changing
    // nothing, for a cell outside the box or one that already holds `brick`.
    bool SetBrick(uint8_t brick, const engine::Vec3& worldPos);
    bool SetBrick(uint8_t brick, int x, int y, int z);

    // The .chn file at ChunkFullPath. Reading applies nothing unless the whole file is sound and
    // says in red what is wrong; writing is atomic and says in red when it failed.
    bool ReadChunkFromFile();
    bool WriteChunkToFile(std::string* error = nullptr);

    size_t FaceCount() const { return faceCount_; }  // of the mesh last built

private:
    size_t Index(int x, int y, int z) const {
        return (static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)) *
                   static_cast<size_t>(width) +
               static_cast<size_t>(z);
    }
    void FillVoxels();
    uint64_t CutoutTilesOf(const engine::Texture* atlas);  // cached per atlas and version

    ChunkVoxels voxels_;  // padded snapshot the mesher reads
    MeshArrays arrays_;   // reused between re-meshes (swapped with the mesh's arrays)
    std::vector<uint8_t> seen_;  // the cells a viewer outside can look into (LandSight.h)
    size_t faceCount_ = 0;
    std::shared_ptr<engine::Material> solidMaterial_;  // the opaque copy for tiles without holes
    const engine::Texture* tilesOf_ = nullptr;
    uint64_t tilesVersion_ = 0;
    uint64_t cutoutTiles_ = 0;
};

}  // namespace zendra
