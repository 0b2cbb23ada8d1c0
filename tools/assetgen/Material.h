#pragma once
// Material resources: Mtls/<name>.json, e.g.
//   {"shader":"lit","mainTexture":"Maps/mcSkins/explorer","color":[1,1,1,1],
//    "transparency":"cutout","twoSided":false}
// shader: "lit" (diffuse) or "unlit"; mainTexture: a texture resource name ("" = none);
// color: linear RGBA multiplier in [0, 1]; transparency: "opaque", "cutout" (alpha below 0.5 is
// discarded) or "blend"; twoSided: back faces drawn too.

#include "tools/assetgen/Output.h"

#include <array>
#include <string>

namespace assetgen {

struct Material {
    std::string name;
    std::string shader = "lit";
    std::string mainTexture;
    std::array<float, 4> color{1, 1, 1, 1};
    std::string transparency = "opaque";
    bool twoSided = false;
};

std::string MaterialJson(const Material& m);
bool WriteMaterial(Output& out, const Material& m);

}  // namespace assetgen
