/*
 * Lays the collected sprites out row by row in a grid of equal cells and writes the sheet together
 * with its JSON index. Add only collects; positions are worked out in Write from the order of
 * adding.
 */
#include "tools/assetgen/Atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace assetgen {

void AtlasBuilder::Add(const std::string& name, const Image& sprite) {
    for (auto& [n, img] : sprites_)
        if (n == name) {
            duplicates_.push_back(name);
            return;
        }
    sprites_.emplace_back(name, sprite);
}

bool AtlasBuilder::Write(Output& out, const std::string& name) const {
    for (const std::string& d : duplicates_) out.Fail("atlas " + name + ": two sprites named " + d);
    const int count = int(sprites_.size());
    const int cols = std::max(1, std::min(columns_, count));
    // Rounds up: 10 sprites in 4 columns need (10 + 3) / 4 = 3 rows. Without sprites one empty
    // cell remains.
    const int rows = std::max(1, (count + cols - 1) / cols);
    Image atlas(cols * cell_, rows * cell_);
    nlohmann::ordered_json index;
    index["image"] = name + ".png";
    index["width"] = atlas.Width();
    index["height"] = atlas.Height();
    index["sprites"] = nlohmann::ordered_json::object();
    for (int i = 0; i < count; ++i) {
        const int x = (i % cols) * cell_, y = (i / cols) * cell_;
        atlas.Blit(sprites_[size_t(i)].second, x, y);
        index["sprites"][sprites_[size_t(i)].first] = {{"x", x}, {"y", y}, {"w", cell_}, {"h", cell_}};
    }
    const bool ok = out.WritePng("Atlases/" + name + ".png", atlas);
    // The index is written first in this expression, so it comes out even when the image failed.
    return out.WriteText("Atlases/" + name + ".json", index.dump(1) + "\n") && ok;
}

}  // namespace assetgen
