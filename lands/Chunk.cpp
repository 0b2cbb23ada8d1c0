#include "lands/Chunk.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/DamageLog.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "engine/ColliderMesh.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "lands/LandSight.h"
#include "engine/Texture.h"
#include "lands/ChunkCollider.h"
#include "lands/ChunkFile.h"
#include "lands/CutoutTiles.h"
#include "lands/LandsConstants.h"

namespace zendra {

using engine::Vec3;

void Chunk::ResetStatics() { state = ChunkState{}; }

void Chunk::Awake() {
    width = Constansts::ChunksWidth;
    height = Constansts::ChunksHeight;
    chunks.push_back(this);
    engine::GameObject* go = gameObject();
    meshFilter = go->GetComponent<engine::MeshFilter>();
    if (!meshFilter) meshFilter = go->AddComponent<engine::MeshFilter>();
    meshCollider = go->GetComponent<engine::MeshCollider>();
    if (!meshCollider) meshCollider = go->AddComponent<ChunkCollider>();
    // Rays then walk the bricks the mesh was made from instead of its triangles.
    if (auto* grid = dynamic_cast<ChunkCollider*>(meshCollider)) grid->SetVoxels(&voxels_);
    meshRenderer = go->GetComponent<engine::MeshRenderer>();
    ChunksPath = engine::Files::DataDir() + Constansts::Slash + Constansts::ChunksDir;
}

void Chunk::OnDestroy() {
    // A destroyed land must not stay reachable through the registry.
    chunks.erase(std::remove(chunks.begin(), chunks.end(), this), chunks.end());
    if (meshRenderer && meshRenderer->gameObject() == gameObject()) meshRenderer = nullptr;
}

uint8_t Chunk::GetTheoreticalByte(const Vec3& pos) { return GroundBrickAt(pos.y); }

Chunk* Chunk::FindChunk(const Vec3& pos, int w) {
    for (Chunk* c : chunks) {
        const Vec3 p = c->transform()->position();
        if (p.x <= pos.x && pos.x < p.x + static_cast<float>(w) && p.z <= pos.z && pos.z < p.z + static_cast<float>(w))
            return c;
    }
    return nullptr;
}

void Chunk::CalculateMapFromScratch() {
    map.assign(static_cast<size_t>(width) * height * width, 0);
    const Vec3 base = transform()->position();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            for (int z = 0; z < width; ++z)
                map[Index(x, y, z)] = GetTheoreticalByte(base + Vec3(x, y, z));
}

uint8_t Chunk::GetByte(int x, int y, int z) {
    if (y < 0 || y >= height) return 0;
    const Vec3 p = transform()->position() + Vec3(x, y, z);
    if (x >= 0 && x < width && z >= 0 && z < width) {
        // A chunk that holds no land yet reads as the ground it would generate.
        if (map.size() != static_cast<size_t>(width) * height * width) return GetTheoreticalByte(p);
        return map[Index(x, y, z)];
    }
    Chunk* c = FindChunk(p, width);
    if (c == this) return 0;
    if (!c) return GetTheoreticalByte(p);
    return c->GetByte(p);
}

uint8_t Chunk::GetByte(const Vec3& worldPos) {
    const Vec3 cell = glm::floor(worldPos - transform()->position());
    return GetByte(static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z));
}

bool Chunk::IsTransparent(int x, int y, int z) {
    if (y < 0) return false;
    return GetByte(x, y, z) == 0;
}

void Chunk::BuildFace(uint8_t brick, const Vec3& corner, const Vec3& up, const Vec3& right, bool reversed,
                      MeshArrays& lists) {
    BuildTileFace(brick, corner, up, right, reversed, lists);
}

void Chunk::FillVoxels() {
    if (voxels_.width() != width || voxels_.height() != height) voxels_.Reset(width, height);
    voxels_.CopyInside(map);
    // The ring beside the box: neighbouring chunks or the generated ground.
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; ++i) {
            voxels_.Set(-1, y, i, GetByte(-1, y, i));
            voxels_.Set(width, y, i, GetByte(width, y, i));
            voxels_.Set(i, y, -1, GetByte(i, y, -1));
            voxels_.Set(i, y, width, GetByte(i, y, width));
        }
    }
}

uint64_t Chunk::CutoutTilesOf(const engine::Texture* atlas) {
    if (!atlas) return 0;
    if (atlas != tilesOf_ || atlas->version() != tilesVersion_) {
        tilesOf_ = atlas;
        tilesVersion_ = atlas->version();
        cutoutTiles_ = CutoutTiles(*atlas);
    }
    return cutoutTiles_;
}

