#pragma once
// The built-in character types: rig setups (TrssNew/<type>.bytes), skinned pieces, ears and
// tails (Characters/<mesh>.glb), their materials and fixed textures. The type list here must
// agree with the hand-written "CharsDescripts"; CheckCharsDescripts tells where it does not.

#include "tools/assetgen/GlbWriter.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/Output.h"

#include <string>
#include <vector>

namespace assetgen {

// A finished model for pictures (icons): every piece in its rest place, one picture per slot.
struct PreviewModel {
    std::string name;
    MeshData mesh;
    std::vector<Image> slotTextures;  // an empty image: the slot is a flat colour
    std::vector<Rgba> slotColors;
    bool twoSided = false;
};

// Bone numbers 0..18 plus the two foot IK points as nodes 20 and 21; node 0 is floor_Bone and
// bone b is node b + 1.
inline constexpr int kRigNodeCount = 22;
inline constexpr int BoneNode(int bone) {
    return bone + 1;
}

struct TypeInfo {
    std::string name;     // TrsResourceName
    std::string family;   // body proportions
    std::string ears;     // ear style or "na"
    std::string tail;     // tail style or "na"
    std::string mapType;  // "mc", "none", ...
    std::vector<std::string> materials;
    std::string bodyOrder, armsOrder;
};

const std::vector<TypeInfo>& CharacterTypes();
// The rig of a type in engine space (world units), nodes as above.
std::vector<RigNode> RigForType(const TypeInfo& type);
// The 252-byte rig setup: local positions of bones 0..18 and the two foot IK points.
std::vector<uint8_t> TrsBytes(const std::vector<RigNode>& rig);
// The nine mesh names of a type, in description order (na for missing ears or tail).
std::vector<std::string> MeshNamesForType(const TypeInfo& type);

// Writes every character resource; returns one preview per type, in type order.
std::vector<PreviewModel> BuildCharacters(Output& out, const Image& defaultSkin,
                                          const std::string& defaultSkinName);
// A preview of type `typeIndex` wearing `skin` (for the skin icons).
PreviewModel PreviewWithSkin(size_t typeIndex, const Image& skin);

// Compares the description text with the type list; every mismatch goes to out.Fail.
void CheckCharsDescripts(Output& out, const std::string& text);

}  // namespace assetgen
