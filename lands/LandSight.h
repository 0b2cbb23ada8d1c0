#pragma once
// Which cells of a land a viewer outside it can look into. A land such as a checkerboard is full of
// sealed empty cells: every face round them is drawn, yet no eye outside ever reaches them, and a
// software rasteriser pays for each. The renderer leaves those faces out while every camera is
// clear of the sealed cells (close to one, its near plane could cut into the land).
//
// A sight line from a cell into a brick stops at the brick's face, which is drawn only when the
// cell is empty; it passes through cut-out bricks and from a brick into anything (the faces seen
// from behind are culled). Out of the box is open everywhere; the faces towards it follow the
// mesher (its ring in x and z, empty above, nothing drawn below).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/MathUtil.h"

namespace zendra {

class ChunkVoxels;

// seen[i] is 1 for every cell (map index, file order) that a sight line from outside the box
// reaches; `seeThroughTiles` are the cut-out tiles (CutoutTiles.h). Reuses `seen`'s capacity.
void SeenCells(const ChunkVoxels& voxels, uint64_t seeThroughTiles, std::vector<uint8_t>& seen);

// True when every cell within one unit of `local` (the camera in the chunk's space) that lies in
// the box is seen: from there nothing sealed is in view, even where the near plane cuts in.
bool ClearOfSealedCells(std::span<const uint8_t> seen, int width, int height, const engine::Vec3& local);

}  // namespace zendra
