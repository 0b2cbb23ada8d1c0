#pragma once
// Sprite atlases: Atlases/<name>.png with Atlases/<name>.json, an index of sprite name -> pixel
// rectangle (origin at the image's top-left, y down):
//   {"image":"<name>.png","width":W,"height":H,"sprites":{"none":{"x":0,"y":0,"w":128,"h":128},...}}
// Sprites keep the order in which they were added (catalogue order).

#include "tools/assetgen/Image.h"
#include "tools/assetgen/Output.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class AtlasBuilder {
public:
    AtlasBuilder(int cellSize, int columns) : cell_(cellSize), columns_(columns) {}
    // A second sprite of the same name is refused (the first stays) and noted in out at Write.
    void Add(const std::string& name, const Image& sprite);
    bool Write(Output& out, const std::string& name) const;

private:
    int cell_, columns_;
    std::vector<std::pair<std::string, Image>> sprites_;
    std::vector<std::string> duplicates_;
};

}  // namespace assetgen
