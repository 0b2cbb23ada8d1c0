#pragma once
// The land mesher as a pure function: a padded snapshot of a chunk's bricks in, the mesh arrays out.
//
// Ownership of faces: a face between a brick and an empty cell belongs to the brick and faces the
// empty cell. Cells beyond the box in x and z come from the padding ring (the neighbouring chunk
// or the generated ground, filled by the caller); cells above the box are empty; below the bottom
// layer nothing is ever drawn.

#include <cstdint>
#include <span>
#include <vector>

#include "lands/MeshArrays.h"

namespace zendra {

// Brick codes and tiles with a fixed meaning.
inline constexpr uint8_t kFillerBrick = 1;
inline constexpr uint8_t kHoleFloorTile = 16;

// The tile shown on a brick's top face: codes 2, 5, 27 and 22 show tiles 3, 6, 28 and 21.
uint8_t TopFaceTile(uint8_t brick);

// Bottom-left texture coordinate of tile k (1-based) of the 8 x 8 block atlas. The v of rows
// past the first exceeds 1 and selects the tile through repeat wrapping.
engine::Vec2 TileUv(uint8_t tile);

// One face with the UVs of `tile` (the land's BuildFace).
void BuildTileFace(uint8_t tile, const engine::Vec3& corner, const engine::Vec3& up,
                   const engine::Vec3& right, bool reversed, MeshArrays& out);

// Bricks of one chunk plus a one-cell ring around it in x and z (corners of the ring unused).
// Padded index: ((x + 1) * height + y) * (width + 2) + (z + 1), x and z in [-1, width].
class ChunkVoxels {
public:
    ChunkVoxels() = default;
    ChunkVoxels(int width, int height);

    // Resizes (reusing capacity) and zeroes every cell.
    void Reset(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    uint8_t At(int x, int y, int z) const { return cells_[Index(x, y, z)]; }
    void Set(int x, int y, int z, uint8_t v) { cells_[Index(x, y, z)] = v; }

    // Copies the inside of the box from a map in file order (x slowest, then y, then z).
    void CopyInside(std::span<const uint8_t> map);

    // Fills the ring as the generated ground does for a chunk whose base is at world height baseY.
    void PadWithGround(float baseY);

private:
    size_t Index(int x, int y, int z) const {
        return (static_cast<size_t>(x + 1) * static_cast<size_t>(height_) + static_cast<size_t>(y)) *
                   static_cast<size_t>(width_ + 2) +
               static_cast<size_t>(z + 1);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> cells_;
};

// The brick the generated ground holds at a world height: 1 below 2, the ground brick (2) at 2,
// empty above. Only whole heights reach this from the cell lookup.
uint8_t GroundBrickAt(float worldY);

// How the faces of a mesh lie: [0, solidSeen) solid faces a viewer outside the land may see,
// [solidSeen, solid) solid faces that only look into sealed cells, then the same two parts for
// the cut-out faces, [solid, solid + cutSeen) and [solid + cutSeen, solid + cut).
struct MeshRuns {
    size_t solidSeen = 0, solid = 0, cutSeen = 0, cut = 0;
};

// Meshes the box: cells x, then y, then z; for each brick its six faces in the fixed order
// -x, +x, -y, +y, -z, +z towards empty cells; for each empty bottom cell under an empty cell a
// tile-16 floor. Replaces what `out` held. The faces of tiles whose bit is set in `cutoutTiles`
// (CutoutTiles.h) come after all others; the result is the index of the first of them (the
// face count when there are none). With `seen` (LandSight.h), the faces looking into a cell it
// marks unseen go last within their group, as `runs` tells.
size_t MeshChunk(const ChunkVoxels& voxels, MeshArrays& out, uint64_t cutoutTiles = 0,
                 std::span<const uint8_t> seen = {}, MeshRuns* runs = nullptr);

}  // namespace zendra