void Chunk::CreateVisualMesh() {
    if (map.size() != static_cast<size_t>(width) * height * width || width <= 0 || height <= 0) return;
    FillVoxels();
    // A cut-out land material drops the atlas's transparent texels. Only the faces of tiles that
    // have such texels need it; the rest draw with an opaque copy, without dropping anything.
    engine::MeshRenderer* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    const std::shared_ptr<engine::Material> base =
        renderer && !renderer->materials.empty() ? renderer->materials[0] : nullptr;
    const bool split = base && base->IsCutout();
    const uint64_t cutoutTiles = split ? CutoutTilesOf(base->mainTexture.get()) : 0;
    // A see-through land shows what is sealed inside it: only an opaque one leaves it out.
    const bool cullSealed = base && !base->IsTransparent();
    if (cullSealed)
        SeenCells(voxels_, cutoutTiles, seen_);
    else
        seen_.clear();
    MeshRuns runs;
    const size_t firstCut = MeshChunk(voxels_, arrays_, cutoutTiles, seen_, &runs);

    if (!visualMesh) visualMesh = std::make_shared<engine::Mesh>();
    engine::Mesh& m = *visualMesh;
    faceCount_ = arrays_.FaceCount();
    m.subMeshes.clear();
    if (split) {
        if (!solidMaterial_) solidMaterial_ = std::make_shared<engine::Material>();
        *solidMaterial_ = *base;
        solidMaterial_->name = base->name + " (solid tiles)";
        solidMaterial_->shader = "opaque";
        solidMaterial_->twoSided = base->twoSided || base->shader == "twoSided";
        // Slot 0 stays the material the land was given (the block map is put on it).
        const auto solidIndices = static_cast<uint32_t>(firstCut * 6);
        m.subMeshes = {{solidIndices, static_cast<uint32_t>((faceCount_ - firstCut) * 6),
                        static_cast<uint32_t>((runs.cut - runs.cutSeen) * 6)},
                       {0, solidIndices, static_cast<uint32_t>((runs.solid - runs.solidSeen) * 6)}};
        renderer->materials.resize(1);
        renderer->materials.push_back(solidMaterial_);
    } else {
        if (renderer && renderer->materials.size() > 1 && renderer->materials[1] == solidMaterial_)
            renderer->materials.resize(1);
        if (runs.solidSeen < runs.solid)
            m.subMeshes = {{0, static_cast<uint32_t>(faceCount_ * 6), static_cast<uint32_t>((runs.solid - runs.solidSeen) * 6)}};
    }
    m.clearOfSealed = nullptr;
    if (runs.solidSeen < runs.solid || runs.cutSeen < runs.cut) {
        auto seen = std::make_shared<const std::vector<uint8_t>>(seen_);
        m.clearOfSealed = [seen, w = width, h = height](const Vec3& eye) {
            return ClearOfSealedCells(*seen, w, h, eye);
        };
    }
    // The arrays change places with the mesh's: no copy, and the old buffers serve the next re-mesh.
    m.vertices.swap(arrays_.verts);
    m.uv.swap(arrays_.uvs);
    m.normals.swap(arrays_.normals);
    m.triangles.resize(arrays_.tris.size());
    std::transform(arrays_.tris.begin(), arrays_.tris.end(), m.triangles.begin(),
                   [](int32_t i) { return static_cast<uint32_t>(i); });
    // A face runs from its corner to corner + up + right, both steps positive unit axes.
    m.bounds = engine::Bounds{};
    if (!m.vertices.empty()) {
        m.bounds.min = m.vertices[0];
        m.bounds.max = m.vertices[2];
        for (size_t v = 0; v + 2 < m.vertices.size(); v += 4) {
            m.bounds.min = glm::min(m.bounds.min, m.vertices[v]);
            m.bounds.max = glm::max(m.bounds.max, m.vertices[v + 2]);
        }
    }
    m.MarkChanged();
    if (meshFilter) meshFilter->mesh = visualMesh;
    if (meshCollider) {
        // Cleared and set again so the collider rebuilds from the new triangles.
        meshCollider->SetSharedMesh(nullptr);
        meshCollider->SetSharedMesh(visualMesh);
    }
}

bool Chunk::SetBrick(uint8_t brick, const Vec3& worldPos) {
    const Vec3 cell = glm::floor(worldPos - transform()->position());
    // Far outside any land: refuse before the conversion to int could overflow.
    if (!(std::fabs(cell.x) < 1e6f && std::fabs(cell.y) < 1e6f && std::fabs(cell.z) < 1e6f)) return false;
    return SetBrick(brick, static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z));
}

