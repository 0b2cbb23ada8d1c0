// The scene manager's land operations; the user's block map lives in ChunkMapStore.
#include "core/SM.h"
#include "lands/ChunkMapStore.h"

namespace zendra {

void SM::SetChunkMap() { ChunkMapStore::SetChunkMap(); }
std::string SM::ChechChunkMap() { return ChunkMapStore::ChechChunkMap(); }
void SM::CopyMapToAppFolder(const std::string& sourceFile) { ChunkMapStore::CopyMapToAppFolder(sourceFile); }
void SM::DelChunkMap() { ChunkMapStore::DelChunkMap(); }
void SM::ResetChunkMap() { ChunkMapStore::ResetChunkMap(); }

}  // namespace zendra
