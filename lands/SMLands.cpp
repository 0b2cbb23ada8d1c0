// The scene manager's land operations; the user's block map lives in ChunkMapStore.
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "lands/Chunk.h"
#include "lands/ChunkMapStore.h"

namespace zendra {

void SM::SetChunkMap() { ChunkMapStore::SetChunkMap(); }
std::string SM::ChechChunkMap() { return ChunkMapStore::ChechChunkMap(); }
void SM::CopyMapToAppFolder(const std::string& sourceFile) { ChunkMapStore::CopyMapToAppFolder(sourceFile); }
void SM::DelChunkMap() { ChunkMapStore::DelChunkMap(); }
void SM::ResetChunkMap() { ChunkMapStore::ResetChunkMap(); }

void SM::SetLandName(const std::string& value) {
    landName = value;
    // The live chunk's file name and landName are kept equal, and SwitchLand compares both before
    // it decides that nothing needs loading.
    if (Chunk* land = Chunk::LandChunk()) land->ChunkFileName = value;
    GameEventManager::TriggerLandNameChanged();
}

bool SM::SwitchLand(const std::string& name) {
    Chunk* land = Chunk::LandChunk();
    if (land && land->ChunkFileName == name && landName == name) return true;
    // Unsaved edits are written while the chunk still carries its old name, because SetLandName
    // overwrites it. A failed write returns false with both names unchanged and nothing loaded.
    if (land && !land->isSaved && !land->WriteChunkToFile()) return false;
    SetLandName(name);
    Chunk::ReadOrCreateChunk(name);
    return true;
}

}  // namespace zendra
