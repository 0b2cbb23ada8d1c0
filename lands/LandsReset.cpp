/*
 * Restores the land classes' static state, through their reset functions or by assigning a fresh
 * state struct.
 */
#include "lands/LandsReset.h"

#include "lands/Chunk.h"
#include "lands/ChunkMapStore.h"
#include "lands/GetBrickFromWidget.h"
#include "lands/PropChunk.h"
#include "lands/TexturesSelectBtn.h"

namespace zendra {

void ResetLandsState() {
    Chunk::ResetStatics();
    ChunkMapStore::Reset();
    // Assigned in place, so the class's references into it stay bound and see the fresh values.
    GetBrickFromWidget::state = {};
    TexturesSelectBtn::state = {};
    PropChunk::Reset();
}

}  // namespace zendra