bool Chunk::SetBrick(uint8_t brick, int x, int y, int z) {
    if (x < 0 || y < 0 || z < 0 || x >= width || z >= width || y >= height) return false;
    if (map.size() != static_cast<size_t>(width) * height * width) return false;
    uint8_t& cell = map[Index(x, y, z)];
    if (cell == brick) return false;
    cell = brick;
    CreateVisualMesh();

    const Vec3 p = transform()->position();
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
    auto remeshAt = [&](const Vec3& probe) {
        Chunk* n = FindChunk(probe, width);
        if (n && n != this) n->CreateVisualMesh();
    };
    if (x == 0) remeshAt({p.x - 2, p.y + fy, p.z + fz});
    if (x == width - 1) remeshAt({p.x + fx + 2, p.y + fy, p.z + fz});
    if (z == 0) remeshAt({p.x + fx, p.y + fy, p.z - 2});
    if (z == width - 1) remeshAt({p.x + fx, p.y + fy, p.z + fz + 2});
    return true;
}

bool Chunk::ReadChunkFromFile() {
    const std::string shown = ChunkFileName + Constansts::ChunksExtns;
    auto bytes = engine::Files::ReadAll(ChunkFullPath, kMaxChunkFileBytes);
    if (!bytes) {
        DebugDisplay::DisplayError("Land file " + shown + " cannot be read");
        DamageLog::Note("land " + ChunkFileName + " (" + ChunkFullPath + ") cannot be read", "the bare ground");
        return false;
    }
    ChunkFileResult r = ParseChunkFile(*bytes);
    if (!r.data) {
        DebugDisplay::DisplayError("Land file " + shown + " " + r.error);
        DamageLog::Note("land " + ChunkFileName + " (" + ChunkFullPath + ") " + r.error, "the bare ground");
        return false;
    }
    width = r.data->width;
    height = r.data->height;
    map = std::move(r.data->map);
    return true;
}

bool Chunk::WriteChunkToFile(std::string* error) {
    if (map.size() != static_cast<size_t>(width) * height * width || width <= 0 || width > 255 || height <= 0 ||
        height > 255) {
        if (error) *error = "the land's size is not one a file can hold";
        return false;
    }
    const std::vector<uint8_t> bytes = SerializeChunkFile(width, height, map);
    std::string why;
    if (!engine::Files::WriteAll(ChunkFullPath, bytes, &why)) {
        DebugDisplay::DisplayError("Land " + ChunkFileName + " not saved: " + why);
        if (error) *error = why;
        return false;
    }
    isSaved = true;
    DebugDisplay::DisplayInfo("Land saved", 2.0f);
    GameEventManager::TriggerLandSaved();
    return true;
}

namespace {
// Land names reach here from scene files as well as from the browser, so one that could point the
// path outside the land folder is refused here. No length cap: a scene name plus "_land" may be
// longer than a typed name.
bool StaysInLandFolder(const std::string& name) {
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}
}  // namespace

void Chunk::ReadOrCreateChunk(const std::string& fileName) {
    if (!StaysInLandFolder(fileName)) {
        DebugDisplay::DisplayError("Land name \"" + fileName + "\" can not be used");
        DamageLog::Note("land name \"" + fileName + "\" leads out of the land folder", "the land shown before");
        return;
    }
    Chunk* land = LandChunk();
    ChunkFullPath = ChunksPath + Constansts::Slash + fileName + Constansts::ChunksExtns;
    if (!engine::Files::IsDirectory(ChunksPath)) engine::Files::CreateDirectory(ChunksPath);
    if (!land) return;
    land->ChunkFileName = fileName;
    if (engine::Files::Exists(ChunkFullPath)) {
        if (!land->ReadChunkFromFile()) {
            // Damaged file: show the default ground, and forget any pending save so that the
            // file is only ever replaced by a save the user asks for after editing.
            land->width = Constansts::ChunksWidth;
            land->height = Constansts::ChunksHeight;
            land->CalculateMapFromScratch();
            land->isSaved = true;
        }
    } else {
        // A new land is the standard size, whatever the size of the land shown before; it has no
        // edits yet (the scene's save writes it, so that a saved scene never names a missing land).
        land->width = Constansts::ChunksWidth;
        land->height = Constansts::ChunksHeight;
        land->CalculateMapFromScratch();
        land->isSaved = true;
    }
    land->CreateVisualMesh();
}

}  // namespace zendra
