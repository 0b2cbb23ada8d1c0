/*
 * Swaps the texture on the land between a picture stored in the data folder and the built-in
 * atlas. A picked file is copied under a fixed name, then looked up by extension, decoded and
 * applied; deleting it applies the built-in atlas instead. Both routes end in one step that
 * records the current texture, puts it on the land's renderer and re-meshes the registered chunks,
 * after which a view change is announced.
 */
#include "lands/ChunkMapStore.h"

#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "lands/Chunk.h"

namespace zendra {
namespace {

std::string MapPath(const std::string& extension) {
    return engine::Files::DataDir() + Constansts::Slash + Constansts::ChunkMap + extension;
}

// Without a renderer or material this does nothing, but Apply has already stored the texture for
// Current().
void PutOn(engine::MeshRenderer* r, const std::shared_ptr<engine::Texture>& t) {
    if (r) {
        if (auto m = r->material()) m->mainTexture = t;
    }
}
}  // namespace

std::shared_ptr<engine::Texture> ChunkMapStore::Current() { return state.current; }

// Drops only the stored reference: the land's material keeps its texture, and nothing is re-meshed
// or announced.
void ChunkMapStore::Reset() {
    state = ChunkMapStoreState{};
}

void ChunkMapStore::Apply(const std::shared_ptr<engine::Texture>& texture) {
    state.current = texture;
    // Must precede the re-mesh, which reads the cut-out tiles from the land material's texture.
    PutOn(Chunk::meshRenderer, texture);
    // Which tiles have holes may differ in the new map, and a cut-out land splits its faces by it.
    for (Chunk* c : Chunk::chunks) c->CreateVisualMesh();
}

std::string ChunkMapStore::ChechChunkMap() {
    for (const std::string& ext : {Constansts::png, Constansts::jpeg, Constansts::jpg})
        if (engine::Files::Exists(MapPath(ext))) return ext;
    return Constansts::none;
}

void ChunkMapStore::SetChunkMap() {
    const std::string ext = ChechChunkMap();
    if (ext == Constansts::none) return;
    const std::string shown = Constansts::ChunkMap + ext;
    auto bytes = engine::Files::ReadAll(MapPath(ext));
    std::string error;
    std::shared_ptr<engine::Texture> tex = bytes ? engine::TextureFromBytes(*bytes, &error) : nullptr;
    // Returning here leaves the flag, texture and meshes untouched. A failed read sets no error
    // text, so the message then carries no reason.
    if (!tex) {
        DebugDisplay::DisplayError("Block map " + shown + " can not be used" + (error.empty() ? "" : ": " + error));
        return;
    }
    tex->filterMode = engine::FilterMode::Point;
    // Tile coordinates run past 1 and rely on wrapping: TileUv puts tile 9 at (1.0, 1.0), which
    // samples as (0, 0).
    tex->wrapMode = engine::WrapMode::Repeat;
    tex->name = Constansts::ChunkMap;
    SM::userChunkMap = true;
    Apply(tex);
    GameEventManager::TriggerViewChanged();
}

void ChunkMapStore::CopyMapToAppFolder(const std::string& sourceFile) {
    // A dot before the last slash belongs to a folder: "/a.b/pic" yields an empty extension and is
    // refused.
    const size_t slash = sourceFile.find_last_of("/\\");
    const size_t dot = sourceFile.find_last_of('.');
    const std::string ext =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : sourceFile.substr(dot);
    if (ext != Constansts::png && ext != Constansts::jpg && ext != Constansts::jpeg) {
        DebugDisplay::DisplayError("Fyle must be PNG or JPG");
        return;
    }
    const std::string target = MapPath(ext);
    const std::string shown = Constansts::ChunkMap + ext;
    // Written over the old map atomically: a failed copy leaves the earlier map in place.
    if (!engine::Files::Copy(sourceFile, target)) {
        DebugDisplay::DisplayError(shown + " not copied");
        return;
    }
    DebugDisplay::DisplayInfo(shown + " copied");
    SetChunkMap();
}

void ChunkMapStore::DelChunkMap() {
    const std::string ext = ChechChunkMap();
    // With no stored map the land is left as it is, without a re-mesh.
    if (ext == Constansts::none) return;
    engine::Files::Delete(MapPath(ext));
    ResetChunkMap();
}

void ChunkMapStore::ResetChunkMap() {
    SM::userChunkMap = false;
    Apply(engine::Resources::LoadTexture(Constansts::ChunkMap));
    GameEventManager::TriggerViewChanged();
}

}  // namespace zendra
