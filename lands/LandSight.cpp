/*
 * Finds the cells that sight lines from outside can enter, and tests whether a camera is away from
 * the rest. SeenCells is a flood fill: it starts from each outer side of the box and spreads
 * through the six neighbours of every cell it marks. ClearOfSealedCells then reads the marks
 * around the camera, so both must use the same cell order, z running fastest, then y, then x.
 */
#include "lands/LandSight.h"

#include <cmath>

#include "lands/ChunkMesher.h"
#include "lands/CutoutTiles.h"

namespace zendra {

namespace {

constexpr int kSteps[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

}  // namespace

void SeenCells(const ChunkVoxels& v, uint64_t seeThroughTiles, std::vector<uint8_t>& seen) {
    const int w = v.width(), h = v.height();
    seen.assign(static_cast<size_t>(w) * h * w, 0);
    const auto index = [&](int x, int y, int z) { return (static_cast<size_t>(x) * h + y) * w + z; };
    const auto inside = [&](int x, int y, int z) { return x >= 0 && x < w && y >= 0 && y < h && z >= 0 && z < w; };
    // Whether the mesher counts a cell as empty, so that the brick beside it shows a face there.
    const auto empty = [&](int x, int y, int z) {
        if (y < 0) return false;
        if (y >= h) return true;
        return v.At(x, y, z) == 0;
    };
    // Blocking depends on the direction: a solid brick stops a line coming from an empty cell but
    // not one coming from another brick or from below the land.
    const auto stops = [&](int fromX, int fromY, int fromZ, int x, int y, int z) {
        const uint8_t b = v.At(x, y, z);
        if (b == 0) return false;
        if (seeThroughTiles & (TileBit(b) | TileBit(TopFaceTile(b)))) return false;
        return empty(fromX, fromY, fromZ);
    };
    std::vector<size_t> open;
    const auto reach = [&](int fromX, int fromY, int fromZ, int x, int y, int z) {
        const size_t i = index(x, y, z);
        // A refusal is not recorded, so a cell blocked from one side can still be reached from
        // another. Marking before the push puts each cell on the stack at most once.
        if (seen[i] || stops(fromX, fromY, fromZ, x, y, z)) return;
        seen[i] = 1;
        open.push_back(i);
    };
    // Every side of the box, from outside.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            for (int z = 0; z < w; ++z)
                for (const auto& s : kSteps)
                    if (!inside(x + s[0], y + s[1], z + s[2])) reach(x + s[0], y + s[1], z + s[2], x, y, z);
    while (!open.empty()) {
        const size_t i = open.back();
        open.pop_back();
        // Undoes index: with w = 4 and h = 3, cell (1, 2, 3) has index (1 * 3 + 2) * 4 + 3 = 23,
        // and 23 % 4 = 3, 23 / 4 % 3 = 2, 23 / 12 = 1.
        const int z = static_cast<int>(i % static_cast<size_t>(w));
        const int y = static_cast<int>(i / static_cast<size_t>(w) % static_cast<size_t>(h));
        const int x = static_cast<int>(i / (static_cast<size_t>(w) * h));
        for (const auto& s : kSteps)
            if (inside(x + s[0], y + s[1], z + s[2])) reach(x, y, z, x + s[0], y + s[1], z + s[2]);
    }
}

// Answers false when the marks do not fit the size or the position is not finite, so the caller
// then treats sealed cells as possibly in view.
bool ClearOfSealedCells(std::span<const uint8_t> seen, int width, int height, const engine::Vec3& local) {
    if (seen.size() != static_cast<size_t>(width) * height * width) return false;
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) return false;
    const auto cx = static_cast<long>(std::floor(local.x));
    const auto cy = static_cast<long>(std::floor(local.y));
    const auto cz = static_cast<long>(std::floor(local.z));
    for (long x = cx - 1; x <= cx + 1; ++x)
        for (long y = cy - 1; y <= cy + 1; ++y)
            for (long z = cz - 1; z <= cz + 1; ++z) {
                // Cells outside the box count as open, so a camera more than a cell away from the
                // land passes without reading a mark.
                if (x < 0 || x >= width || y < 0 || y >= height || z < 0 || z >= width) continue;
                if (!seen[(static_cast<size_t>(x) * height + static_cast<size_t>(y)) * width + static_cast<size_t>(z)])
                    return false;
            }
    return true;
}

}  // namespace zendra
