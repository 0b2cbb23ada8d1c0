/*
 * Resets the chunk statics first, then the block-map store, then the pixel-prop state.
 */
#include "lands/LandsReset.h"

#include "lands/Chunk.h"
#include "lands/ChunkMapStore.h"
#include "lands/PropChunk.h"

namespace zendra {

void ResetLandsState() {
    Chunk::ResetStatics();
    ChunkMapStore::Reset();
    PropChunk::Reset();
}

}  // namespace zendra
