#pragma once
// Pixel props: a small picture becomes a hand prop one voxel thick, every opaque pixel a cube
// coloured by that pixel. Also the in-place mesh scaling and rotation used for all hand props.

#include <cstdint>
#include <memory>

#include "engine/MathUtil.h"
#include "lands/PropMesher.h"

namespace engine {
class Mesh;
class MeshFilter;
class Texture;
}  // namespace engine

namespace zendra {

// The class-wide state of PropChunk, with its initial values.
struct PropChunkState {
    ByteMap2D currMap;  // opacity map of the picture being built
    float uvStep = 0.0f;  // one pixel's width in texture coordinates: 1 / picture width
};

class PropChunk {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline PropChunkState state;
    static inline ByteMap2D& currMap = state.currMap;  // opacity map of the picture being built
    static inline float& uvStep = state.uvStep;  // one pixel's width in texture coordinates: 1 / picture width

    // Stands the picture upright in the holder's y-z plane, turned 45 degrees: Euler (-45, 0, 90).
    static engine::Quat HolderRotation() { return {0.6533446f, -0.2705719f, 0.2706243f, 0.6532183f}; }

    // Builds the prop from the picture, shows it on the holder's filter and puts the picture on
    // the holder's material (the caller chose that material).
    static void ReadAndCreatePrChunk(engine::MeshFilter* mFilter, const std::shared_ptr<engine::Texture>& pngMap);
    static std::shared_ptr<engine::Mesh> CreateVisualMesh(const ByteMap2D& map);
    static void BuildFace(uint8_t brick, const engine::Vec3& corner, const engine::Vec3& up, const engine::Vec3& right,
                          bool reversed, MeshArrays& lists);
    static uint8_t GetByte(int x, int y, int z);
    // In place: vertices (and normals) turned by qAngle; vertices scaled by scaleIncrem.
    static void RotateMesh(engine::Mesh& origMesh, const engine::Quat& qAngle);
    static void ScaleMesh(engine::Mesh& origMesh, float scaleIncrem);

    static void Reset();
};

}  // namespace zendra
