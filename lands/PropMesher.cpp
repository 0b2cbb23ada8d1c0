/*
 * Turns the opaque cells of a square map into textured quads. MeshPixelProp walks the cells and
 * chooses the faces; BuildPropFace places one face and adds four texture coordinates beside its
 * quad, so both lists grow together.
 */
#include "lands/PropMesher.h"

namespace zendra {

using engine::Vec3;

void BuildPropFace(uint8_t cellNumber, int n, float uvStep, const Vec3& corner, const Vec3& up, const Vec3& right,
                   bool reversed, MeshArrays& out) {
    constexpr float s = Constansts::PixPropScale;  // world size of one pixel cube
    constexpr float o = Constansts::PixPropOffset;  // pixels, before scaling
    // With a shift of -4 and a scale of 0.04, x = 0 lands at -0.16, and y = 0 and 1 land at -0.02
    // and 0.02.
    const Vec3 c((corner.x + o) * s, (corner.y - 0.5f) * s, (corner.z + o) * s);
    AppendQuad(c, up * s, right * s, reversed, out);
    const int k = cellNumber;
    const float t = uvStep;
    // Integer division gives the column: with n = 16, cell 35 gets u = 2/16, while v = 35/16 =
    // 2.1875 repeats to 3/16, row 3.
    const float u = t * static_cast<float>(k / n);
    // Real division on purpose: under repeat wrapping the fraction picks row k mod n.
    const float v = static_cast<float>(k) / static_cast<float>(n);
    out.uvs.push_back({u, v});
    out.uvs.push_back({u, v + t});
    out.uvs.push_back({u + t, v + t});
    out.uvs.push_back({u + t, v});
}

void MeshPixelProp(const ByteMap2D& map, float uvStep, MeshArrays& out) {
    out.Clear();
    const int n = map.n;
    // Outside the map counts as empty, so border pixels get side faces; the range tests must
    // precede At, which does no checking.
    auto empty = [&](int x, int z) { return x < 0 || z < 0 || x >= n || z >= n || map.At(x, z) == 0; };
    int b = 0;
    for (int x = 0; x < n; ++x) {
        // b advances in the loop header, so skipped empty cells are counted too and it stays x * n
        // + z.
        for (int z = 0; z < n; ++z, ++b) {
            if (map.At(x, z) == 0) continue;
            const auto k = static_cast<uint8_t>(b & 0xFF);
            const auto fx = static_cast<float>(x);
            const auto fz = static_cast<float>(z);
            if (empty(x - 1, z)) BuildPropFace(k, n, uvStep, {fx, 0, fz}, {0, 1, 0}, {0, 0, 1}, false, out);
            if (empty(x + 1, z)) BuildPropFace(k, n, uvStep, {fx + 1, 0, fz}, {0, 1, 0}, {0, 0, 1}, true, out);
            BuildPropFace(k, n, uvStep, {fx, 0, fz}, {0, 0, 1}, {1, 0, 0}, false, out);
            BuildPropFace(k, n, uvStep, {fx, 1, fz}, {0, 0, 1}, {1, 0, 0}, true, out);
            if (empty(x, z - 1)) BuildPropFace(k, n, uvStep, {fx, 0, fz}, {0, 1, 0}, {1, 0, 0}, true, out);
            if (empty(x, z + 1)) BuildPropFace(k, n, uvStep, {fx, 0, fz + 1}, {0, 1, 0}, {1, 0, 0}, false, out);
        }
    }
}

}  // namespace zendra
