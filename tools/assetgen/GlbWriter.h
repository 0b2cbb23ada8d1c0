#pragma once
// Writes glTF 2.0 binary files (.glb: JSON chunk + BIN chunk) from engine-space meshes.
//
// The engine is left-handed (x right, y up, z forward) with clockwise front faces; glTF is
// right-handed with counter-clockwise front faces, an asset's front towards +z and its right
// towards -x. So positions, normals, morph deltas and bone offsets are written with x negated
// and every triangle's last two indices swapped. A loader does the same two things back (and
// turns rotations (x, y, z, w) into (x, -y, -z, w)).

#include "tools/assetgen/MeshData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// One node of a rig: name, parent index (-1 for a root; parents come before children) and its
// rest offset from the parent, engine space, world units, no rotation.
struct RigNode {
    std::string name;
    int parent = -1;
    glm::vec3 localPosition{0};
};

struct GlbScene {
    std::string meshName;
    MeshData mesh;
    std::vector<RigNode> rig;     // empty for a rigid mesh
    std::vector<int> jointNodes;  // indices into rig, in skin joint order
};

std::vector<uint8_t> WriteGlb(const GlbScene& scene);

}  // namespace assetgen
