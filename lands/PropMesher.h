#pragma once
// The pixel-prop mesher as a pure function: a square opacity map in, one-voxel-thick mesh out.
// Map cell (x, z) becomes the cube (x, 0, z)-(x + 1, 1, z + 1) in pixel units, shifted by -4 pixels
// in x and z, centred on y = 0 and scaled to 0.04 world units per pixel.

#include <cstdint>
#include <vector>

#include "core/Constansts.h"
#include "lands/MeshArrays.h"

namespace zendra {


// n x n bytes, element [x, y] at x * n + y; x from the left, y from the bottom of the picture.
struct ByteMap2D {
    int n = 0;
    std::vector<uint8_t> cells;

    ByteMap2D() = default;
    explicit ByteMap2D(int size) : n(size), cells(static_cast<size_t>(size) * static_cast<size_t>(size), 0) {}
    uint8_t At(int x, int y) const { return cells[static_cast<size_t>(x) * static_cast<size_t>(n) + static_cast<size_t>(y)]; }
    void Set(int x, int y, uint8_t v) { cells[static_cast<size_t>(x) * static_cast<size_t>(n) + static_cast<size_t>(y)] = v; }
};

// One face of a pixel prop. `cellNumber` is the running cell number (wrapping at 256): its column
// and row in the picture choose the texture coordinates, so every face of a cube shows its pixel.
// `n` is the map size and `uvStep` one pixel's width in texture coordinates.
void BuildPropFace(uint8_t cellNumber, int n, float uvStep, const engine::Vec3& corner, const engine::Vec3& up,
                   const engine::Vec3& right, bool reversed, MeshArrays& out);

// Meshes the map: cells x, then z; for each opaque cell the faces -x, +x (towards empty
// neighbours), the underside and the top (always), -z, +z (towards empty neighbours). Clears `out`.
void MeshPixelProp(const ByteMap2D& map, float uvStep, MeshArrays& out);

}  // namespace zendra
