#include "lands/ChunkMesher.h"

#include <algorithm>
#include <cassert>

#include "core/Constansts.h"
#include "lands/CutoutTiles.h"

namespace zendra {

using engine::Vec3;

uint8_t TopFaceTile(uint8_t brick) {
    switch (brick) {
        case 2: return 3;
        case 5: return 6;
        case 27: return 28;
        case 22: return 21;
        default: return brick;
    }
}

engine::Vec2 TileUv(uint8_t tile) {
    const int e = static_cast<int>(tile) - 1;
    // e / 8 truncates towards zero, so tile 0 (never a brick) lands on row 7 like tile 1.
    return {0.125f * static_cast<float>(e), 0.875f + 0.125f * static_cast<float>(e / 8)};
}

void BuildTileFace(uint8_t tile, const Vec3& corner, const Vec3& up, const Vec3& right, bool reversed,
                   MeshArrays& out) {
    AppendQuad(corner, up, right, reversed, out);
    const engine::Vec2 uv = TileUv(tile);
    constexpr float s = 0.125f;
    out.uvs.push_back(uv);
    out.uvs.push_back({uv.x, uv.y + s});
    out.uvs.push_back({uv.x + s, uv.y + s});
    out.uvs.push_back({uv.x + s, uv.y});
}

ChunkVoxels::ChunkVoxels(int width, int height) { Reset(width, height); }

void ChunkVoxels::Reset(int width, int height) {
    assert(width > 0 && height > 0 && "ChunkVoxels::Reset: empty box");
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<size_t>(width + 2) * static_cast<size_t>(height) * static_cast<size_t>(width + 2), 0);
}

void ChunkVoxels::CopyInside(std::span<const uint8_t> map) {
    assert(map.size() == static_cast<size_t>(width_) * height_ * width_ && "ChunkVoxels::CopyInside: size");
    const auto w = static_cast<size_t>(width_);
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const uint8_t* row = map.data() + (static_cast<size_t>(x) * height_ + y) * w;
            std::copy(row, row + w, cells_.begin() + static_cast<ptrdiff_t>(Index(x, y, 0)));
        }
    }
}

uint8_t GroundBrickAt(float worldY) {
    if (worldY < 2.0f) return kFillerBrick;
    if (worldY == 2.0f) return Constansts::GroundBrick;
    return 0;
}

void ChunkVoxels::PadWithGround(float baseY) {
    for (int y = 0; y < height_; ++y) {
        const uint8_t g = GroundBrickAt(baseY + static_cast<float>(y));
        for (int i = 0; i < width_; ++i) {
            Set(-1, y, i, g);
            Set(width_, y, i, g);
            Set(i, y, -1, g);
            Set(i, y, width_, g);
        }
    }
}

namespace {

// The faces of the box in the mesher's order, handed to
// `face(tile, corner, up, right, reversed, facing)`; `facing` is the map index (file order) of the
// empty cell inside the box that the face looks into, or -1 when it looks out of the box.
template <class Face>
void ForEachFace(const ChunkVoxels& v, Face&& face) {
    const int w = v.width();
    const int h = v.height();
    // Above the box is empty; below the bottom layer counts as solid so nothing faces down out of it.
    auto empty = [&](int x, int y, int z) {
        if (y < 0) return false;
        if (y >= h) return true;
        return v.At(x, y, z) == 0;
    };
    auto cell = [&](int x, int y, int z) -> long {
        if (x < 0 || x >= w || y < 0 || y >= h || z < 0 || z >= w) return -1;
        return (static_cast<long>(x) * h + y) * w + z;
    };
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            for (int z = 0; z < w; ++z) {
                const uint8_t b = v.At(x, y, z);
                const auto fx = static_cast<float>(x);
                const auto fy = static_cast<float>(y);
                const auto fz = static_cast<float>(z);
                if (b == 0) {
                    if (y == 0 && empty(x, 1, z))
                        face(kHoleFloorTile, Vec3{fx, 0, fz}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, true, cell(x, 0, z));
                    continue;
                }
                if (empty(x - 1, y, z)) face(b, Vec3{fx, fy, fz}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, false, cell(x - 1, y, z));
                if (empty(x + 1, y, z)) face(b, Vec3{fx + 1, fy, fz}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, true, cell(x + 1, y, z));
                if (empty(x, y - 1, z)) face(b, Vec3{fx, fy, fz}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, false, cell(x, y - 1, z));
                if (empty(x, y + 1, z))
                    face(TopFaceTile(b), Vec3{fx, fy + 1, fz}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, true, cell(x, y + 1, z));
                if (empty(x, y, z - 1)) face(b, Vec3{fx, fy, fz}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, true, cell(x, y, z - 1));
                if (empty(x, y, z + 1)) face(b, Vec3{fx, fy, fz + 1}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, false, cell(x, y, z + 1));
            }
        }
    }
}

}  // namespace

