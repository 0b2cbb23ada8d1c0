/*
 * Builds a flat pixel prop from a picture. ReadAndCreatePrChunk turns the alpha channel into a
 * byte map, meshes it, rotates the mesh and gives it to the filter, with the picture as the
 * material's texture. The map and uvStep are class-wide and describe the last picture read;
 * CreateVisualMesh takes its map as an argument but uvStep from there, so uvStep must be set
 * first.
 */
#include "lands/PropChunk.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/Texture.h"
#include "lands/MapCtrlr.h"

namespace zendra {

void PropChunk::Reset() { state = PropChunkState{}; }

// The prop is one cell thick: only y = 0 holds pixels, and the map's second coordinate is z.
// Anything outside reads as empty.
uint8_t PropChunk::GetByte(int x, int y, int z) {
    if (x < 0 || y != 0 || z < 0 || x >= currMap.n || z >= currMap.n) return 0;
    return currMap.At(x, z);
}

void PropChunk::BuildFace(uint8_t brick, const engine::Vec3& corner, const engine::Vec3& up, const engine::Vec3& right,
                          bool reversed, MeshArrays& lists) {
    BuildPropFace(brick, currMap.n, uvStep, corner, up, right, reversed, lists);
}

std::shared_ptr<engine::Mesh> PropChunk::CreateVisualMesh(const ByteMap2D& map) {
    MeshArrays arrays;
    MeshPixelProp(map, uvStep, arrays);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = std::move(arrays.verts);
    mesh->uv = std::move(arrays.uvs);
    mesh->triangles.resize(arrays.tris.size());
    std::transform(arrays.tris.begin(), arrays.tris.end(), mesh->triangles.begin(),
                   [](int32_t i) { return static_cast<uint32_t>(i); });
    mesh->RecalculateBounds();
    // The normals in `arrays` are not carried over; they are computed here from the vertices and
    // triangles, which must be in place by now.
    mesh->RecalculateNormals();
    return mesh;
}

void PropChunk::RotateMesh(engine::Mesh& origMesh, const engine::Quat& qAngle) {
    for (auto& v : origMesh.vertices) v = qAngle * v;
    for (auto& n : origMesh.normals) n = qAngle * n;
    origMesh.RecalculateBounds();
    origMesh.MarkChanged();
}

// Normals need no change, since a positive uniform factor keeps their directions.
void PropChunk::ScaleMesh(engine::Mesh& origMesh, float scaleIncrem) {
    for (auto& v : origMesh.vertices) v *= scaleIncrem;
    origMesh.RecalculateBounds();
    origMesh.MarkChanged();
}

void PropChunk::ReadAndCreatePrChunk(engine::MeshFilter* mFilter, const std::shared_ptr<engine::Texture>& pngMap) {
    if (!mFilter || !pngMap || pngMap->width() <= 0) return;
    currMap = MapCtrlr::DoByteMapFromTexture(*pngMap);
    // One pixel's share of the texture width: 16 pixels give 0.0625. The width check above keeps
    // the division from meeting zero.
    uvStep = 1.0f / static_cast<float>(pngMap->width());
    std::shared_ptr<engine::Mesh> mesh = CreateVisualMesh(currMap);
    RotateMesh(*mesh, HolderRotation());
    mFilter->mesh = mesh;
    if (auto* renderer = mFilter->gameObject()->GetComponent<engine::MeshRenderer>()) {
        if (auto material = renderer->material()) material->mainTexture = pngMap;
    }
}

}  // namespace zendra
