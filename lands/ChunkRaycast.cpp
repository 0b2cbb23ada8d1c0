#include "lands/ChunkRaycast.h"

#include <cmath>
#include <limits>

namespace zendra {

using engine::Vec3;

namespace {

// The mesher's rule for the cell a face looks into: empty above the box, solid below it.
bool EmptyCell(const ChunkVoxels& v, int x, int y, int z) {
    if (y < 0) return false;
    if (y >= v.height()) return true;
    return v.At(x, y, z) == 0;
}

bool Inside(const ChunkVoxels& v, int x, int y, int z) {
    return x >= 0 && x < v.width() && z >= 0 && z < v.width() && y >= 0 && y < v.height();
}

}  // namespace

bool RaycastVoxels(const ChunkVoxels& v, const Vec3& o, const Vec3& d, float maxT, VoxelHit& hit) {
    const int w = v.width(), h = v.height();
    if (w <= 0 || h <= 0 || !(maxT >= 0.0f)) return false;
    const float size[3] = {static_cast<float>(w), static_cast<float>(h), static_cast<float>(w)};
    constexpr float inf = std::numeric_limits<float>::infinity();

    // Every face lies in the box [0, w] x [0, h] x [0, w]: clip the ray to it.
    float tEnter = 0.0f, tExit = maxT;
    int entryAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0f) {
            if (o[a] < 0.0f || o[a] > size[a]) return false;
            continue;
        }
        float t0 = (0.0f - o[a]) / d[a], t1 = (size[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            entryAxis = a;
        }
        tExit = std::min(tExit, t1);
    }
    if (tEnter > tExit) return false;

    // The cell the walk starts in. A ray from outside starts in the cell before the box's side it
    // enters through, so the face on that side is the first one tested.
    const Vec3 p = o + d * tEnter;
    int cell[3], step[3];
    float tMax[3], tDelta[3];
    for (int a = 0; a < 3; ++a) {
        step[a] = d[a] > 0.0f ? 1 : (d[a] < 0.0f ? -1 : 0);
        const int last = a == 1 ? h - 1 : w - 1;
        if (a == entryAxis) {
            cell[a] = step[a] > 0 ? -1 : last + 1;
        } else {
            float f = std::floor(p[a]);
            // On a cell border the ray belongs to the cell it comes from.
            if (step[a] > 0 && f == p[a]) f -= 1.0f;
            cell[a] = static_cast<int>(std::fmax(-1.0f, std::fmin(f, static_cast<float>(last + 1))));
        }
        if (step[a] == 0) {
            tMax[a] = inf;
            tDelta[a] = inf;
        } else {
            const float border = static_cast<float>(step[a] > 0 ? cell[a] + 1 : cell[a]);
            tMax[a] = (border - o[a]) / d[a];
            tDelta[a] = std::fabs(1.0f / d[a]);
        }
    }

    for (int guard = 0; guard < 2 * (w + h + w) + 12; ++guard) {
        int a = 0;
        if (tMax[1] < tMax[a]) a = 1;
        if (tMax[2] < tMax[a]) a = 2;
        const float t = tMax[a];
        if (!(t <= tExit)) return false;
        int next[3] = {cell[0], cell[1], cell[2]};
        next[a] += step[a];
        const bool curInside = Inside(v, cell[0], cell[1], cell[2]);
        const bool nextInside = Inside(v, next[0], next[1], next[2]);
        if (t >= 0.0f) {
            // A brick's face towards the empty cell the ray comes from.
            if (nextInside && v.At(next[0], next[1], next[2]) != 0 && EmptyCell(v, cell[0], cell[1], cell[2])) {
                hit.t = t;
                hit.normal = Vec3(0.0f);
                hit.normal[a] = static_cast<float>(-step[a]);
                return true;
            }
            // The floor of a hole dug to the bottom, seen from above.
            if (a == 1 && step[1] < 0 && cell[1] == 0 && curInside && v.At(cell[0], 0, cell[2]) == 0 &&
                EmptyCell(v, cell[0], 1, cell[2])) {
                hit.t = t;
                hit.normal = Vec3(0, 1, 0);
                return true;
            }
        }
        if (!curInside && !nextInside && t > tEnter) return false;  // left the box
        for (int k = 0; k < 3; ++k) cell[k] = next[k];
        tMax[a] += tDelta[a];
    }
    return false;
}

}  // namespace zendra