size_t MeshChunk(const ChunkVoxels& v, MeshArrays& out, uint64_t cutoutTiles, std::span<const uint8_t> seen,
                 MeshRuns* runs) {
    // Counted first, so the arrays are sized once and written in place: a re-mesh of the same
    // land into warm arrays then neither allocates nor grows anything face by face.
    const auto hidden = [&](long facing) {
        return facing >= 0 && static_cast<size_t>(facing) < seen.size() && !seen[static_cast<size_t>(facing)];
    };
    size_t faces = 0, cutFaces = 0, solidHidden = 0, cutHidden = 0;
    ForEachFace(v, [&](uint8_t tile, const Vec3&, const Vec3&, const Vec3&, bool, long facing) {
        ++faces;
        const bool cut = (cutoutTiles & TileBit(tile)) != 0;
        if (cut) ++cutFaces;
        if (hidden(facing)) ++(cut ? cutHidden : solidHidden);
    });
    out.verts.resize(faces * 4);
    out.uvs.resize(faces * 4);
    out.normals.resize(faces * 4);
    out.tris.resize(faces * 6);
    // Faces of cut-out tiles go after all others; in each group the faces no viewer outside the
    // land can see go last; each part in the mesher's order.
    const size_t solidFaces = faces - cutFaces;
    size_t nextSolid = 0, nextSolidHidden = solidFaces - solidHidden;
    size_t nextCut = solidFaces, nextCutHidden = faces - cutHidden;
    if (runs) *runs = {solidFaces - solidHidden, solidFaces, cutFaces - cutHidden, cutFaces};
    ForEachFace(v, [&](uint8_t tile, const Vec3& corner, const Vec3& up, const Vec3& right, bool reversed,
                       long facing) {
        const bool cut = (cutoutTiles & TileBit(tile)) != 0;
        const bool hide = hidden(facing);
        const size_t f = cut ? (hide ? nextCutHidden++ : nextCut++) : (hide ? nextSolidHidden++ : nextSolid++);
        // As AppendQuad and BuildTileFace write them.
        Vec3* vert = &out.verts[f * 4];
        vert[0] = corner;
        vert[1] = corner + up;
        vert[2] = corner + up + right;
        vert[3] = corner + right;
        const Vec3 n = reversed ? glm::cross(up, right) : -glm::cross(up, right);
        Vec3* normal = &out.normals[f * 4];
        normal[0] = normal[1] = normal[2] = normal[3] = n;
        const engine::Vec2 t = TileUv(tile);
        constexpr float s = 0.125f;
        engine::Vec2* uv = &out.uvs[f * 4];
        uv[0] = t;
        uv[1] = {t.x, t.y + s};
        uv[2] = {t.x + s, t.y + s};
        uv[3] = {t.x + s, t.y};
        int32_t* tri = &out.tris[f * 6];
        const auto i = static_cast<int32_t>(f * 4);
        if (reversed) {
            tri[0] = i, tri[1] = i + 1, tri[2] = i + 2, tri[3] = i + 2, tri[4] = i + 3, tri[5] = i;
        } else {
            tri[0] = i + 1, tri[1] = i, tri[2] = i + 2, tri[3] = i + 3, tri[4] = i + 2, tri[5] = i;
        }
    });
    return solidFaces;
}

}  // namespace zendra
